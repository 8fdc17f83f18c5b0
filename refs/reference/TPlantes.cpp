/*
 * Runs the medicinal plant window: lists of plants and indications, a browse page bound to the
 * tables, and two editing pages whose boxes are plain copies of a record. FormShow opens the data
 * and done() closes them; handlers that reach the tables in between test that they are open. A
 * pick in a plant list copies the current record into the editing boxes and keeps a snapshot, and
 * later comparison with that snapshot tells whether something is unsaved. CurrentPlantCode and
 * m_plantRecNo name the plant being edited, which may differ from the table's current row, since
 * searches and the indication's plant list move that row too. The Variant chosen at construction
 * decides which search boxes, menus and buttons exist, so some control pointers are set in one
 * variant alone.
 */
#include "refs/reference/TPlantes.h"

#include "refs/reference/PlantHost.h"
#include "refs/reference/PlantSettings.h"
#include "refs/reference/Toxicity.h"

#include "platform/forms/DeferredPage.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"
#include "platform/tablebinding/FieldTextGuard.h"
#include "platform/tablebinding/ReadOnlyGrid.h"
#include "platform/startup/AfterPaint.h"
#include "shared/PictureBox.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace silvarium {

namespace {

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

// The chooser the constructor puts in m_chooser. An empty string means the user cancelled, and
// B_fotoClick then changes nothing.
QString chooseWithDialog(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QTableView *listGrid(QWidget *parent, const char *name)
{
    QTableView *grid = platform::readOnlyGrid(parent, name);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

// A browse control shows its field and is named after it, in capitals.
void bindField(QWidget *control, const char *field, platform::DataSource *source, bool readOnly)
{
    const QString name = QString::fromLatin1(field);
    control->setObjectName(name.toUpper());
    auto *binding = new platform::FieldBinding(source, name, control, control);
    binding->setReadOnly(readOnly);
}

QPlainTextEdit *boundMemo(QWidget *parent, const char *field, platform::DataSource *source, bool readOnly)
{
    auto *memo = new QPlainTextEdit(parent);
    bindField(memo, field, source, readOnly);
    return memo;
}

// The column list is copied, changed and set back as a whole. first() needs a list that is not
// empty, so a model must have been given its column before it comes here; the constructor and
// plantGrid both see to that.
void setTitle(platform::TableModel *model, const QString &title)
{
    QList<platform::TableModel::Column> columns = model->columns();
    columns.first().title = title;
    model->setColumns(columns);
}

} // namespace

// Nothing is read from disk through the tables yet: the members and sources are only wired
// together here, and FormShow asks the host for the folders and opens the data. The variant also
// fixes the photo format for the life of the window, JPEG for Silvarium and BMP for Kolvar.
TPlantes::TPlantes(Variant variant, PlantHost &host, QWidget *parent)
    : Form(parent)
    , m_variant(variant)
    , m_host(host)
    , m_data(this)
    , m_store(m_data, QString(), variant == Variant::Silvarium ? PhotoFormat::Jpeg : PhotoFormat::Bmp)
    , m_indications(m_data, m_store)
    , m_chooser(chooseWithDialog)
{
    setObjectName(QStringLiteral("Plantes"));
    setWindowTitle(QStringLiteral("PLANTAS MEDICINALES"));
    setModal(variant == Variant::Kolvar);

    // The sources and the indication model come before the pages, because createBrowsePage and
    // createLeftPanel below bind their controls to them.
    m_plantSource = new platform::DataSource(m_data.plants(), this);
    // The index is the Detail value itself, and m_detailMemos uses the same numbering, so source i
    // and memo i belong to the same text.
    for (int i = 0; i < DetailCount; ++i)
        m_detailSources[size_t(i)] = new platform::DataSource(m_data.detail(Detail(i)), this);
    m_indicationSource = new platform::DataSource(m_data.indications(), this);
    m_indicationModel = new platform::TableModel(m_indicationSource, this);
    m_indicationModel->setColumns({{QString::fromLatin1(PlantField::Indication), QString()}});

    auto *bar = new QMenuBar(this);
    createMenus(bar);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createBrowsePage(), QStringLiteral("Plantas medicinales"));
    // The editing pages are made when first shown or needed.
    m_plantPage = new platform::DeferredPage([this](QWidget *page) { createPlantPage(page); }, this);
    m_indicationPage = new platform::DeferredPage([this](QWidget *page) { createIndicationPage(page); }, this);
    PageControl1->addTab(m_plantPage, QStringLiteral("Editar Plantas"));
    PageControl1->addTab(m_indicationPage, QStringLiteral("Editar Indicaciones"));

    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(createLeftPanel(), 1);
    layout->addWidget(PageControl1, 3);
    resize(1180, 760);
}

// The plant grids have a model apiece but share m_plantSource, so they list the same table and
// m_store.current() serves whichever was clicked. A grid made late, with its editing page, starts
// with the title kept in m_plantsTitle; grids made before the data are opened get theirs from
// setGridTitles through m_plantModels.
QTableView *TPlantes::plantGrid(const char *name)
{
    QTableView *grid = listGrid(this, name);
    auto *model = new platform::TableModel(m_plantSource, this);
    model->setColumns({{QString::fromLatin1(PlantField::Name), m_plantsTitle}});
    platform::linkCurrentRow(grid, model);
    m_plantModels << model;
    grid->installEventFilter(this);
    return grid;
}

// Grid and search box are handed back through pointers to the members, as one call makes both. A
// double click reaches both slots: the first click loads the plant, then the list is put in name
// order.
QVBoxLayout *TPlantes::plantColumn(QWidget *page, QTableView **grid, const char *gridName, QLineEdit **search,
                                   const char *searchName)
{
    *grid = plantGrid(gridName);
    connect(*grid, &QTableView::clicked, this, &TPlantes::DBGrid1CellClick);
    connect(*grid, &QTableView::doubleClicked, this, &TPlantes::DBGrid1DblClick);
    auto *column = new QVBoxLayout;
    column->addWidget(*grid, 1);
    *search = searchBox(page, column, searchName, QStringLiteral("Buscar planta"));
    return column;
}

// In Kolvar the null result ends up in Edit1 to Edit4. That does no harm in eventFilter, which
// compares them with the watched object, and that is not null; code that uses these members
// elsewhere has to test them first.
QLineEdit *TPlantes::searchBox(QWidget *parent, QBoxLayout *layout, const char *name, const QString &caption)
{
    // Kolvar's variant has no search boxes.
    if (m_variant != Variant::Silvarium)
        return nullptr;
    layout->addWidget(new QLabel(caption, parent));
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->installEventFilter(this);
    layout->addWidget(box);
    return box;
}

// The window is just the first parent: adding the button to a page's layout moves it to the widget
// that layout manages.
QPushButton *TPlantes::button(const char *name, const QString &caption)
{
    auto *created = new QPushButton(caption, this);
    created->setObjectName(QString::fromLatin1(name));
    return created;
}

// The panel stands beside PageControl1, not inside a tab, so the indications, their plants and the
// photo stay in view while the user browses or edits. The mouse reaches the lists through their
// click signals and the keyboard through eventFilter.
QWidget *TPlantes::createLeftPanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    DBGrid2 = listGrid(panel, "DBGrid2");
    platform::linkCurrentRow(DBGrid2, m_indicationModel);
    DBGrid2->installEventFilter(this);
    connect(DBGrid2, &QTableView::clicked, this, &TPlantes::DBGrid2CellClick);
    layout->addWidget(DBGrid2, 3);
    Edit1 = searchBox(panel, layout, "Edit1", QString::fromUtf8("Buscar indicación"));
    Label6 = new QLabel(QStringLiteral("0 Plantas"), panel);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    layout->addWidget(Label6);
    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->installEventFilter(this);
    // Silvarium lists the plants of an indication by name, Kolvar in link order.
    ListBox1->setSortingEnabled(m_variant == Variant::Silvarium);
    connect(ListBox1, &QListWidget::itemClicked, this, &TPlantes::ListBox1Click);
    layout->addWidget(ListBox1, 2);
    Image1 = new shared::PictureBox(shared::PictureBox::Fit{true, true}, panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumHeight(200);
    connect(Image1, &shared::PictureBox::clicked, this, &TPlantes::Image1Click);
    layout->addWidget(Image1, 2);
    return panel;
}

QWidget *TPlantes::createBrowsePage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    grid->addLayout(plantColumn(page, &DBGrid1, "DBGrid1", &Edit2, "Edit2"), 0, 0, 9, 1);

    auto detailSource = [this](Detail detail) { return m_detailSources[size_t(detail)]; };
    // The counter places the right-hand side: rows 0 to 2 take the three lines, rows 3 to 8 the
    // three captions with their memos, row 9 the tabs and row 10 the bars. The plant column at the
    // left spans 9 rows, so it ends just above the tabs; another line or memo here needs that span
    // raised.
    int row = 0;
    for (const auto &[name, caption] : {std::pair{PlantField::Name, "PLANTA"}, std::pair{PlantField::Latin, "Nombre Latin"},
                                        std::pair{PlantField::Botanical, "Botanico"}}) {
        auto *edit = new QLineEdit(page);
        bindField(edit, name, m_plantSource, true);
        grid->addWidget(new QLabel(QString::fromLatin1(caption), page), row, 1);
        grid->addWidget(edit, row++, 2, 1, 2);
    }
    const std::tuple<const char *, const char *, platform::DataSource *> memos[] = {
        {PlantField::Indications, "INDICACIONES", m_plantSource},
        {PlantField::Contraindications, "CONTRAINDICACIONES", detailSource(Detail::Contraindications)},
        {PlantField::Dosage, "DOSIFICACION", m_plantSource},
    };
    for (const auto &[name, caption, source] : memos) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), page), row++, 1, 1, 3);
        grid->addWidget(boundMemo(page, name, source, true), row++, 1, 1, 3);
    }
    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The last value is the read-only flag for the binding. The synonyms are the one text given
    // false, so that binding is not set read-only.
    const std::tuple<const char *, platform::DataSource *, const char *, bool> texts[] = {
        {"PL_UTILIZ", m_plantSource, "Parte de la planta utilizada", true},
        {"PL_PRINC", detailSource(Detail::ActivePrinciples), "Principios activos", true},
        {"PL_ACCION", m_plantSource, "Acción farmacologica", true},
        {"PL_EFFECT", detailSource(Detail::SideEffects), "Efectos secundarios", true},
        {"PL_PRECA", detailSource(Detail::Precautions), "Precauciones", true},
        {"PL_SINONIM", detailSource(Detail::Synonyms), "Sinonimia", false},
    };
    // Each text is made and filled when its tab is first shown.
    for (const auto &[name, source, caption, readOnly] : texts) {
        // Captured by value, because this function has returned by the time a tab is first shown.
        // The field names point at string literals, which outlive the local table they are listed
        // in.
        auto *tab = new platform::DeferredPage(
            [name, source, readOnly](QWidget *tab) {
                auto *layout = new QVBoxLayout(tab);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(boundMemo(tab, name, source, readOnly));
            },
            PageControl2);
        PageControl2->addTab(tab, QString::fromUtf8(caption));
    }
    grid->addWidget(PageControl2, row++, 1, 1, 3);

    auto *bars = new QHBoxLayout;
    for (size_t i = 0; i < m_browseBars.size(); ++i) {
        m_browseBars[i] = new QFrame(page);
        m_browseBars[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        m_browseBars[i]->setFixedSize(24, 14);
        // A plain frame does not fill itself; without this the Window colour set by setBarsGreen
        // and setToxicity would not show.
        m_browseBars[i]->setAutoFillBackground(true);
        bars->addWidget(m_browseBars[i]);
    }
    setBarsGreen(m_browseBars);
    Label2 = new QLabel(QStringLiteral("Grado"), page);
    Label2->setObjectName(QStringLiteral("Label2"));
    bars->addWidget(Label2, 1);
    grid->addLayout(bars, row++, 1, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 2);
    return page;
}

// Unlike the browse page, these boxes are not bound to fields. fillEditing writes them and
// editingRecord reads them back, so typed text reaches the tables through savePlant and can be
// dropped until then.
void TPlantes::createPlantPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->addLayout(plantColumn(page, &DBGrid4, "DBGrid4", &Edit3, "Edit3"), 0, 0, 12, 1);

    // Both this function and the helper below advance the counter, which the helper takes by
    // reference. Lines use rows 0 to 2, memos 3 to 8, the tabs 9, toxicity 10 and the buttons 11:
    // twelve rows, the span given to the plant column above.
    int row = 0;
    auto line = [&](const char *name, const char *caption) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(QString::fromLatin1(caption), page), row, 1);
        grid->addWidget(edit, row++, 2, 1, 2);
        return edit;
    };
    E_castel = line("E_castel", "PLANTA");
    E_latin = line("E_latin", "Nombre Latin");
    E_botan = line("E_botan", "Botanico");
    auto memo = [page](const char *name) {
        auto *created = new QPlainTextEdit(page);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    for (const auto &[target, name, caption] :
         {std::tuple{&M_indica, "M_indica", "INDICACIONES"}, std::tuple{&M_contr, "M_contr", "CONTRAINDICACIONES"},
          std::tuple{&M_galeni, "M_galeni", "DOSIFICACION"}}) {
        *target = memo(name);
        grid->addWidget(new QLabel(QString::fromLatin1(caption), page), row++, 1, 1, 3);
        grid->addWidget(*target, row++, 1, 1, 3);
    }
    // Every slot up to DetailCount must be filled before the guard loop below and before
    // fillEditing, since both go through the array by index. A new Detail value therefore needs
    // its memo here and a tab further down. M_contr is reachable by its own name as well as
    // through the array.
    m_detailMemos[size_t(Detail::Contraindications)] = M_contr;
    m_detailMemos[size_t(Detail::Precautions)] = memo("M_preca");
    m_detailMemos[size_t(Detail::SideEffects)] = memo("M_effect");
    m_detailMemos[size_t(Detail::ActivePrinciples)] = memo("M_princ");
    m_detailMemos[size_t(Detail::Synonyms)] = memo("M_sinonim");
    M_utiliz = memo("M_utiliz");
    M_accion = memo("M_accion");
    // The boxes are written to their fields by "Guardar": each takes only
    // what its field can hold.
    const std::tuple<QWidget *, platform::DataSource *, const char *> fields[] = {
        {E_castel, m_plantSource, PlantField::Name},       {E_latin, m_plantSource, PlantField::Latin},
        {E_botan, m_plantSource, PlantField::Botanical},   {M_indica, m_plantSource, PlantField::Indications},
        {M_galeni, m_plantSource, PlantField::Dosage},     {M_utiliz, m_plantSource, PlantField::PartUsed},
        {M_accion, m_plantSource, PlantField::Action},
    };
    for (const auto &[edit, source, field] : fields)
        new platform::FieldTextGuard(source, QString::fromLatin1(field), edit);
    for (int i = 0; i < DetailCount; ++i)
        new platform::FieldTextGuard(m_detailSources[size_t(i)], QString::fromLatin1(detailField(Detail(i))),
                                     m_detailMemos[size_t(i)]);
    PageControl3 = new QTabWidget(page);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    PageControl3->addTab(M_utiliz, QStringLiteral("Parte de la planta utilizada"));
    PageControl3->addTab(m_detailMemos[size_t(Detail::ActivePrinciples)], QStringLiteral("Principios activos"));
    PageControl3->addTab(M_accion, QString::fromUtf8("Acción farmacologica"));
    PageControl3->addTab(m_detailMemos[size_t(Detail::SideEffects)], QStringLiteral("Efectos secundarios"));
    PageControl3->addTab(m_detailMemos[size_t(Detail::Precautions)], QStringLiteral("Precauciones"));
    PageControl3->addTab(m_detailMemos[size_t(Detail::Synonyms)], QStringLiteral("Sinonimia"));
    grid->addWidget(PageControl3, row++, 1, 1, 3);

    auto *tox = new QHBoxLayout;
    tox->addWidget(new QLabel(QStringLiteral("Grado toxicidad:"), page));
    C_Tox = new QComboBox(page);
    C_Tox->setObjectName(QStringLiteral("C_Tox"));
    C_Tox->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Connected after the items are added: filling an empty combo box moves its index from -1 to 0
    // and signals a change. C_ToxChange would then run while this page is still being made, before
    // the bars and Label3 it paints exist.
    connect(C_Tox, &QComboBox::currentIndexChanged, this, &TPlantes::C_ToxChange);
    tox->addWidget(C_Tox);
    for (size_t i = 0; i < m_editBars.size(); ++i) {
        m_editBars[i] = new QFrame(page);
        // The names go on from the browse page: Shape1 to Shape3 there, Shape4 to Shape6 here.
        m_editBars[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 4));
        m_editBars[i]->setFixedSize(24, 14);
        m_editBars[i]->setAutoFillBackground(true);
        tox->addWidget(m_editBars[i]);
    }
    setBarsGreen(m_editBars);
    Label3 = new QLabel(page);
    Label3->setObjectName(QStringLiteral("Label3"));
    tox->addWidget(Label3, 1);
    grid->addLayout(tox, row++, 1, 1, 3);

    auto *buttons = new QHBoxLayout;
    const std::pair<const char *, const char *> captions[] = {{"BAltas", "Añadir"},         {"BModifica", "Guardar"},
                                                              {"BBorra", "Eliminar"},       {"B_foto", "Añadir foto"},
                                                              {"Button6", "Eliminar foto"}};
    // Matched to the captions by position, so both lists must keep the same order and length; the
    // third caption, "Eliminar", gets the third handler, BBorraClick.
    const std::array<void (TPlantes::*)(), 5> handlers{&TPlantes::BAltasClick, &TPlantes::BModificaClick,
                                                       &TPlantes::BBorraClick, &TPlantes::B_fotoClick,
                                                       &TPlantes::Button6Click};
    for (size_t i = 0; i < handlers.size(); ++i) {
        QPushButton *created = button(captions[i].first, QString::fromUtf8(captions[i].second));
        connect(created, &QPushButton::clicked, this, handlers[i]);
        buttons->addWidget(created);
    }
    grid->addLayout(buttons, row++, 1, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 2);
}

void TPlantes::createIndicationPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("INDICACION"), page));
    E_indica1 = new QLineEdit(page);
    E_indica1->setObjectName(QStringLiteral("E_indica1"));
    // Indications and links store the text whole, so a link is found by it.
    new platform::FieldTextGuard(m_indicationSource, QString::fromLatin1(PlantField::Indication), E_indica1);
    layout->addWidget(E_indica1);
    auto *indicationButtons = new QHBoxLayout;
    for (const auto &[name, caption, handler] :
         {std::tuple{"Button4", "Añadir Indicación", &TPlantes::Button4Click},
          std::tuple{"Button5", "Guardar", &TPlantes::Button5Click},
          std::tuple{"BEliminarP", "Eliminar", &TPlantes::BEliminarPClick}}) {
        QPushButton *created = button(name, QString::fromUtf8(caption));
        connect(created, &QPushButton::clicked, this, handler);
        indicationButtons->addWidget(created);
    }
    indicationButtons->addStretch(1);
    layout->addLayout(indicationButtons);

    auto *links = new QGroupBox(QStringLiteral("ASOCIAR/ELIMINAR  PLANTAS A INDICACIONES"), page);
    auto *linkLayout = new QGridLayout(links);
    // Made with plantGrid rather than plantColumn, so a click here picks a plant to link and does
    // not load it into the plant editing boxes.
    DBGrid3 = plantGrid("DBGrid3");
    connect(DBGrid3, &QTableView::clicked, this, &TPlantes::DBGrid3CellClick);
    connect(DBGrid3, &QTableView::doubleClicked, this, &TPlantes::DBGrid3CellClick);
    linkLayout->addWidget(DBGrid3, 0, 0, 6, 1);
    const bool typed = m_variant == Variant::Kolvar;
    linkLayout->addWidget(new QLabel(typed ? QStringLiteral("PLANTA") : QStringLiteral("SELECCIONAR PLANTA DE LA LISTA"),
                                     links),
                          0, 1, 1, 3);
    EPlanta = new QLineEdit(links);
    EPlanta->setObjectName(QStringLiteral("EPlanta"));
    EPlanta->setReadOnly(!typed);
    new platform::FieldTextGuard(m_plantSource, QString::fromLatin1(PlantField::Name), EPlanta);
    linkLayout->addWidget(EPlanta, 1, 1, 1, 3);
    // Kolvar's extra button takes column 1 and pushes "Guardar" and "Eliminar" to columns 2 and 3;
    // in Silvarium these two stand in columns 1 and 2.
    int column = 1;
    if (typed) {
        QPushButton *add = button("Button1", QStringLiteral("Añadir Planta"));
        connect(add, &QPushButton::clicked, this, &TPlantes::Button1Click);
        linkLayout->addWidget(add, 2, column++);
    }
    QPushButton *linkButton = button("Button2", QStringLiteral("Guardar"));
    connect(linkButton, &QPushButton::clicked, this, &TPlantes::Button2Click);
    linkLayout->addWidget(linkButton, 2, column++);
    QPushButton *unlinkButton = button("Button3", QStringLiteral("Eliminar"));
    connect(unlinkButton, &QPushButton::clicked, this, &TPlantes::Button3Click);
    linkLayout->addWidget(unlinkButton, 2, column++);
    auto *search = new QVBoxLayout;
    Edit4 = searchBox(links, search, "Edit4", QStringLiteral("Buscar planta"));
    linkLayout->addLayout(search, 3, 1, 1, 3);
    linkLayout->setRowStretch(5, 1);
    linkLayout->setColumnStretch(0, 2);
    layout->addWidget(links, 1);

    if (m_variant == Variant::Silvarium) {
        // A hidden stage for the clipboard: Copiarfichaaportapapeles1Click puts the plant's card
        // in it and copies from there. It is made for Silvarium alone, the variant whose menu
        // offers that copy.
        Memo1 = new QPlainTextEdit(page);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        Memo1->hide();
    }
}

void TPlantes::createMenus(QMenuBar *bar)
{
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto document = [this, item](QMenu *menu, const char *name, const char *caption, const char *file) {
        // The handler keeps its own copy of the name and joins it to the help folder when the item
        // is picked. The full path could not be formed here, because m_folders is filled in
        // FormShow, after the menus are made.
        const QString fileName = QString::fromUtf8(file);
        connect(item(menu, name, QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, fileName] { openDocument(fileName); });
    };
    auto menu = [bar](const char *name, const QString &caption) {
        QMenu *created = bar->addMenu(caption);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    if (m_variant == Variant::Silvarium) {
        QMenu *forbidden = menu("Plantasprohibidas1", QStringLiteral("Plantas prohibidas"));
        document(forbidden, "enEspaa1", "en España", "Acuerdo Plantas España.htm");
        document(forbidden, "N197plantasPDF1", "197 plantas (PDF)", "A05061-05065.pdf");
        forbidden->addSeparator();
        document(forbidden, "enMxico1", "en México", "Acuerdo Plantas Mexico.htm");
        forbidden->addSeparator();
        document(forbidden, "Cuidadoresdesemillas1", "Cuidadores de semillas", "Cuidadores de semillas.pdf");
        QMenu *books = menu("Libros1", QStringLiteral("Libros"));
        const std::tuple<const char *, const char *, const char *> bookItems[] = {
            {"Antiguorecetario1", "Antiguo recetario medicinal tolcana", "Antiguo recetario medicinal tolcana.pdf"},
            {"Catalogoplantas1", "Catálogo plantas medicinales", "Catalogo plantas medicinales.pdf"},
            {"Enciclopedia1", "Enciclopedia plantas medicinales", "Enciclopedia plantas medicinales.pdf"},
            {"Plantasmedicinales2", "Plantas medicinales", "Plantas medicinales.pdf"},
            {"Amazonicas1", "Plantas medicinales amazonicas", "Plantas medicinales amazonicas.pdf"},
            {"Latinoamericanas1", "Plantas medicinales latinoamericanas", "Plantas medicinales latinoamericanas.pdf"},
            {"Botica1", "Salud de la Botica del Señor", "Libro.pdf"},
            {"Vademecum1", "Vademecum de fitoterapia", "Vademecum de fitoterapia.pdf"},
        };
        for (const auto &[name, caption, file] : bookItems)
            document(books, name, caption, file);
        QMenu *print = menu("Imprimir1", QStringLiteral("Imprimir"));
        connect(item(print, "ImprimirFichaIndicacin1", QString::fromUtf8("Imprimir ficha Indicación")),
                &QAction::triggered, this, &TPlantes::ImprimirFichaIndicacin1Click);
        connect(item(print, "Imprimirlistado1", QStringLiteral("Imprimir listado plantas")), &QAction::triggered,
                this, &TPlantes::Imprimirlistado1Click);
        connect(item(print, "Copiarfichaaportapapeles1", QStringLiteral("Copiar ficha Planta a Portapapeles")),
                &QAction::triggered, this, &TPlantes::Copiarfichaaportapapeles1Click);
        print->addSeparator();
        impresora1 = item(print, "impresora1", QStringLiteral("Seleccionar impresora"));
        // Qt flips the check mark itself before the slot runs; impresora1Click then sets it from
        // ShowPrintDialog, so the field decides what is shown.
        impresora1->setCheckable(true);
        connect(impresora1, &QAction::triggered, this, &TPlantes::impresora1Click);
    }
    QMenu *help = menu("Ayuda1", QStringLiteral("Ayuda"));
    document(help, "Plantasmedicinales1", "Plantas medicinales", "Plantas-1-a.htm");
    document(help, "EditarPlantas1", "Editar Plantas", "Plantas-2-a.htm");
    document(help, "Editarindicaciones1", "Editar indicaciones", "Plantas-3-a.htm");
    QAction *about = bar->addAction(QStringLiteral("Acerca de..."));
    about->setObjectName(QStringLiteral("Acercade1"));
    about->setVisible(m_variant == Variant::Silvarium);
    connect(about, &QAction::triggered, this, [this] { m_host.showAbout(); });
    QAction *close = bar->addAction(QStringLiteral("Cerrar"));
    close->setObjectName(QStringLiteral("Cerrar1"));
    // As the close box: unsaved changes are asked about first.
    connect(close, &QAction::triggered, this, &QWidget::close);
}

// Prepares the window for use: tabs back to the first page, folders from the host, then the data,
// and the counts last because they need open tables. When opening fails the error is shown and the
// window stays, with handlers that find the data closed and do nothing to them.
void TPlantes::FormShow()
{
    for (QTabWidget *pages : {PageControl2, PageControl1, PageControl3}) {
        if (pages) // not made until its page is
            pages->setCurrentIndex(0);
    }
    m_folders = PlantFolders::under(m_host.programFolder());
    m_store.setImageFolder(m_folders.images);
    if (const shared::RecordResult opened = m_data.open(m_folders.data); !opened) {
        platform::Messages::error(opened.error, this);
        return;
    }
    setGridTitles();
    if (m_variant == Variant::Kolvar)
        return;
    // Must stay below Kolvar's return: impresora1 is made with Silvarium's print menu and does not
    // exist in Kolvar.
    ShowPrintDialog = PlantSettings(m_folders.program).showPrintDialog();
    impresora1->setChecked(ShowPrintDialog);
    // Over the window once it is on the screen, from the event loop, so that
    // a refused agreement can end it.
    platform::afterNextPaint(this, [this] { m_host.greet(); });
}

// Accepting and rejecting a dialog both end in done(), so the tables are closed either way.
// Questions about unsaved work have to be settled before this point, because plantChanged and
// indicationChanged report nothing once the data are closed.
void TPlantes::done(int result)
{
    m_data.close();
    Form::done(result);
}

// The first column's title doubles as the counter, for example "312 PLANTAS". Whatever adds or
// removes a plant or an indication calls this afterwards. The text is also kept in m_plantsTitle
// for grids that are made later.
void TPlantes::setGridTitles()
{
    setTitle(m_indicationModel, QStringLiteral("%1 INDICACIONES").arg(m_indications.count()));
    m_plantsTitle = QStringLiteral("%1 PLANTAS").arg(m_store.count());
    for (platform::TableModel *model : m_plantModels)
        setTitle(model, m_plantsTitle);
}

bool TPlantes::eventFilter(QObject *watched, QEvent *event)
{
    // Moving through a list with the arrow keys emits no click, so the click handlers are run from
    // here. The release is used because a filter sees a key before the widget does: on the press
    // the current row would still be the old one.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == DBGrid1 || watched == DBGrid4)
            DBGrid1CellClick();
        else if (watched == DBGrid2)
            DBGrid2CellClick();
        else if (watched == DBGrid3)
            DBGrid3CellClick();
        else if (watched == ListBox1)
            ListBox1Click();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Returning true ends the key here. Passed on, Return in a dialog could also press the
        // default button.
        if (enter && watched == Edit1) {
            Edit1KeyDown();
            return true;
        }
        if (enter && (watched == Edit2 || watched == Edit3 || watched == Edit4)) {
            searchPlant(static_cast<QLineEdit *>(watched));
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// -- Browsing ---------------------------------------------------------------

QImage TPlantes::photo() const
{
    return Image1->picture();
}

QImage TPlantes::asShown(const QImage &picture) const
{
    // Silvarium hands the zoom window a 24-bit bitmap, whatever was loaded.
    if (m_variant == Variant::Silvarium && !picture.isNull())
        return picture.convertToFormat(QImage::Format_RGB888);
    return picture;
}

// Shows an error, if there was one, and still sets the picture, so a failed load empties the box
// instead of leaving the previous plant's photo. The image returned is the loaded one, before
// asShown; DBGrid1CellClick tests it for null to learn whether there is a photo.
QImage TPlantes::showPhoto(const QString &photoName)
{
    const platform::PictureResult photo = m_store.loadPhoto(photoName);
    if (!photo.ok())
        platform::Messages::error(photo.error, this);
    Image1->setPicture(asShown(photo.image));
    return photo.image;
}

// The resting state of the bars, used when they are made, when an indication is picked and after a
// plant is deleted. It changes colours alone; the text beside the bars belongs to setToxicity.
void TPlantes::setBarsGreen(const std::array<QFrame *, 3> &bars)
{
    for (QFrame *bar : bars) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, kLime);
        bar->setPalette(palette);
    }
}

// Paints the bars and the text for a grade on either page or both. A grade for which toxicityLook
// has no answer leaves everything as it was. The two flags keep the pages apart: ListBox1Click
// paints the browse page alone, C_ToxChange the editing page alone.
void TPlantes::setToxicity(int grade, bool browse, bool editing)
{
    const std::optional<ToxicityLook> look = toxicityLook(grade);
    if (!look)
        return;
    auto apply = [&look](const std::array<QFrame *, 3> &bars, QLabel *label) {
        for (size_t i = 0; i < bars.size(); ++i) {
            QPalette palette = bars[i]->palette();
            palette.setColor(QPalette::Window, look->red[i] ? kRed : kLime);
            bars[i]->setPalette(palette);
        }
        label->setText(look->text);
    };
    if (browse)
        apply(m_browseBars, Label2);
    if (editing) {
        // The bars and Label3 come into being with the page, so it has to be built before they are
        // painted.
        m_plantPage->build();
        apply(m_editBars, Label3);
    }
}

// Fills the text boxes and leaves C_Tox to the caller: DBGrid1CellClick sets it from the plant's
// grade, clearEditing to 0.
void TPlantes::fillEditing(const PlantRecord &plant)
{
    m_plantPage->build(); // the editing controls are used from here on
    E_castel->setText(plant.name);
    E_latin->setText(plant.latin);
    E_botan->setText(plant.botanical);
    M_indica->setPlainText(plant.indications);
    M_galeni->setPlainText(plant.dosage);
    M_utiliz->setPlainText(plant.partUsed);
    M_accion->setPlainText(plant.action);
    for (int i = 0; i < DetailCount; ++i)
        m_detailMemos[size_t(i)]->setPlainText(plant.detail(Detail(i)));
}

// The snapshot is taken last, from the emptied boxes, so an empty form does not count as changed.
// It also carries CurrentPlantCode and m_plantRecNo; callers that change these, such as
// BAltasClick and BBorraClick, do it before calling.
void TPlantes::clearEditing()
{
    fillEditing(PlantRecord());
    C_Tox->setCurrentIndex(0);
    Image1->clear();
    m_shownPlant = editingRecord();
}

// Reads the boxes back into a record, so the plant page must have been built. The three single
// lines are trimmed and the memos taken as typed. The grade is the combo box's index, which
// matches its items: "2" is index 2. A chosen photo is not part of this record and goes to the
// store separately.
PlantRecord TPlantes::editingRecord() const
{
    PlantRecord plant;
    plant.code = CurrentPlantCode;
    plant.recNo = m_plantRecNo;
    plant.name = E_castel->text().trimmed();
    plant.latin = E_latin->text().trimmed();
    plant.botanical = E_botan->text().trimmed();
    plant.indications = M_indica->toPlainText();
    plant.dosage = M_galeni->toPlainText();
    plant.partUsed = M_utiliz->toPlainText();
    plant.action = M_accion->toPlainText();
    plant.toxicity = C_Tox->currentIndex();
    for (int i = 0; i < DetailCount; ++i)
        plant.details[size_t(i)] = m_detailMemos[size_t(i)]->toPlainText();
    return plant;
}

void TPlantes::DBGrid1CellClick()
{
    if (!m_data.isOpen())
        return;
    // Another plant replaces the boxes: changes typed in them are saved or
    // dropped first, or the pick is undone.
    if (plantChanged()) {
        // Remembered before the question, because saving leaves the table on the saved plant. With
        // plant 12 in the boxes and 40 clicked, a refusal goes back to 12, while saving or
        // dropping the changes ends with a return to 40.
        const int picked = m_store.current().code;
        if (!confirmDropChanges(typedPlantName(), [this] { return savePlant(); },
                                [this] { discardPlant(); })) {
            // A plant gone meanwhile leaves the grid where it is.
            static_cast<void>(m_store.goToCode(CurrentPlantCode));
            return;
        }
        static_cast<void>(m_store.goToCode(picked)); // as above
    }
    AddMode = false;
    PhotoChanged = false;
    m_newPhoto = QImage();
    ListBox1->clear();
    const PlantRecord plant = m_store.current();
    // Code and record number are kept as a pair, since the store is given both to find this plant
    // again in goToPlant, remove and removePhoto.
    CurrentPlantCode = plant.code;
    m_plantRecNo = plant.recNo;
    CurrentPhoto = plant.photo;
    fillEditing(plant);
    // Called directly as well as through the combo box, which signals only a real change: going
    // from one plant of grade 2 to another of grade 2 would otherwise repaint nothing. A grade
    // with no look leaves both the bars and the combo box alone.
    setToxicity(plant.toxicity, true, true);
    if (toxicityLook(plant.toxicity))
        C_Tox->setCurrentIndex(plant.toxicity);
    // The snapshot is read from the boxes, not copied from the stored plant, so that box text is
    // later compared with box text. A stored name "Menta " comes back trimmed as "Menta"; compared
    // with the stored record it would look like a change nobody made.
    m_shownPlant = editingRecord();
    if (showPhoto(CurrentPhoto).isNull())
        CurrentPhoto.clear();
}

void TPlantes::DBGrid1DblClick()
{
    if (m_data.isOpen())
        m_store.orderByName();
}

// Detaches or reattaches the plant table and its detail tables together, because the browse page
// shows both. The indication source is left out, so that list stays live. A caller that passes
// false must pass true before it returns.
void TPlantes::setPlantDisplays(bool attached)
{
    m_plantSource->setEnabled(attached);
    for (platform::DataSource *source : m_detailSources)
        source->setEnabled(attached);
}

// The label counts links, not the names put in the list. With three links for "Tos" it reads "3
// Plantas Tos", or "3 Plantas" without the text; the indication's name is read from the table, so
// its current row must still be the one shown.
void TPlantes::showIndicationPlants(const IndicationPlants &plants, bool withText)
{
    ListBox1->clear();
    ListBox1->addItems(plants.names);
    Label6->setText(withText ? QStringLiteral("%1 Plantas %2").arg(plants.links).arg(m_indications.current())
                             : QStringLiteral("%1 Plantas").arg(plants.links));
}

void TPlantes::DBGrid2CellClick()
{
    if (!m_data.isOpen() || m_indications.isEmpty())
        return;
    const QString indication = m_indications.current();
    // The walk over the plants must not redraw every one of them.
    setPlantDisplays(false);
    const IndicationPlants plants = m_indications.plantsOf(indication);
    setBarsGreen(m_browseBars);
    showIndicationPlants(plants, m_variant == Variant::Silvarium);
    // E_indica1 is made with the indication page, which the user may not have opened yet.
    m_indicationPage->build();
    E_indica1->setText(indication);
    // Remembered as the text on show, so that merely picking an indication does not count as
    // unsaved work.
    m_shownIndication = indication;
    setPlantDisplays(true);
    Image1->clear();
}

// Looks the plant up by name and moves the table there, so the bound browse controls follow. The
// editing boxes and CurrentPlantCode stay with the plant being edited, which is why saving and
// deleting go by the code and not by the table's current row.
void TPlantes::ListBox1Click()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !m_data.isOpen())
        return;
    setPlantDisplays(true);
    if (!m_store.findName(item->text())) {
        platform::Messages::message(QStringLiteral("Planta no encontrada"), this);
        return;
    }
    const PlantRecord plant = m_store.current();
    setToxicity(plant.toxicity, true, false);
    showPhoto(plant.photo);
}

// Serves Edit2, Edit3 and Edit4. The text is put in the store's search form and written back, so
// the box shows what was really looked for. The search moves the table; the editing boxes are
// filled by a click or key in the grid.
void TPlantes::searchPlant(QLineEdit *box)
{
    if (!m_data.isOpen())
        return;
    const QString text = PlantStore::searchText(box->text());
    box->setText(text);
    showResult(m_store.findNearestName(text));
}

void TPlantes::Edit1KeyDown()
{
    if (m_data.isOpen())
        showResult(m_indications.findNearest(Edit1->text()));
}

void TPlantes::Image1Click()
{
    if (!Image1->isEmpty())
        m_host.showZoom();
}

// A failure without a text passes in silence, so callers can hand over any result and need to test
// it themselves only when they go on.
void TPlantes::showResult(const shared::RecordResult &result)
{
    if (!result && !result.error.isEmpty())
        platform::Messages::message(result.error, this);
}

// -- Editing plants ----------------------------------------------------------

void TPlantes::BAltasClick()
{
    if (!m_data.isOpen())
        return;
    // Nothing is written yet: the plant exists in the boxes alone until savePlant runs with
    // AddMode set. Record number 0 stands for a plant that has no record, and savePlant replaces
    // both numbers with those of the stored one.
    AddMode = true;
    PhotoChanged = false;
    m_newPhoto = QImage();
    CurrentPlantCode = m_store.newCode();
    m_plantRecNo = 0;
    clearEditing();
    E_castel->setFocus();
}

void TPlantes::BModificaClick()
{
    if (!m_data.isOpen() || !plantNamed())
        return;
    const platform::MessageAnswer answer
        = platform::Messages::askYesNoCancel(QStringLiteral("Guardar %1?").arg(E_castel->text()), std::nullopt, this);
    // "No" does nothing, so the typed text and the mode stay and editing goes on. "Cancel" goes
    // further: it ends adding, moves the list to the first plant and empties the boxes.
    if (answer == platform::MessageAnswer::Yes) {
        static_cast<void>(savePlant()); // a refusal was shown
    } else if (answer == platform::MessageAnswer::Cancel) {
        AddMode = false;
        m_store.goToFirst();
        CurrentPlantCode = m_store.current().code;
        m_plantRecNo = m_store.current().recNo;
        clearEditing();
        DBGrid4->setFocus();
    }
}

bool TPlantes::plantNamed()
{
    // The name box is part of a page made on demand, so the page is built before it is read. A
    // name of spaces alone counts as missing.
    m_plantPage->build();
    if (!E_castel->text().trimmed().isEmpty())
        return true;
    platform::Messages::message(QStringLiteral("Introducir nombre de la planta!"), this);
    return false;
}

// Saves without asking, so the question belongs to the callers: BModificaClick, DBGrid1CellClick
// and saveWork. A refusal is shown and returns false before any state is touched, so the typed
// text, the chosen photo and AddMode are still there for another try.
bool TPlantes::savePlant()
{
    if (!plantNamed())
        return false;
    int saved = 0;
    // A null image goes to the store unless a photo was picked since the last save. The code of
    // the stored plant comes back through the last argument.
    const shared::RecordResult result = m_store.save(editingRecord(), AddMode, PhotoChanged ? m_newPhoto : QImage(), &saved);
    if (!result) {
        showResult(result);
        return false;
    }
    CurrentPlantCode = saved;
    // Saving leaves the store on the saved plant, so its record number and photo name can be read
    // from the current row.
    m_plantRecNo = m_store.current().recNo;
    CurrentPhoto = m_store.current().photo;
    PhotoChanged = false;
    m_newPhoto = QImage();
    AddMode = false;
    setGridTitles();
    m_shownPlant = editingRecord();
    return true;
}

void TPlantes::discardPlant()
{
    AddMode = false;
    PhotoChanged = false;
    m_newPhoto = QImage();
    clearEditing();
}

bool TPlantes::plantChanged() const
{
    // Boxes not made yet hold nothing typed.
    return m_data.isOpen() && (PhotoChanged || (m_plantPage->isBuilt() && editingRecord() != m_shownPlant));
}

// An empty box is not a change, and outer spaces do not count: with "Tos" on show, "Tos " is
// unchanged and "Tos seca" is changed.
bool TPlantes::indicationChanged() const
{
    const QString text = typedIndication();
    return m_data.isOpen() && !text.isEmpty() && text != m_shownIndication.trimmed();
}

QString TPlantes::typedPlantName() const
{
    return E_castel ? E_castel->text().trimmed() : QString();
}

QString TPlantes::typedIndication() const
{
    return E_indica1 ? E_indica1->text().trimmed() : QString();
}

platform::Form::UnsavedWork TPlantes::unsavedWork() const
{
    return plantChanged() || indicationChanged() ? UnsavedWork::Changes : UnsavedWork::None;
}

// Lists what would be lost, for example "Menta, Tos". A changed plant with no name adds an empty
// entry, which is removed so that no stray comma appears.
QString TPlantes::unsavedWorkText() const
{
    QStringList names;
    if (plantChanged())
        names << typedPlantName();
    if (indicationChanged())
        names << typedIndication();
    names.removeAll(QString());
    return names.join(QStringLiteral(", "));
}

// The plant goes first, and if it is refused the indication is not tried. If the indication is
// refused after the plant was stored, calling again does not save the plant twice, since its
// snapshot is already up to date.
bool TPlantes::saveWork()
{
    return (!plantChanged() || savePlant()) && (!indicationChanged() || saveIndication());
}

// Boxes and snapshots are emptied together; clearing just one side would still read as a change.
// The indication box is tested first because its page may not have been made.
void TPlantes::discardWork()
{
    discardPlant();
    NewIndicationMode = false;
    if (E_indica1)
        E_indica1->clear();
    m_shownIndication.clear();
}

void TPlantes::BBorraClick()
{
    if (!m_data.isOpen())
        return;
    // The table may have moved through a search or the indication's plant list, so it is brought
    // back to the plant being edited before its name is shown in the question. A new plant that
    // was not saved yet has no record to find and ends here with the message.
    if (!m_store.goToPlant(CurrentPlantCode, m_plantRecNo)) {
        platform::Messages::message(QStringLiteral("Elegir la planta en la lista"), this);
        return;
    }
    if (!platform::Messages::askYesNo(QStringLiteral("Eliminar %1").arg(m_store.current().name), std::nullopt, this))
        return;
    Image1->clear();
    const shared::RecordResult result = m_store.remove(CurrentPlantCode, m_plantRecNo);
    showResult(result);
    if (!result)
        return;
    // Reset before clearEditing, which takes the snapshot with these numbers in it.
    CurrentPlantCode = 0;
    m_plantRecNo = 0;
    CurrentPhoto.clear();
    clearEditing();
    DBGrid4->setFocus();
    setBarsGreen(m_browseBars);
    setBarsGreen(m_editBars);
    setGridTitles();
}

void TPlantes::B_fotoClick()
{
    const bool jpeg = m_store.photoFormat() == PhotoFormat::Jpeg;
    const QString file = m_chooser(this, QStringLiteral("Añadir Fotos BMP"),
                                   jpeg ? QStringLiteral("JPEG Image File (*.jpg)")
                                        : QStringLiteral("Bitmaps (*.bmp)"));
    if (file.isEmpty())
        return;
    const platform::PictureResult picture = platform::loadPicture(file);
    if (!picture.ok() || picture.image.isNull()) {
        platform::Messages::message(QStringLiteral("Error"), this);
        return;
    }
    // The photo is held in memory and shown, but reaches the store when savePlant runs; until then
    // plantChanged reports it as unsaved.
    PhotoChanged = true;
    m_newPhoto = asShown(picture.image);
    Image1->setPicture(m_newPhoto);
}

void TPlantes::Button6Click()
{
    if (!m_data.isOpen())
        return;
    Image1->clear();
    // Kolvar says nothing about a photo that has no file.
    if (m_variant == Variant::Kolvar && m_store.goToPlant(CurrentPlantCode, m_plantRecNo)
        && !m_store.hasPhotoFile(m_store.current().photo))
        return;
    // Acts on the stored plant at once, while a newly chosen photo waits for "Guardar".
    // CurrentPhoto is dropped only if the store agreed.
    const shared::RecordResult result = m_store.removePhoto(CurrentPlantCode, m_plantRecNo);
    showResult(result);
    if (result)
        CurrentPhoto.clear();
}

void TPlantes::C_ToxChange()
{
    // Previews the chosen grade on the editing page; the browse page keeps the grade it shows. The
    // grade itself is read from the combo box by editingRecord when the plant is saved.
    setToxicity(C_Tox->currentIndex(), false, true);
}

// -- Editing indications and links ------------------------------------------

void TPlantes::Button4Click()
{
    // The flag is handed to the store by saveIndication and stays set until that succeeds. With
    // the shown text emptied, whatever is typed now counts as unsaved.
    NewIndicationMode = true;
    E_indica1->clear();
    m_shownIndication.clear();
    E_indica1->setFocus();
}

void TPlantes::Button5Click()
{
    const QString text = E_indica1->text().trimmed();
    if (text.isEmpty()) {
        platform::Messages::message(QString::fromUtf8("Introducir Indicación!"), this);
        return;
    }
    if (!m_data.isOpen())
        return;
    const platform::MessageAnswer answer
        = platform::Messages::askYesNoCancel(QStringLiteral("Guardar %1?").arg(text), std::nullopt, this);
    // "Cancel" empties the box and its remembered text together, so nothing is left to be asked
    // about; "No" keeps the typed text for more editing.
    if (answer == platform::MessageAnswer::Cancel) {
        E_indica1->clear();
        m_shownIndication.clear();
        return;
    }
    if (answer == platform::MessageAnswer::Yes)
        static_cast<void>(saveIndication()); // a refusal was shown
}

// Shared by the "Guardar" button and saveWork, so it asks nothing itself. After a refusal the mode
// and the remembered text stay as they were, and the same save can be repeated. The counts are
// refreshed for a new indication alone, as saving an existing one does not change their number.
bool TPlantes::saveIndication()
{
    const QString text = E_indica1->text().trimmed();
    const shared::RecordResult result = m_indications.save(text, NewIndicationMode);
    showResult(result);
    if (!result)
        return false;
    m_shownIndication = text;
    if (NewIndicationMode) {
        setGridTitles();
        Label6->setText(QStringLiteral("%1 Plantas").arg(m_indications.linksInRange()));
        NewIndicationMode = false;
    }
    return true;
}

void TPlantes::BEliminarPClick()
{
    const QString text = E_indica1->text().trimmed();
    if (text.isEmpty()) {
        platform::Messages::message(QString::fromUtf8("Introducir Indicación!"), this);
        return;
    }
    if (!platform::Messages::askYesNo(QStringLiteral("Eliminar %1").arg(text), std::nullopt, this) || NewIndicationMode
        || !m_data.isOpen())
        return;
    const shared::RecordResult result = m_indications.remove(text);
    showResult(result);
    if (!result)
        return;
    // Reached only after the store agreed: the plant list, the counts and the box all described
    // the deleted indication, so they are reset together.
    ListBox1->clear();
    setGridTitles();
    Label6->setText(QStringLiteral("%1 Plantas").arg(m_indications.linksInRange()));
    E_indica1->clear();
    m_shownIndication.clear();
}

void TPlantes::DBGrid3CellClick()
{
    if (!m_data.isOpen())
        return;
    const PlantRecord plant = m_store.current();
    EPlanta->setText(plant.name);
    // Code and name are kept together so that Button3Click can tell whether the box still holds
    // the picked plant. CurrentPlantCode is left alone, so picking a plant to link does not change
    // which one is being edited.
    LinkPlantCode = plant.code;
    m_linkPlantName = plant.name;
    CurrentPhoto = plant.photo;
    showPhoto(CurrentPhoto);
}

void TPlantes::Button1Click()
{
    m_plantSource->setEnabled(true);
    EPlanta->clear();
    DBGrid3->setFocus();
}

// The link is made from the two texts, the indication and the plant's name. The name joins the
// list only when the store accepted the link, and the plant box is emptied at the end in every
// case, also after a message or a "No", so the plant has to be picked or typed again.
void TPlantes::Button2Click()
{
    if (m_variant == Variant::Silvarium)
        DBGrid3->setFocus();
    const QString indication = E_indica1->text().trimmed();
    const QString plant = EPlanta->text().trimmed();
    if (indication.isEmpty()) {
        platform::Messages::message(QString::fromUtf8("Elegir indicación!"), this);
    } else if (plant.isEmpty()) {
        platform::Messages::message(QStringLiteral("Seleccionar plantas!"), this);
    } else if (m_data.isOpen()
               && platform::Messages::askYesNoCancel(QStringLiteral("Guardar plantas ?"), std::nullopt, this)
                      == platform::MessageAnswer::Yes) {
        const shared::RecordResult result = m_indications.link(indication, plant);
        showResult(result);
        if (result)
            ListBox1->addItem(plant);
    }
    EPlanta->clear();
}

void TPlantes::Button3Click()
{
    const QString indication = E_indica1->text().trimmed();
    const QString plant = EPlanta->text().trimmed();
    if (indication.isEmpty()) {
        platform::Messages::message(QString::fromUtf8("Introducir indicación!"), this);
        return;
    }
    if (plant.isEmpty()) {
        platform::Messages::message(QStringLiteral("Introducir planta!"), this);
        return;
    }
    if (!m_data.isOpen() || !platform::Messages::askYesNo(QStringLiteral("Eliminar %1?").arg(plant), std::nullopt, this))
        return;
    // A typed name (Kolvar) names its plant; a picked one keeps its code.
    int code = LinkPlantCode;
    // If "Menta" was picked with code 15 and the box still says "Menta", 15 is used. If the box
    // now says "Tila", that name is looked up and its own code used, or the removal stops when
    // there is no such plant.
    if (plant != m_linkPlantName) {
        if (!m_store.findName(plant)) {
            platform::Messages::message(QStringLiteral("Planta no encontrada"), this);
            return;
        }
        code = m_store.current().code;
    }
    const shared::RecordResult result = m_indications.unlink(indication, code);
    showResult(result);
    EPlanta->clear();
    // Read again from the links rather than taken out of the list by name, so the list and its
    // count match the tables even when the store refused.
    const IndicationPlants left = m_indications.plantsOf(indication);
    showIndicationPlants(left, false);
    m_store.orderByName();
}

// -- Menus --------------------------------------------------------------------

void TPlantes::Imprimirlistado1Click()
{
    if (m_data.isOpen())
        m_host.printPlantList(m_store.nameList(), ShowPrintDialog, this);
}

// The names are taken from ListBox1 as shown, so the card keeps the list's order, while the
// heading comes from the indication table's current row.
void TPlantes::ImprimirFichaIndicacin1Click()
{
    if (!m_data.isOpen())
        return;
    QStringList names;
    for (int i = 0; i < ListBox1->count(); ++i)
        names << ListBox1->item(i)->text();
    m_host.printIndicationCard(m_indications.current(), names, ShowPrintDialog, this);
}

void TPlantes::Copiarfichaaportapapeles1Click()
{
    if (!m_data.isOpen())
        return;
    // Memo1 is made with the indication page, so the page must be built first even if the user has
    // not opened it. Copying from a plain text box replaces the clipboard's contents with the
    // card's text.
    m_indicationPage->build();
    Memo1->setPlainText(m_host.plantCardText(m_store.current()));
    Memo1->selectAll();
    Memo1->copy();
}

// The field is flipped and the check mark follows it, then the choice is stored at once. If
// storing fails the error is shown, but the new choice still holds while the window lives or until
// FormShow reads the setting again.
void TPlantes::impresora1Click()
{
    ShowPrintDialog = !ShowPrintDialog;
    impresora1->setChecked(ShowPrintDialog);
    if (const shared::RecordResult saved = PlantSettings(m_folders.program).setShowPrintDialog(ShowPrintDialog); !saved)
        platform::Messages::error(saved.error, this);
}

// An empty string from the launcher means the document was opened; any other text is the reason it
// was not, and is shown to the user.
void TPlantes::openDocument(const QString &fileName)
{
    const QString error = platform::Launcher::openFile(platform::joinPath(m_folders.help, fileName));
    if (!error.isEmpty())
        platform::Messages::message(error, this);
}

} // namespace silvarium
