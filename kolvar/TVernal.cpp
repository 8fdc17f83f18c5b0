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

const QString kNom = QStringLiteral("NOM");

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
    if (grid->model() == model)
        return;
    if (QAbstractItemModel *previous = grid->model())
        QObject::disconnect(previous, nullptr, grid, nullptr);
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
    m_catalogueFolder = platform::joinPath(settings.programFolder(),
                                         QString::fromLatin1(HomeoTable::Folder));

    auto table = [this](const char *name, const char *file, const char *index) {
        auto *created = new platform::Table(this);
        created->setObjectName(QString::fromLatin1(name));
        created->setTableName(QString::fromLatin1(file));
        // Closed: the tag is only noted for the first open.
        static_cast<void>(created->setIndexName(QString::fromLatin1(index)));
        created->setReadOnly(true);
        return created;
    };
    Table15 = table("Table15", HomeoTable::Indications, "");
    Table16 = table("Table16", HomeoTable::Links, "CODI");
    Table17 = table("Table17", HomeoTable::Products, "CODI_P");
    DataSource15 = new platform::DataSource(Table15, this);
    DataSource16 = new platform::DataSource(Table16, this);
    DataSource17 = new platform::DataSource(Table17, this);
    auto model = [this](platform::DataSource *source, const char *field) {
        auto *created = new platform::TableModel(source, this);
        created->setColumns({{QString::fromLatin1(field), QString()}});
        return created;
    };
    m_leftList = model(DataSource15, "NOM");
    m_leftProducts = model(DataSource17, "NOM");
    m_links = model(DataSource16, "PRODUCT");
    m_products = model(DataSource17, "NOM");

    auto *modes = new QGroupBox(this);
    auto *modeGrid = new QGridLayout(modes);
    RadioGroup1 = new QButtonGroup(this);
    const char *const captions[] = {"INDICACION", "COMPUESTOS", "CHAKRAS",
                                    "PRODUCTOS (todos)", "OLIGOELEMENTOS", "SALES DE SCHÜESSLER"};
    for (int item = Indicacion; item <= Sales; ++item) {
        auto *button = new QRadioButton(QString::fromUtf8(captions[item]), modes);
        button->setObjectName(QStringLiteral("RadioGroup1_%1").arg(item));
        RadioGroup1->addButton(button, item);
        modeGrid->addWidget(button, item % 3, item / 3);
    }
    // The design state: indication mode.
    RadioGroup1->button(Indicacion)->setChecked(true);
    connect(RadioGroup1, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (checked)
            RadioGroup1Click(item);
    });

    DBGrid2 = listGrid(this, "DBGrid2");
    DBGrid1 = listGrid(this, "DBGrid1");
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
        {DBEdit1, "DBEdit1", "NOM", nullptr},
        {DBEdit2, "DBEdit2", "ENVAS", "PRESENTACION"},
        {DBMemo3, "DBMemo3", "COMPO", "COMPOSICION"},
        {DBMemo2, "DBMemo2", "INDICA", "INDICACIONES"},
        {DBMemo4, "DBMemo4", "PRESENTA", "PRESENTACION"},
        {DBMemo1, "DBMemo1", "POSOL", "POSOLOGIA"},
        {DBMemo5, "DBMemo5", "OBSERVA", "OBSERVACIONES FARMACOLOGICAS Y CLINICAS DE SUS COMPONENTES"},
    };
    for (const auto &item : bound) {
        item.control->setObjectName(QString::fromLatin1(item.name));
        auto *binding = new platform::FieldBinding(DataSource17, QString::fromLatin1(item.field), item.control,
                                                   item.control);
        binding->setReadOnly(true);
        detail->addWidget(item.label ? new QLabel(QString::fromLatin1(item.label), this) : Label7);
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

void TVernal::FormShow()
{
    m_catalogueMode = Indications;
    for (platform::Table *table : {Table15, Table16, Table17}) {
        table->setDatabaseName(m_catalogueFolder);
        if (!table->isActive() && !table->open()) {
            platform::Messages::error(table->errorString(), this);
            return;
        }
    }
    DataSource16->setEnabled(false);
    setTitle(DBGrid2, countTitle(Table15, " INDICACIONES"));
    setTitle(DBGrid1, QStringLiteral("PRODUCTOS"));
    selectItem(Indicacion);
}

void TVernal::selectItem(Item item)
{
    RadioGroup1->button(item)->setChecked(true);
}

QString TVernal::countTitle(const platform::Table *table, const char *word) const
{
    return QString::number(table->recordCount()) + QString::fromLatin1(word);
}

void TVernal::setTitle(QTableView *grid, const QString &title)
{
    auto *model = static_cast<platform::TableModel *>(grid->model());
    QList<platform::TableModel::Column> columns = model->columns();
    columns.first().title = title;
    model->setColumns(columns);
}

void TVernal::setFixedColor(const QColor &color)
{
    m_fixedColor = color;
    DBGrid1->setStyleSheet(color.isValid() ? QStringLiteral("QHeaderView::section { background-color: %1; }")
                                                 .arg(color.name())
                                           : QString());
}

void TVernal::setStandardLabel()
{
    Label7->setAutoFillBackground(false);
    Label7->setPalette(QPalette());
}

void TVernal::setCategory(int category)
{
    if (category < 1 || category > int(std::size(kCategories)))
        return;
    const CategoryLook &look = kCategories[category - 1];
    Label7->setText(QString::fromUtf8(look.text));
    QPalette palette = Label7->palette();
    palette.setColor(QPalette::Window, look.color);
    Label7->setPalette(palette);
    Label7->setAutoFillBackground(true);
}

void TVernal::reopenLeftTable(const char *fileName)
{
    Table15->close();
    Table15->setTableName(QString::fromLatin1(fileName));
    if (!Table15->open())
        platform::Messages::error(Table15->errorString(), this);
}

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

void TVernal::RadioGroup1Click(int item)
{
    // An order or range that cannot be applied is said; the list shows what it can.
    const auto check = [this](bool ok) {
        if (!ok)
            platform::Messages::error(Table17->errorString(), this);
    };
    setFixedColor(QColor());
    switch (Item(item)) {
    case Indicacion:
        setStandardLabel();
        check(Table17->setIndexName(QStringLiteral("CODI_P")));
        m_catalogueMode = Indications;
        reopenLeftTable(HomeoTable::Indications);
        showModel(DBGrid2, m_leftList);
        showModel(DBGrid1, m_links);
        setTitle(DBGrid1, QStringLiteral(" PRODUCTOS"));
        setTitle(DBGrid2, countTitle(Table15, " INDICACIONES"));
        break;
    case ProductosTodos:
        setStandardLabel();
        check(Table17->setIndexName(kNom));
        showAllProducts(countTitle(Table17, " PRODUCTOS"));
        break;
    case Compuestos:
    case Oligoelementos:
    case Sales: {
        const int category = item == Compuestos ? 1 : item == Oligoelementos ? 2 : 3;
        setCategory(category);
        check(Table17->setIndexName(QStringLiteral("CODI")) && Table17->setRange(category, category));
        m_chosenCode = category;
        showAllProducts(countTitle(Table17, " PRODUCTOS"));
        break;
    }
    case ChakrasItem:
        setStandardLabel();
        m_catalogueMode = Chakras;
        reopenLeftTable(HomeoTable::Chakras);
        check(Table17->setIndexName(QStringLiteral("CHAKRA")));
        showModel(DBGrid1, m_products);
        setTitle(DBGrid1, QStringLiteral(" PRODUCTOS"));
        DataSource17->setEnabled(false);
        showModel(DBGrid2, m_leftList);
        setTitle(DBGrid2, countTitle(Table15, " CHAKRAS"));
        break;
    }
}

void TVernal::DBGrid2CellClick()
{
    setFixedColor(QColor());
    if (m_catalogueMode == Products || !Table15->isActive() || Table15->isEmpty())
        return;
    m_chosenCode = Table15->asInteger(QStringLiteral("CODI"));
    platform::Table *listed = m_catalogueMode == Indications ? Table16 : Table17;
    DataSource17->setEnabled(m_catalogueMode == Chakras);
    DataSource16->setEnabled(m_catalogueMode == Indications);
    if (!listed->setRange(m_chosenCode, m_chosenCode))
        platform::Messages::error(listed->errorString(), this);
    if (m_catalogueMode == Chakras)
        setFixedColor(chakraColor(m_chosenCode));
    setTitle(DBGrid1, countTitle(listed, " PRODUCTOS"));
    listed->first();
}

void TVernal::DBGrid1CellClick()
{
    if (m_catalogueMode != Indications) {
        if (!DataSource17->isBlank())
            setCategory(Table17->asInteger(QStringLiteral("CODI")));
        return;
    }
    if (DataSource16->isBlank())
        return;
    if (Table17->findKey(Table16->asInteger(QStringLiteral("CODI_P")))) {
        setCategory(Table17->asInteger(QStringLiteral("CODI")));
        DataSource17->setEnabled(true);
    } else {
        DataSource17->setEnabled(false);
    }
}

bool TVernal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == DBGrid2)
            DBGrid2CellClick();
        else if (watched == DBGrid1)
            DBGrid1CellClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TVernal::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TVernal::FormClose()
{
    for (platform::Table *table : {Table15, Table16, Table17})
        table->close();
}

} // namespace kolvar
