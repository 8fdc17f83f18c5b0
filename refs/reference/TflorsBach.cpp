/*
 * Builds and drives a modal dialog for browsing flowers: a mode button picks the list on the left,
 * a click there fills the flower grid, and a click in that grid shows one flower's names, texts
 * and photo. The browser object holds the tables and does the lookups; four data sources pass its
 * tables to two grid models and to the read-only edits and memos. FormShow opens the browser
 * before it selects a mode, because the mode handler queries the tables at once, and done() closes
 * it again. Column visibility is kept in members, since a model reset shows the columns again.
 */
#include "refs/reference/TflorsBach.h"

#include "refs/reference/BachBrowser.h"
#include "refs/reference/PetaluxTables.h"
#include "refs/reference/ReferenceHost.h"
#include "refs/reference/WindowParts.h"

#include "shared/PictureBox.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace petalux {

namespace {

// Width in pixels of the first visible list column, the one that carries the title.
constexpr int kWideColumn = 570;

// One entry of the help menu: the action's object name, the visible caption and the file name
// inside the help folder. Captions hold accented letters and are read as UTF-8; the other two are
// plain ASCII.
struct HelpItem
{
    const char *name;
    const char *caption;
    const char *page;
};

const HelpItem kHelpItems[] = {
    {"Introduccin1", "Introducción", "BACH-00.htm"},
    {"FloresdeBach1", "Flores de Bach", "BACH-01.htm"},
    {"erapiafloralyhomeopatia1", "Terapia floral y homeopatia", "BACH-02.htm"},
    {"Guiasintomtica1", "Guia sintomática", "BACH-03.htm"},
    {"Diagnsticos1", "Diagnósticos", "BACH-04.htm"},
    {"Zonascutaneas1", "Zonas cutaneas", "BACH-05.htm"},
    {"Losremediosysustipos1", "Las flores y sus tipos", "BACH-06.htm"},
    {"Dosificacim1", "Dosificación", "BACH-07.htm"},
};

// The index is the button's id and is cast straight to BrowseMode, so the order must match that
// enum. A caption inserted in the middle would shift the modes after it.
const char *const kModeCaptions[] = {"SINTOMAS", "GRUPOS", "CLAVES", "ASTROLOGIA", "FLORES"};

} // namespace

// The order matters: the sources and models must exist before the grids and bindings that use
// them, and the layout before the three create methods, which fetch it through layout() and cast
// it.
TflorsBach::TflorsBach(ReferenceHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
    , m_browser(new BachBrowser(this))
{
    setObjectName(QStringLiteral("florsBach"));
    setWindowTitle(QStringLiteral("FLORES DE BACH"));
    setModal(true);

    m_listSource = new platform::DataSource(m_browser->list(), this);
    m_flowerListSource = new platform::DataSource(m_browser->symptomIndex(), this);
    m_flowerSource = new platform::DataSource(m_browser->flowers(), this);
    m_textSource = new platform::DataSource(m_browser->flowerTexts(), this);
    m_listModel = new platform::TableModel(m_listSource, this);
    m_flowerListModel = new platform::TableModel(m_flowerListSource, this);
    // The title stays empty until showFlowerColumn supplies one with the flower count.
    m_flowerListModel->setColumns({{QString::fromLatin1(BachField::ListedName), QString()}});
    new QVBoxLayout(this);
    createMenu();
    createTopBand();
    createDetail();
    resize(1100, 720);
}

void TflorsBach::createMenu()
{
    auto *menuBar = new QMenuBar(this);
    QMenu *help = menuBar->addMenu(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("Ayuda1"));
    for (const HelpItem &item : kHelpItems) {
        QAction *action = help->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // The lambda keeps its own copy, as it runs long after this pass of the loop. The help
        // folder is asked for only at the click, so it follows the program folder that FormShow
        // sets later.
        const QString page = QString::fromLatin1(item.page);
        connect(action, &QAction::triggered, this,
                [this, page] { openHelpPage(platform::joinPath(m_browser->folders().help, page), this); });
    }
    QAction *quit = menuBar->addAction(QStringLiteral("Salir"));
    quit->setObjectName(QStringLiteral("Salir1"));
    // reject() ends in done(), so leaving by the menu closes the tables too.
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    // A QDialog has no menu bar of its own; the layout puts this one across the top, outside its
    // margins.
    static_cast<QVBoxLayout *>(this->layout())->setMenuBar(menuBar);
}

// Builds the upper band: the mode buttons with the optional search box below them, both grids and
// the photo. No mode button is checked here, so the first selectMode in FormShow does toggle one
// and runs its switch.
void TflorsBach::createTopBand()
{
    m_modes = new QGroupBox(this);
    m_modes->setObjectName(QStringLiteral("RadioGroup1"));
    auto *modeLayout = new QVBoxLayout(m_modes);
    RadioGroup1 = new QButtonGroup(this);
    for (int item = 0; item < int(std::size(kModeCaptions)); ++item) {
        auto *button = new QRadioButton(QString::fromLatin1(kModeCaptions[item]), m_modes);
        button->setObjectName(QStringLiteral("RadioGroup1_%1").arg(item));
        RadioGroup1->addButton(button, item);
        modeLayout->addWidget(button);
    }
    // A switch toggles two buttons, one off and one on, and the test drops the first kind. Going
    // from item 0 to item 2 gives (0, false), which is ignored, and (2, true), which runs the
    // handler.
    connect(RadioGroup1, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (checked)
            RadioGroup1Click(item);
    });
    auto *left = new QVBoxLayout;
    left->addWidget(m_modes);
    // Without the search Edit1 stays null. The event filter only compares its address with the
    // watched object, which is never null, so that branch is then not taken.
    if (m_host.hasSymptomSearch()) {
        left->addWidget(new QLabel(QStringLiteral("Buscar sintomas:"), this));
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->installEventFilter(this);
        left->addWidget(Edit1);
    }
    left->addStretch();

    DBGrid1 = browseGrid(this, "DBGrid1");
    platform::linkCurrentRow(DBGrid1, m_listModel);
    DBGrid2 = browseGrid(this, "DBGrid2");
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    platform::linkCurrentRow(DBGrid2, m_flowerListModel);
    // A model reset (another table, another range) shows every column again;
    // connected after the grids' own handlers so that these run last.
    connect(m_listModel, &QAbstractItemModel::modelReset, this, &TflorsBach::showListColumns);
    connect(m_flowerListModel, &QAbstractItemModel::modelReset, this,
            [this] { DBGrid2->setColumnHidden(0, !m_flowerColumnShown); });
    // Starts in step with m_flowerColumnShown, which is false until a list entry is chosen or the
    // flower mode is selected.
    DBGrid2->setColumnHidden(0, true);
    // The filter treats a key release on a grid as a click, so moving with the arrow keys shows
    // entries as the mouse does.
    for (QTableView *grid : {DBGrid1, DBGrid2})
        grid->installEventFilter(this);
    connect(DBGrid1, &QTableView::clicked, this, &TflorsBach::DBGrid1CellClick);
    connect(DBGrid2, &QTableView::clicked, this, &TflorsBach::DBGrid2CellClick);

    Image1 = new shared::PictureBox(shared::PictureBox::Fit{true, true}, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(220, 180);
    connect(Image1, &shared::PictureBox::clicked, this, &TflorsBach::Image1Click);

    auto *band = new QHBoxLayout;
    band->addLayout(left);
    band->addWidget(DBGrid1, 3);
    band->addWidget(DBGrid2, 2);
    band->addWidget(Image1, 0, Qt::AlignTop);
    // Kolvar's window has a lower band and a taller detail.
    static_cast<QVBoxLayout *>(layout())->addLayout(band, m_host.hasSymptomSearch() ? 5 : 4);
}

// Builds the panel below the band: the name fields, the text pages and the font choice. The dialog
// never writes into these edits and memos itself; their contents come through the bindings.
void TflorsBach::createDetail()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *names = new QFormLayout;
    const struct
    {
        const char *field;
        const char *label;
    } nameFields[] = {
        {BachField::English, "Nombre Ingles"},
        {BachField::Spanish, "Nombre Español"},
        {BachField::Latin, "Latin"},
        {BachField::Key, "Clave"},
    };
    for (const auto &item : nameFields) {
        auto *edit = new QLineEdit(Panel2);
        edit->setObjectName(QString::fromLatin1(item.field));
        (new platform::FieldBinding(m_flowerSource, QString::fromLatin1(item.field), edit, edit))->setReadOnly(true);
        names->addRow(QString::fromUtf8(item.label), edit);
    }

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages draw on two tables, and inFlowerTexts picks the source. The memos are stored in
    // tab order, because setTextFont leaves out the last one by its position.
    for (const FlowerPage &page : flowerPages) {
        auto *memo = new QPlainTextEdit(PageControl1);
        memo->setObjectName(QString::fromLatin1(page.field));
        (new platform::FieldBinding(page.inFlowerTexts ? m_textSource : m_flowerSource,
                                    QString::fromLatin1(page.field), memo, memo))
            ->setReadOnly(true);
        PageControl1->addTab(memo, QString::fromUtf8(page.title));
        m_pageMemos << memo;
    }
    // The page "Flor" keeps a font of its own whatever the choice.
    const QFont inherited = m_pageMemos.last()->font();
    // Setting even the same family and size makes them the memo's own, so Qt no longer passes them
    // down when the font of PageControl1 changes.
    m_pageMemos.last()->setFont(QFont(inherited.family(), inherited.pointSize()));
    // Opens on the last page: with sixteen pages that is index 15.
    PageControl1->setCurrentIndex(int(flowerPages.size()) - 1);

    // Radio buttons exclude each other among siblings, so each group needs a box of its own for
    // size and family to be chosen independently.
    auto radio = [this](QWidget *box, QLayout *boxLayout, const char *name, const char *caption) {
        auto *button = new QRadioButton(QString::fromLatin1(caption), box);
        button->setObjectName(QString::fromLatin1(name));
        boxLayout->addWidget(button);
        return button;
    };
    auto *sizes = new QGroupBox(QStringLiteral("Tamaño fuente"), Panel2);
    auto *sizeLayout = new QVBoxLayout(sizes);
    RadioButton1 = radio(sizes, sizeLayout, "RadioButton1", "8");
    RadioButton2 = radio(sizes, sizeLayout, "RadioButton2", "10");
    auto *families = new QGroupBox(QStringLiteral("Fuente"), Panel2);
    auto *familyLayout = new QVBoxLayout(families);
    RadioButton3 = radio(families, familyLayout, "RadioButton3", "Arial");
    RadioButton4 = radio(families, familyLayout, "RadioButton4", "MS Sans Serif");
    // setChecked() does not emit clicked(), so the starting font has to be applied by the explicit
    // setTextFont call below.
    RadioButton2->setChecked(true);
    RadioButton3->setChecked(true);
    setTextFont(10, QStringLiteral("Arial"));
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { setTextFont(8, QString()); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { setTextFont(10, QString()); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { setTextFont(0, RadioButton3->text()); });
    connect(RadioButton4, &QRadioButton::clicked, this, [this] { setTextFont(0, RadioButton4->text()); });

    auto *fonts = new QVBoxLayout;
    fonts->addWidget(sizes);
    fonts->addWidget(families);
    fonts->addStretch();
    auto *right = new QVBoxLayout;
    right->addLayout(names);
    right->addWidget(PageControl1, 1);
    auto *panelLayout = new QHBoxLayout(Panel2);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(right, 1);
    panelLayout->addLayout(fonts);
    // This stretch stands against the band's 5 or 4: with the search the detail takes 6 of 11
    // parts of the height, without it 8 of 12.
    static_cast<QVBoxLayout *>(layout())->addWidget(Panel2, m_host.hasSymptomSearch() ? 6 : 8);
    // A hidden widget takes no room in the layout, so the band has the full height until the
    // detail is shown.
    Panel2->hide();
}

// A size of 0 or an empty family leaves that part as it is, because each widget's present font is
// the starting point. From Arial 10, a call with 8 and an empty family gives Arial 8.
void TflorsBach::setTextFont(int size, const QString &family)
{
    // The page control and the memos of every page but "Flor".
    QList<QWidget *> widgets{PageControl1};
    for (int page = 0; page + 1 < m_pageMemos.size(); ++page)
        widgets << m_pageMemos[page];
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        if (size > 0)
            font.setPointSize(size);
        if (!family.isEmpty())
            font.setFamily(family);
        widget->setFont(font);
    }
}

// The number comes from the browser, not from the checked button, and uses the same values as the
// button ids.
int TflorsBach::browseMode() const
{
    return int(m_browser->mode());
}

QImage TflorsBach::photo() const
{
    return Image1->picture();
}

// Opens the tables, then sets the starting state: symptom mode, start picture and no detail. If
// opening fails, it says so and returns before a mode is selected, so the mode handler does not
// run on tables that are not open.
void TflorsBach::FormShow()
{
    m_browser->setProgramFolder(m_host.programFolder());
    if (const shared::RecordResult opened = m_browser->open(); !opened) {
        showFailure(opened, this);
        return;
    }
    // If this checks the button anew, RadioGroup1Click runs to its end before the next line. The
    // start picture must therefore come later, as that handler clears the photo.
    selectMode(int(BrowseMode::Symptoms));
    // Covers the case where the symptom button was checked already: selectMode then toggles
    // nothing, and the columns still have to be laid out.
    m_listHidden = listLook(BrowseMode::Symptoms).hiddenColumns;
    applyListColumns();
    Image1->clear();
    // Tested here because showPhoto reports a missing file, while a missing start picture brings
    // no message.
    if (platform::pathExists(m_browser->startPicturePath()))
        showPhoto(Image1, m_browser->startPicturePath(), this);
    Panel2->hide();
}

// The item must be an id from 0 to 4; for another one button() returns null.
void TflorsBach::selectMode(int item)
{
    RadioGroup1->button(item)->setChecked(true);
}

// Uses m_listHidden and m_listTitle, so both must be set before the call. With m_listHidden at 2,
// fields 0 and 1 are hidden, field 2 gets the title and the width, and later fields keep their own
// names as titles.
void TflorsBach::applyListColumns()
{
    QList<platform::TableModel::Column> columns;
    const QStringList fields = m_browser->listFields();
    for (int field = 0; field < fields.size(); ++field)
        columns.append({fields[field], field == m_listHidden ? m_listTitle : fields[field]});
    m_listModel->setColumns(columns);
    showListColumns();
}

// Changes only the grid, never the model, so it can also answer modelReset without setting off
// another reset.
void TflorsBach::showListColumns()
{
    // The closed list of "FLORES" still knows the fields of the table shown
    // before it; the grid shows none of them, so no titles and no scroll bar.
    const bool open = m_browser->isListOpen();
    DBGrid1->horizontalHeader()->setVisible(open);
    for (int column = 0; column < m_listModel->columnCount(); ++column)
        DBGrid1->setColumnHidden(column, !open || column < m_listHidden);
    // The model may have no column at this index, for example when the table gives no fields.
    if (m_listHidden < m_listModel->columnCount())
        DBGrid1->setColumnWidth(m_listHidden, kWideColumn);
}

// Shows or blanks the flower grid. The flag is stored first because the reset handler reads it if
// one of the calls below resets the model; the last line covers the case without a reset.
void TflorsBach::showFlowerColumn(bool shown, const QString &title)
{
    m_flowerColumnShown = shown;
    // A grid without its column shows no rows either.
    m_flowerListSource->setEnabled(shown);
    m_flowerListModel->setColumns({{QString::fromLatin1(BachField::ListedName), title}});
    DBGrid2->setColumnHidden(0, !shown);
}

// Blanks the photo, flower grid and detail, switches the browser and lays out the list again. The
// flower mode has no list to choose from, so it shows the flower grid and the detail at once; in
// the other modes they wait for a choice in the list.
void TflorsBach::RadioGroup1Click(int item)
{
    Image1->clear();
    showFlowerColumn(false);
    Panel2->hide();
    const auto mode = BrowseMode(item);
    const shared::RecordResult switched = m_browser->setMode(mode);
    // Asked for after setMode, so that the source gets the table that belongs to the new mode. A
    // failed switch is reported next but does not end the method.
    m_flowerListSource->setTable(m_browser->listedFlowers());
    showFailure(switched, this);
    if (mode == BrowseMode::Flowers) {
        m_listHidden = 0;
        m_listTitle.clear();
        applyListColumns();
        QFont font = DBGrid1->font();
        font.setPointSize(10);
        DBGrid1->setFont(font);
        // With 38 flowers listed the title reads "38 FLORES".
        showFlowerColumn(true, QString::number(m_browser->listedFlowerCount()) + QStringLiteral(" FLORES"));
        Panel2->show();
        // The focus goes to the grid that has rows in this mode, so the arrow keys work at once.
        DBGrid2->setFocus();
        return;
    }
    const ListLook look = listLook(mode);
    QFont font = DBGrid1->font();
    font.setPointSize(look.fontSize);
    DBGrid1->setFont(font);
    m_listHidden = look.hiddenColumns;
    // The count is read after the switch and so belongs to the new list. No space is put between
    // the two parts, so titleWord has to bring its own.
    m_listTitle = QString::number(m_browser->listCount()) + QString::fromLatin1(look.titleWord);
    applyListColumns();
    DBGrid1->setFocus();
}

// Must follow the call that picks the flower, as the path is asked for at this moment. An empty
// path leaves the box empty.
void TflorsBach::showCurrentPhoto()
{
    showPhoto(Image1, m_browser->photoPath(), this);
}

// Runs for clicks and for key releases. chooseEntry must come before the photo and the count,
// which are read from the browser afterwards; its failure is reported and the rest still runs.
void TflorsBach::DBGrid1CellClick()
{
    Image1->clear();
    showFailure(m_browser->chooseEntry(), this);
    showCurrentPhoto();
    showFlowerColumn(true, QString::number(m_browser->listedFlowerCount()) + QStringLiteral(" FLORES"));
    Panel2->show();
}

void TflorsBach::DBGrid2CellClick()
{
    Image1->clear();
    // Without a chosen flower the browser is not moved, and the photo is loaded from the path it
    // gives as it stands.
    if (const std::optional<int> code = m_browser->chosenFlower())
        m_browser->showFlower(*code);
    showCurrentPhoto();
}

// The search applies to the symptom list alone, so Enter does nothing in the other modes. A text
// that is not found brings a message.
void TflorsBach::Edit1KeyDown()
{
    if (m_browser->mode() != BrowseMode::Symptoms)
        return;
    if (!m_browser->findSymptom(Edit1->text()))
        platform::Messages::failure(this);
}

void TflorsBach::Image1Click()
{
    m_host.showPictureZoom();
}

// The grids react to the release, not the press: the filter sees a press before the view has moved
// its current row, so a lookup then would use the old row. The release of a key that moves
// nothing, such as Shift, counts too. Events are only observed and still go on to the base class.
bool TflorsBach::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == DBGrid1)
            DBGrid1CellClick();
        else if (watched == DBGrid2)
            DBGrid2CellClick();
    } else if (event->type() == QEvent::KeyPress && watched == Edit1) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Enter is the one on the numeric keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Edit1KeyDown();
    }
    return Form::eventFilter(watched, event);
}

// QDialog sends both accept() and reject() through here, so the tables are closed for either,
// before the base class hides the dialog.
void TflorsBach::done(int result)
{
    FormClose();
    Form::done(result);
}

void TflorsBach::FormClose()
{
    m_browser->close();
}

} // namespace petalux
