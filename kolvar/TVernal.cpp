/*
 * Browses a product catalogue through two lists and a detail column, with radio buttons that
 * choose what the lists hold. Each button leads to RadioGroup1Click, which asks m_catalogue for
 * the matching rows, swaps the models of the grids and sets their titles. In the indication and
 * chakra modes a row picked in DBGrid2 narrows what DBGrid1 shows; in the product mode both grids
 * show the same products. The detail controls are bound to DataSource17, and switching the data
 * sources on and off decides which lists and details are live. FormShow opens the catalogue before
 * any of this, and done closes it.
 */
#include "kolvar/TVernal.h"

#include "kolvar/HomeoTables.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/ReadOnlyGrid.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kolvar {

namespace {

// How Label7 looks for one product category: its text and its background colour.
struct CategoryLook
{
    const char *text;
    QColor color;
};

// The category label by product CODI 1..3.
const CategoryLook kCategories[] = {
    {"COMPUESTO", QColor(0, 255, 255)},
    {"OLIGOELEMENTO", QColor(0, 255, 0)},
    {"SAL DE SCHÜESSLER", QColor(255, 255, 0)},
};

// Only chakras 1 to 6 have a colour. Another code, such as 7, gives an invalid QColor, which
// setFixedColor takes as the standard look.
QColor chakraColor(int chakra)
{
    switch (chakra) {
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(255, 190, 125);
    case 3:
        return QColor(255, 255, 0);
    case 4:
        return QColor(0, 255, 0);
    case 5:
        return QColor(0, 255, 255);
    case 6:
        return QColor(0, 0, 255);
    default:
        return QColor();
    }
}

QTableView *listGrid(QWidget *parent, const char *name)
{
    QTableView *grid = readOnlyGrid(parent, name);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setMinimumWidth(22);
    return grid;
}

// A list shows one model or another; the old model's cursor links go with it.
void showModel(QTableView *grid, platform::TableModel *model)
{
    // Linking a model that is already shown would repeat its connections and delete a selection
    // model still in use, so this case has to leave early.
    if (grid->model() == model)
        return;
    // The models live as long as the window and come back later. Connections left on the former
    // one would let it go on driving this grid while another model is shown.
    if (QAbstractItemModel *previous = grid->model())
        QObject::disconnect(previous, nullptr, grid, nullptr);
    // Qt does not delete the old selection model when a view gets a new model, so it is kept here
    // and deleted once the switch is done. On the first call it is null, and deleting null does
    // nothing.
    QItemSelectionModel *previousSelection = grid->selectionModel();
    platform::linkCurrentRow(grid, model);
    delete previousSelection;
}

} // namespace

TVernal::TVernal(const KolvarSettings &settings, QWidget *parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Vernal"));
    setWindowTitle(QStringLiteral("HOMEOPATIA - LABORATORIOS VERNALA (www.vernala.example)"));
    setModal(true);
    // The folder is worked out once here, but nothing is opened until FormShow.
    m_catalogueFolder = platform::joinPath(settings.programFolder(),
                                         QString::fromLatin1(HomeoTable::Folder));

    DataSource15 = new platform::DataSource(m_catalogue.leftList(), this);
    DataSource16 = new platform::DataSource(m_catalogue.links(), this);
    DataSource17 = new platform::DataSource(m_catalogue.products(), this);
    // Each model has one column with an empty title, which setTitle fills in later. DataSource17
    // gets two models so that the left and right lists can carry different titles over the same
    // products.
    auto model = [this](platform::DataSource *source, const char *field) {
        auto *created = new platform::TableModel(source, this);
        created->setColumns({{QString::fromLatin1(field), QString()}});
        return created;
    };
    m_leftList = model(DataSource15, HomeoField::Name);
    m_leftProducts = model(DataSource17, HomeoField::Name);
    m_links = model(DataSource16, HomeoField::Product);
    m_products = model(DataSource17, HomeoField::Name);

    auto *modes = new QGroupBox(this);
    auto *modeGrid = new QGridLayout(modes);
    RadioGroup1 = new QButtonGroup(this);
    const char *const captions[] = {"INDICACION", "COMPUESTOS", "CHAKRAS",
                                    "PRODUCTOS (todos)", "OLIGOELEMENTOS", "SALES DE SCHÜESSLER"};
    // The captions are indexed by Item, so both must keep the same order. The buttons fill three
    // rows column by column: ProductosTodos is 3, which gives row 3 % 3 = 0 and column 3 / 3 = 1.
    for (int item = Indicacion; item <= Sales; ++item) {
        auto *button = new QRadioButton(QString::fromUtf8(captions[item]), modes);
        button->setObjectName(QStringLiteral("RadioGroup1_%1").arg(item));
        RadioGroup1->addButton(button, item);
        modeGrid->addWidget(button, item % 3, item / 3);
    }
    // The design state: indication mode.
    RadioGroup1->button(Indicacion)->setChecked(true);
    // Connected only after the first button is checked, because RadioGroup1Click works on the
    // grids, which do not exist yet at that moment.
    connect(RadioGroup1, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        // A change of button toggles two of them, the one left and the one chosen, and only the
        // chosen one may switch the mode.
        if (checked)
            RadioGroup1Click(item);
    });

    DBGrid2 = listGrid(this, "DBGrid2");
    DBGrid1 = listGrid(this, "DBGrid1");
    // Both grids need a model before the first setTitle, which uses the grid's model without a
    // null check.
    showModel(DBGrid2, m_leftList);
    showModel(DBGrid1, m_links);
    for (QTableView *grid : {DBGrid2, DBGrid1})
        grid->installEventFilter(this);
    connect(DBGrid2, &QTableView::clicked, this, &TVernal::DBGrid2CellClick);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TVernal::DBGrid2CellClick);
    connect(DBGrid1, &QTableView::clicked, this, &TVernal::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TVernal::DBGrid1CellClick);

    Label7 = new QLabel(QStringLiteral("PRODUCTO"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    DBEdit1 = new QLineEdit(this);
    DBEdit2 = new QLineEdit(this);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo2 = new QPlainTextEdit(this);
    DBMemo3 = new QPlainTextEdit(this);
    DBMemo4 = new QPlainTextEdit(this);
    DBMemo5 = new QPlainTextEdit(this);
    auto *detail = new QVBoxLayout;
    const struct
    {
        QWidget *control;
        const char *name;
        const char *field;
        const char *label; // none: Label7
    } bound[] = {
        {DBEdit1, "DBEdit1", HomeoField::Name, nullptr},
        {DBEdit2, "DBEdit2", HomeoField::Container, "PRESENTACION"},
        {DBMemo3, "DBMemo3", HomeoField::Composition, "COMPOSICION"},
        {DBMemo2, "DBMemo2", HomeoField::Indications, "INDICACIONES"},
        {DBMemo4, "DBMemo4", HomeoField::Presentation, "PRESENTACION"},
        {DBMemo1, "DBMemo1", HomeoField::Dosage, "POSOLOGIA"},
        {DBMemo5, "DBMemo5", HomeoField::Notes, "OBSERVACIONES FARMACOLOGICAS Y CLINICAS DE SUS COMPONENTES"},
    };
    for (const auto &item : bound) {
        item.control->setObjectName(QString::fromLatin1(item.name));
        auto *binding = new platform::FieldBinding(DataSource17, QString::fromLatin1(item.field), item.control,
                                                   item.control);
        binding->setReadOnly(true);
        // The product name has no caption of its own: Label7 stands above it, so the category text
        // and colour appear there.
        detail->addWidget(item.label ? new QLabel(QString::fromLatin1(item.label), this) : Label7);
        // The memos share the spare height, while the line edits keep their natural height.
        detail->addWidget(item.control, qobject_cast<QPlainTextEdit *>(item.control) ? 1 : 0);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(modes);
    left->addWidget(DBGrid2, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(DBGrid1, 2);
    layout->addLayout(detail, 3);
    resize(1000, 640);
}

// When the indication button is already checked, selectItem toggles nothing and RadioGroup1Click
// does not run, so the mode and the titles are set here as well. After a showing that ended in
// another mode, selectItem does run the switch and puts the models back.
void TVernal::FormShow()
{
    m_catalogueMode = Indications;
    if (const RecordResult opened = m_catalogue.open(m_catalogueFolder); !opened) {
        platform::Messages::error(opened.error, this);
        return;
    }
    // The links stay off until DBGrid2CellClick has picked an indication.
    DataSource16->setEnabled(false);
    setTitle(DBGrid2, countTitle(m_catalogue.leftCount(), " INDICACIONES"));
    setTitle(DBGrid1, QStringLiteral("PRODUCTOS"));
    selectItem(Indicacion);
}

void TVernal::selectItem(Item item)
{
    RadioGroup1->button(item)->setChecked(true);
}

// The word brings its own leading space: 12 and " PRODUCTOS" give "12 PRODUCTOS".
QString TVernal::countTitle(int count, const char *word)
{
    return QString::number(count) + QString::fromLatin1(word);
}

// Shows the error, if there is one, and returns, so the callers go on to set up their lists after
// a failure too.
void TVernal::report(const RecordResult &result)
{
    if (!result)
        platform::Messages::error(result.error, this);
}

// The title belongs to the model, not to the grid, so a caller that changes the list must call
// showModel first or it would rename the former one. The cast relies on the grids holding nothing
// but a platform::TableModel with at least one column.
void TVernal::setTitle(QTableView *grid, const QString &title)
{
    auto *model = static_cast<platform::TableModel *>(grid->model());
    QList<platform::TableModel::Column> columns = model->columns();
    columns.first().title = title;
    model->setColumns(columns);
}

// The colour goes into a style sheet for the header sections: chakra 2 gives "#ffbe7d". An invalid
// colour sets an empty sheet, which removes the former one.
void TVernal::setFixedColor(const QColor &color)
{
    m_fixedColor = color;
    DBGrid1->setStyleSheet(color.isValid() ? QStringLiteral("QHeaderView::section { background-color: %1; }")
                                                 .arg(color.name())
                                           : QString());
}

// Takes back the background that setCategory gives: the default palette drops the label's own
// colour.
void TVernal::setStandardLabel()
{
    Label7->setAutoFillBackground(false);
    Label7->setPalette(QPalette());
}

void TVernal::setCategory(int category)
{
    // Categories count from 1 and the array from 0, so 2 picks "OLIGOELEMENTO" in green. A
    // category outside 1 to 3 leaves the label as it was.
    if (category < 1 || category > int(std::size(kCategories)))
        return;
    const CategoryLook &look = kCategories[category - 1];
    Label7->setText(QString::fromUtf8(look.text));
    QPalette palette = Label7->palette();
    palette.setColor(QPalette::Window, look.color);
    Label7->setPalette(palette);
    // A label does not paint its window colour by itself, so without this the palette change would
    // not be seen.
    Label7->setAutoFillBackground(true);
}

// Serves the full list and the single categories alike; the caller has already chosen the rows and
// passes the count in the title. DataSource17 has to be switched on here because the other modes
// may have left it off.
void TVernal::showAllProducts(const QString &title)
{
    m_catalogueMode = Products;
    DataSource16->setEnabled(false);
    showModel(DBGrid2, m_leftProducts);
    showModel(DBGrid1, m_products);
    setTitle(DBGrid2, title);
    setTitle(DBGrid1, title);
    DataSource17->setEnabled(true);
}

// Six buttons lead to three modes, since the full list and the three categories all end in
// Products. In each case the catalogue is changed before its count is read, otherwise the title
// would give the size of the former list.
void TVernal::RadioGroup1Click(int item)
{
    setFixedColor(QColor());
    switch (Item(item)) {
    case Indicacion:
        setStandardLabel();
        m_catalogueMode = Indications;
        report(m_catalogue.showIndications());
        showModel(DBGrid2, m_leftList);
        showModel(DBGrid1, m_links);
        setTitle(DBGrid1, QStringLiteral(" PRODUCTOS"));
        setTitle(DBGrid2, countTitle(m_catalogue.leftCount(), " INDICACIONES"));
        break;
    case ProductosTodos:
        setStandardLabel();
        report(m_catalogue.showAllProducts());
        showAllProducts(countTitle(m_catalogue.productCount(), " PRODUCTOS"));
        break;
    case Compuestos:
    case Oligoelementos:
    case Sales: {
        const HomeoCategory category = item == Compuestos       ? HomeoCategory::Compound
                                       : item == Oligoelementos ? HomeoCategory::TraceElement
                                                                : HomeoCategory::SchuesslerSalt;
        setCategory(int(category));
        report(m_catalogue.showCategory(int(category)));
        // Here the chosen code is the category; in the other two modes it is the code of the row
        // picked in DBGrid2.
        m_chosenCode = int(category);
        showAllProducts(countTitle(m_catalogue.productCount(), " PRODUCTOS"));
        break;
    }
    case ChakrasItem:
        setStandardLabel();
        m_catalogueMode = Chakras;
        report(m_catalogue.showChakras());
        showModel(DBGrid1, m_products);
        setTitle(DBGrid1, QStringLiteral(" PRODUCTOS"));
        // No chakra is chosen yet, so the products and their details stay off until
        // DBGrid2CellClick switches them on.
        DataSource17->setEnabled(false);
        showModel(DBGrid2, m_leftList);
        setTitle(DBGrid2, countTitle(m_catalogue.leftCount(), " CHAKRAS"));
        break;
    }
}

void TVernal::DBGrid2CellClick()
{
    setFixedColor(QColor());
    const std::optional<int> code = m_catalogue.leftCode();
    // In the product mode the left list holds products, not codes to narrow by, and without a code
    // there is nothing to choose.
    if (m_catalogueMode == Products || !code)
        return;
    m_chosenCode = *code;
    // Only one source stays on. For a chakra, DBGrid1 lists products directly. For an indication
    // it lists links, and the detail stays off until DBGrid1CellClick finds the product of a link.
    DataSource17->setEnabled(m_catalogueMode == Chakras);
    DataSource16->setEnabled(m_catalogueMode == Indications);
    if (m_catalogueMode == Indications) {
        report(m_catalogue.chooseIndication(m_chosenCode));
        setTitle(DBGrid1, countTitle(m_catalogue.linkCount(), " PRODUCTOS"));
    } else {
        report(m_catalogue.chooseChakra(m_chosenCode));
        setFixedColor(chakraColor(m_chosenCode));
        setTitle(DBGrid1, countTitle(m_catalogue.productCount(), " PRODUCTOS"));
    }
}

void TVernal::DBGrid1CellClick()
{
    // Outside the indication mode the rows are products and share DataSource17 with the detail, so
    // only the category label needs updating.
    if (m_catalogueMode != Indications) {
        if (!DataSource17->isBlank())
            setCategory(m_catalogue.productCategory());
        return;
    }
    if (DataSource16->isBlank())
        return;
    // A link row only refers to a product, so the category comes from a lookup that may find none.
    const std::optional<int> category = m_catalogue.linkedProductCategory();
    if (category)
        setCategory(*category);
    // Without a matching product the detail is switched off, so it does not show another product's
    // data beside this link.
    DataSource17->setEnabled(category.has_value());
}

bool TVernal::eventFilter(QObject *watched, QEvent *event)
{
    // Arrow keys change the row without a click, so the release of a key in either list runs the
    // same handler as a click there.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == DBGrid2)
            DBGrid2CellClick();
        else if (watched == DBGrid1)
            DBGrid1CellClick();
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting and rejecting a dialog both pass through here, so the catalogue is closed before the
// dialog ends, and the next FormShow opens it again.
void TVernal::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TVernal::FormClose()
{
    m_catalogue.close();
}

} // namespace kolvar
