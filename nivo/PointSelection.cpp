/*
 * Lets the user pick ear points by point, disease, zone, system or type, one tab for each, and
 * marks the picked points on the ear map. A choice clears the old marks, reads the matching points
 * through m_tables, marks them, and hands their codes to the reading list if the configuration has
 * one. Zones, systems and types share one path, chooseRange(), while the first two pages work from
 * the table's current row. The row count leaves through countChanged(), and most table errors end
 * in a message box.
 */
#include "nivo/PointSelection.h"

#include "nivo/EarMarkerMap.h"
#include "nivo/NivoTables.h"
#include "nivo/RadioGroup.h"
#include "nivo/TBases.h"
#include "platform/messages/Messages.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"
#include "platform/tablebinding/ReadOnlyGrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace nivo {

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The default colour is an invalid QColor, which leaves the label's palette as it is; only a
// colour that is passed in replaces the text colour.
QLabel *heading(const QString &caption, QWidget *parent, const char *name = nullptr, const QColor &colour = {})
{
    auto *label = new QLabel(caption, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

QListWidget *listBox(const char *name, QWidget *parent, const QColor &colour = {})
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    if (colour.isValid()) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Text, colour);
        list->setPalette(palette);
    }
    return list;
}

// Runs `choose` for the row a click picks, and for the row the keys move to,
// as the old lists' click event did.
void onChoice(QListWidget *list, const std::function<void(int)> &choose)
{
    // A click on the row that is already current still arrives here, so the user can repeat a
    // choice; currentRowChanged alone would miss it.
    QObject::connect(list, &QListWidget::itemClicked, list, [list, choose](QListWidgetItem *item) {
        choose(list->row(item));
    });
    // This signal also comes when code sets the row, and with row -1 when the list is emptied. The
    // range and focus tests keep such changes from counting as a choice while the user is
    // elsewhere.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [list, choose](int row) {
        // A press moves the current row before its click arrives.
        if (row >= 0 && list->hasFocus() && !(QApplication::mouseButtons() & Qt::LeftButton))
            choose(row);
    });
}

} // namespace

// With readingList off, setReadingCodes() and setContext() do nothing, so the atlas only marks
// points and lists names. The other switch is handed to showPage() at each tab click.
PointSelectionConfig PointSelectionConfig::atlas()
{
    PointSelectionConfig config;
    config.readingList = false;
    config.pageChangeCancelsRange = false;
    config.diseaseIndexItem = QStringLiteral("Enfermedades");
    config.groupIndexItem = QStringLiteral("Grupos");
    config.diseaseColumnTitle = QStringLiteral("ENFERMEDADES");
    config.compactTabs = true;
    return config;
}

PointSelection::PointSelection(TBases &bases, EarMarkerMap &map, const PointSelectionConfig &config, QWidget *parent)
    : QTabWidget(parent)
    , m_bases(bases)
    , m_tables(bases)
    , m_map(map)
    , m_config(config)
{
    setObjectName(QStringLiteral("TabbedNotebook2"));
    // The order of these calls is the order of the tabs. TabbedNotebook2Click() compares tab
    // numbers with PointsPage and DiseasesPage, so a page moved here must be moved there as well.
    buildPointsPage();
    buildDiseasesPage();
    buildZonesPage();
    buildSystemsPage();
    buildTypesPage();
    // Once every control the filter tells apart exists.
    for (QObject *watched : std::initializer_list<QObject *>{DBGrid1, DBGrid2, Label13, Label1, Label4})
        watched->installEventFilter(this);
    if (m_config.compactTabs) {
        QFont small = tabBar()->font();
        small.setPointSize(8);
        tabBar()->setFont(small);
        tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 2px; border: 1px solid #a0a0a0;"
                                               " border-bottom: none; background: #e4e4e4; }"
                                               "QTabBar::tab:selected { background: white; }"));
    }
    // tabBarClicked reports mouse presses only, with -1 beside the tabs. A press on the open tab
    // therefore resets its page again, while a page change made by code or keyboard resets
    // nothing; setPageQuietly() relies on that.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int page) {
        if (page >= 0)
            TabbedNotebook2Click(page);
    });
}

void PointSelection::buildPointsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *order = new QGroupBox(QStringLiteral("Indice puntos"), page);
    auto *orderLayout = new QHBoxLayout(order);
    RadioButton1 = new QRadioButton(QStringLiteral("Numero "), order);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Ticking the button in code does not emit clicked, so the catalogue is not reordered while
    // the page is being built.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Nombre"), order);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    orderLayout->addWidget(RadioButton1);
    orderLayout->addWidget(RadioButton2);
    connect(RadioButton1, &QRadioButton::clicked, this, &PointSelection::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &PointSelection::RadioButton2Click);
    layout->addWidget(order);

    DBGrid1 = platform::readOnlyGrid(page, "DBGrid1");
    DBGrid1->verticalHeader()->hide();
    m_pointsModel = new platform::TableModel(m_bases.catalogueSource(), this);
    m_pointsModel->setColumns({{QLatin1String(Field::CatalogueCode), QLatin1String(Field::CatalogueCode)},
                               {QLatin1String(Field::PointName), QLatin1String(Field::PointName)}});
    DBGrid1->setModel(m_pointsModel);
    // The click and key handlers are not told a row: they ask m_tables for the current point. The
    // grid's current row and the table's must therefore move together.
    platform::linkCurrentRow(DBGrid1, m_pointsModel);
    connect(DBGrid1, &QTableView::clicked, this, &PointSelection::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &PointSelection::DBGrid1DblClick);
    layout->addWidget(DBGrid1, 3);

    layout->addWidget(heading(text("LOCALIZACIÓN"), page));
    DBEdit1 = new QLineEdit(page);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    new platform::FieldBinding(m_bases.catalogueSource(), QLatin1String(Field::ZoneText), DBEdit1, DBEdit1);
    layout->addWidget(DBEdit1);

    layout->addWidget(heading(text("APLICACIÓN"), page));
    DBMemo2 = new QPlainTextEdit(page);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    auto *application = new platform::FieldBinding(m_bases.catalogueSource(), QLatin1String(Field::Function), DBMemo2,
                                                   DBMemo2);
    application->setReadOnly(true);
    layout->addWidget(DBMemo2, 2);

    addTab(page, QStringLiteral("Puntos"));
}

void PointSelection::buildDiseasesPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);

    RadioGroup6 = new RadioGroup(QStringLiteral("Indice"), {m_config.diseaseIndexItem, m_config.groupIndexItem}, page);
    RadioGroup6->setObjectName(QStringLiteral("RadioGroup6"));
    connect(RadioGroup6, &RadioGroup::clicked, this, &PointSelection::RadioGroup6Click);
    layout->addWidget(RadioGroup6, 0, 0);

    DBGrid2 = platform::readOnlyGrid(page, "DBGrid2");
    DBGrid2->verticalHeader()->hide();
    m_diseasesModel = new platform::TableModel(m_bases.diseasesSource(), this);
    m_diseasesModel->setColumns({{QLatin1String(Field::DiseaseName), m_config.diseaseColumnTitle}});
    DBGrid2->setModel(m_diseasesModel);
    platform::linkCurrentRow(DBGrid2, m_diseasesModel);
    connect(DBGrid2, &QTableView::clicked, this, &PointSelection::DBGrid2CellClick);
    // A double click runs the same handler again. That does no harm to the reading list, because
    // the handler replaces the codes instead of adding to them.
    connect(DBGrid2, &QTableView::doubleClicked, this, &PointSelection::DBGrid2CellClick);
    layout->addWidget(DBGrid2, 1, 0, 3, 1);

    Label13 = heading(text("Descripción enfermedad"), page, "Label13");
    layout->addWidget(Label13, 0, 1, Qt::AlignBottom);
    // The group list lies over the description.
    auto *shared = new QWidget(page);
    auto *stack = new QStackedLayout(shared);
    // StackAll lets both widgets fill the same area, so RadioGroup6Click() swaps them with show()
    // and hide() and not through the stack's current index.
    stack->setStackingMode(QStackedLayout::StackAll);
    DBMemo1 = new QPlainTextEdit(shared);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    new platform::FieldBinding(m_bases.diseasesSource(), QLatin1String(Field::Description), DBMemo1, DBMemo1);
    ListBox14 = listBox("ListBox14", shared);
    stack->addWidget(DBMemo1);
    stack->addWidget(ListBox14);
    ListBox14->hide();
    onChoice(ListBox14, [this](int row) { ListBox14Click(row); });
    layout->addWidget(shared, 1, 1);

    const QColor navy(0, 0, 128);
    auto *principal = new QHBoxLayout;
    Label1 = heading(QStringLiteral("Puntos principales"), page, "Label1", Qt::red);
    Label5 = new QLabel(page);
    Label5->setObjectName(QStringLiteral("Label5"));
    principal->addWidget(Label1);
    principal->addWidget(Label5);
    principal->addStretch();
    auto *secondary = new QHBoxLayout;
    Label4 = heading(QStringLiteral("Puntos secundarios"), page, "Label4", Qt::blue);
    Label14 = new QLabel(page);
    Label14->setObjectName(QStringLiteral("Label14"));
    secondary->addWidget(Label4);
    secondary->addWidget(Label14);
    secondary->addStretch();
    auto *lists = new QGridLayout;
    lists->addLayout(principal, 0, 0);
    lists->addLayout(secondary, 0, 1);
    ListBox1 = listBox("ListBox1", page, Qt::red);
    ListBox2 = listBox("ListBox2", page, navy);
    lists->addWidget(ListBox1, 1, 0);
    lists->addWidget(ListBox2, 1, 1);
    layout->addLayout(lists, 2, 1, 2, 1);
    // The code lists behind the sorted name lists.
    ListBox12 = listBox("ListBox12", page);
    ListBox13 = listBox("ListBox13", page);
    // ListBox15 holds the group numbers row for row with the names in ListBox14. ListBox12 and
    // ListBox13 are filled apart from the sorted name lists, so a row there need not belong to the
    // name in the same row.
    ListBox15 = listBox("ListBox15", page);
    for (QListWidget *hidden : {ListBox12, ListBox13, ListBox15})
        hidden->hide();
    layout->setRowStretch(1, 2);
    layout->setRowStretch(2, 3);

    addTab(page, QStringLiteral("Enfermedades"));
}

void PointSelection::buildZonesPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    layout->addWidget(heading(text("Región anatómica"), page), 0, 0);
    ListBox4 = listBox("ListBox4", page);
    // The rows stand in the order of zoneChoices(), which lets ListBox4Click() use a row as the
    // index of its key.
    for (const PointChoice &zone : zoneChoices())
        ListBox4->addItem(zone.caption);
    onChoice(ListBox4, [this](int row) { ListBox4Click(row); });
    layout->addWidget(ListBox4, 1, 0);
    layout->addWidget(heading(QStringLiteral("Puntos"), page), 0, 1);
    ListBox9 = listBox("ListBox9", page);
    layout->addWidget(ListBox9, 1, 1);
    addTab(page, QStringLiteral("Zonas"));
}

void PointSelection::buildSystemsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    const QList<SystemChoice> systems = systemChoices();
    QStringList captions;
    for (const SystemChoice &system : systems)
        captions << system.caption;
    RadioGroup4 = new RadioGroup(QString(), captions, page);
    RadioGroup4->setObjectName(QStringLiteral("RadioGroup4"));
    connect(RadioGroup4, &RadioGroup::clicked, this, &PointSelection::RadioGroup4Click);
    layout->addWidget(RadioGroup4, 0, 0, 1, 2);

    Label9 = heading(QString(), page, "Label9");
    layout->addWidget(Label9, 1, 0);
    auto *subLists = new QWidget(page);
    auto *stack = new QStackedLayout(subLists);
    stack->setStackingMode(QStackedLayout::StackAll);
    // Starts at 1 because system 0 has no list of its own: RadioGroup4Click() shows its points at
    // once. System 1 becomes ListBox5 in m_subLists[0], system 4 becomes ListBox8 in
    // m_subLists[3], so m_subLists needs one place fewer than there are systems.
    for (int system = 1; system < systems.size(); ++system) {
        QListWidget *list = listBox(QStringLiteral("ListBox%1").arg(4 + system).toLatin1().constData(), subLists);
        for (const PointChoice &item : systems.at(system).items)
            list->addItem(item.caption);
        onChoice(list, [this, system](int row) { subSystemClick(system, row); });
        stack->addWidget(list);
        // Hidden after it is added, since a stacked layout makes the first widget it receives
        // current and shows it.
        list->hide();
        m_subLists[system - 1] = list;
    }
    layout->addWidget(subLists, 2, 0);
    layout->addWidget(heading(QStringLiteral("Puntos"), page), 1, 1);
    ListBox10 = listBox("ListBox10", page);
    layout->addWidget(ListBox10, 2, 1);
    addTab(page, QStringLiteral("Sistemas"));
}

void PointSelection::buildTypesPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    QStringList captions;
    for (const PointChoice &type : typeChoices())
        captions << type.caption;
    RadioGroup5 = new RadioGroup(QStringLiteral("TIPOS DE PUNTOS"), captions, page);
    RadioGroup5->setObjectName(QStringLiteral("RadioGroup5"));
    connect(RadioGroup5, &RadioGroup::clicked, this, &PointSelection::RadioGroup5Click);
    layout->addWidget(RadioGroup5);
    auto *names = new QVBoxLayout;
    names->addWidget(heading(QStringLiteral("Puntos"), page));
    ListBox11 = listBox("ListBox11", page);
    names->addWidget(ListBox11);
    layout->addLayout(names);
    addTab(page, QStringLiteral("Tipos"));
}

// Only stores the choice of ears. Marks already on the map stay as they are until a handler next
// calls showCode().
void PointSelection::setMarkedEars(bool right, bool left)
{
    m_markRight = right;
    m_markLeft = left;
}

// Turns the page without the clearing and table changes of TabbedNotebook2Click(). A page number
// out of range is ignored.
void PointSelection::setPageQuietly(int page)
{
    if (page >= 0 && page < count())
        setCurrentIndex(page);
}

int PointSelection::catalogueCount() const
{
    return m_tables.pointCount();
}

int PointSelection::diseaseCount() const
{
    return m_tables.diseaseCount();
}

// Needs a current point, so the handlers test hasPoint() first. The old marks go before the new
// one is set, as showCode() only adds to the map.
void PointSelection::showCurrentPoint()
{
    const PointEntry point = m_tables.currentPoint();
    m_map.setTitle(QStringLiteral("PUNTO: ") + point.name);
    m_map.hideAll();
    showCode(point.code);
}

void PointSelection::showCode(const QString &code)
{
    m_map.showPoint(code, m_markRight, m_markLeft);
}

// The code is added and nothing is cleared, so clicking three points in turn leaves their three
// codes in the order of the clicks. An empty catalogue leaves map, list and context untouched.
void PointSelection::DBGrid1CellClick()
{
    if (!m_tables.hasPoint())
        return;
    showCurrentPoint();
    setReadingCodes({m_tables.currentPoint().code}, true);
    setContext(SelectionContext::single());
}

// The map is not redrawn here, because the click that begins a double click has already marked the
// point.
void PointSelection::DBGrid1DblClick()
{
    if (!m_tables.hasPoint())
        return;
    setReadingCodes({m_tables.currentPoint().code}, true);
    setContext(SelectionContext::single());
}

// Called on release, when the key has already moved the current row. Arrow keys thus browse the
// points on the map, and only Return or Enter also adds the code to the reading list.
void PointSelection::DBGrid1KeyUp(int key)
{
    if (!m_tables.hasPoint())
        return;
    setContext(SelectionContext::single());
    showCurrentPoint();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        setReadingCodes({m_tables.currentPoint().code}, true);
}

void PointSelection::RadioButton1Click()
{
    showError(m_tables.orderPoints(SelectionTables::PointOrder::ByCode));
}

void PointSelection::RadioButton2Click()
{
    showError(m_tables.orderPoints(SelectionTables::PointOrder::ByName));
}

// The order matters: Button4Click() marks points without clearing the map, so hideAll() comes
// first, and it fills m_diseasePoints, from which the codes are then taken. A disease with 5
// principal and 8 secondary points replaces the reading list with 13 codes, the principal ones
// first.
void PointSelection::DBGrid2CellClick()
{
    if (!m_tables.hasDisease())
        return;
    m_map.setTitle(QStringLiteral("PUNTOS: ") + m_tables.currentDiseaseName());
    m_map.hideAll();
    Button4Click();
    setReadingCodes(codesOf(m_diseasePoints.principal) + codesOf(m_diseasePoints.secondary), false);
    setContext(SelectionContext::disease(m_tables.currentDiseaseNumber()));
}

// Loads the current disease's points into m_diseasePoints, which Label1Click() and Label4Click()
// use later without reading the table again. Both kinds are marked on the map; the two labels show
// how many names each list holds.
void PointSelection::Button4Click()
{
    for (QListWidget *list : {ListBox1, ListBox2, ListBox12, ListBox13})
        list->clear();
    m_diseasePoints = m_tables.currentDiseasePoints();
    for (const QList<PointEntry> *points : {&m_diseasePoints.principal, &m_diseasePoints.secondary}) {
        for (const PointEntry &point : *points)
            showCode(point.code);
    }
    ListBox12->addItems(codesOf(m_diseasePoints.principal));
    ListBox1->addItems(sortedNames(m_diseasePoints.principal));
    ListBox13->addItems(codesOf(m_diseasePoints.secondary));
    ListBox2->addItems(sortedNames(m_diseasePoints.secondary));
    Label5->setText(QString::number(ListBox1->count()));
    Label14->setText(QString::number(ListBox2->count()));
}

// Replaces the reading list with the principal points of the disease loaded last.
void PointSelection::Label1Click()
{
    setReadingCodes(codesOf(m_diseasePoints.principal), false);
}

// Adds to the list where Label1Click() replaces it, so clicking Label1 and then Label4 leaves the
// principal codes followed by the secondary ones.
void PointSelection::Label4Click()
{
    setReadingCodes(codesOf(m_diseasePoints.secondary), true);
}

// Item 0 lists the diseases by name beside their description; the other item puts the groups in
// the description's place. Either way the point lists and the reading list are emptied, since no
// disease has been chosen under the new index.
void PointSelection::RadioGroup6Click(int item)
{
    ListBox1->clear();
    ListBox2->clear();
    setReadingCodes({}, false);
    if (item == 0) {
        showError(m_tables.listDiseasesByName());
        ListBox14->hide();
        DBMemo1->show();
        Label13->setText(text("Descripción enfermedad"));
        return;
    }
    ListBox14->clear();
    ListBox15->clear();
    QList<DiseaseGroup> groups;
    showError(m_tables.listDiseaseGroups(&groups));
    // Name and number are added in the same pass, which keeps the rows of ListBox14 and ListBox15
    // in step. If reading the groups failed, whatever was collected is still listed.
    for (const DiseaseGroup &group : groups) {
        ListBox14->addItem(group.name);
        ListBox15->addItem(QString::number(group.number));
    }
    DBMemo1->hide();
    ListBox14->show();
    Label13->setText(QStringLiteral("Grupo de enfermedad"));
    if (!groups.isEmpty()) {
        // Setting the row in code is not taken as a choice while the list lacks the focus, so the
        // handler is called directly to fill the grid with the first group.
        ListBox14->setCurrentRow(0);
        ListBox14Click(0);
    }
}

void PointSelection::setDiseaseIndex(int item)
{
    RadioGroup6->setItemIndex(item);
}

// The row picked among the names finds the group number in the hidden ListBox15. The count is sent
// before an error is shown, so it is up to date while the message box is open.
void PointSelection::ListBox14Click(int row)
{
    if (row < 0 || row >= ListBox15->count())
        return;
    ListBox15->setCurrentRow(row);
    bool ok = false;
    const int number = ListBox15->item(row)->text().toInt(&ok);
    if (!ok)
        return; // the grid keeps its rows
    int rows = 0;
    const RecordResult shown = m_tables.showDiseaseGroup(number, &rows);
    showCount(rows);
    showError(shown);
}

void PointSelection::ListBox4Click(int row)
{
    const QList<PointChoice> zones = zoneChoices();
    if (row < 0 || row >= zones.size())
        return;
    // Rows count from 0 but the context counts zones from 1: row 2 takes the key of the third zone
    // and is recorded as zone 3.
    chooseRange(SelectionContext::zone(row + 1), IndexName::CatalogueByZone, zones.at(row).key, ListBox9);
}

// Choosing a system empties the map, the names and the reading list at once, because for every
// item but the first no points are read until the user picks a row in the system's own list.
void PointSelection::RadioGroup4Click(int item)
{
    const QList<SystemChoice> systems = systemChoices();
    if (item < 0 || item >= systems.size())
        return;
    m_map.hideAll();
    Label9->clear();
    ListBox10->clear();
    setReadingCodes({}, false);
    for (QListWidget *list : m_subLists)
        list->hide();
    // The first system has a single key and no sub-list, so its points are shown straight away,
    // with 0 as the sub-item in the context.
    if (item == 0) {
        chooseRange(SelectionContext::system(1, 0), IndexName::CatalogueBySystem, systems.first().items.first().key,
                    ListBox10);
        return;
    }
    Label9->setText(systems.at(item).heading);
    // Item 3 shows m_subLists[2], since the lists start with system 1.
    m_subLists[item - 1]->show();
}

// Both numbers go into the context counted from 1: system 2 with row 4 is recorded as system 3,
// item 5, while the key is still looked up with 2 and 4.
void PointSelection::subSystemClick(int system, int row)
{
    const QList<SystemChoice> systems = systemChoices();
    if (system < 1 || system >= systems.size() || row < 0 || row >= systems.at(system).items.size())
        return;
    chooseRange(SelectionContext::system(system + 1, row + 1), IndexName::CatalogueBySystem,
                systems.at(system).items.at(row).key, ListBox10);
}

void PointSelection::RadioGroup5Click(int item)
{
    const QList<PointChoice> types = typeChoices();
    if (item < 0 || item >= types.size())
        return;
    chooseRange(SelectionContext::family(item + 1), IndexName::CatalogueByFamily, types.at(item).key, ListBox11);
}

// Gives the page a clean start: names, marks, title and count are emptied before the tables
// change. The reading list and the context are left alone, so codes already collected survive a
// change of tab.
void PointSelection::TabbedNotebook2Click(int page)
{
    for (QListWidget *list : {ListBox1, ListBox2, ListBox9, ListBox10, ListBox11})
        list->clear();
    m_map.hideAll();
    m_map.setTitle(QString());
    emit countChanged(QString());
    const SelectionTables::Page shown = page == PointsPage     ? SelectionTables::Page::Points
                                        : page == DiseasesPage ? SelectionTables::Page::Diseases
                                                               : SelectionTables::Page::Other;
    // -1 means that showPage() reported no count, and the count then stays blank. A reported 0 is
    // a real result and is shown as "0".
    int rows = -1;
    const RecordResult changed = m_tables.showPage(shown, m_config.pageChangeCancelsRange, &rows);
    if (rows >= 0)
        showCount(rows);
    showError(changed);
}

// Unlike the click handlers, this returns the result without a message box, leaving the caller to
// deal with a failure.
RecordResult PointSelection::showFromStart()
{
    int rows = -1;
    const RecordResult shown = m_tables.showFromStart(&rows);
    if (rows >= 0)
        showCount(rows);
    return shown;
}

// Index 3 is the list built for system 4. The heading is emptied whether or not that list is
// hidden.
void PointSelection::clearSystemHeading(FunctionalList functional)
{
    Label9->clear();
    if (functional == FunctionalList::Hide)
        m_subLists[3]->hide(); // ListBox8
}

// The common path of zones, systems and types. Everything from the last choice is cleared before
// the walk, so an error message never stands beside old results. Points collected before a failure
// are still marked and listed. With 12 points found, the count reads "12" and the map, the name
// list and the reading list each receive those 12 in the order of the walk.
void PointSelection::chooseRange(const SelectionContext &context, const char *indexTag, const QString &key,
                                 QListWidget *names)
{
    m_map.hideAll();
    names->clear();
    setReadingCodes({}, false);
    setContext(context);
    QList<PointEntry> points;
    const RecordResult walked = m_tables.walkPoints(QLatin1String(indexTag), key, &points);
    showCount(int(points.size()));
    showError(walked);
    for (const PointEntry &point : points) {
        showCode(point.code);
        names->addItem(point.name);
    }
    // Appending is enough here, as the list was emptied before the walk.
    setReadingCodes(codesOf(points), true);
}

// Does nothing unless the configuration asks for a reading list and one has been set, so the
// handlers can call it without checking. With append off and no codes it simply empties the list.
void PointSelection::setReadingCodes(const QStringList &codes, bool append)
{
    if (!m_config.readingList || !m_readingList)
        return;
    if (!append)
        m_readingList->clear();
    m_readingList->addItems(codes);
}

// Without a reading list m_context keeps its earlier value.
void PointSelection::setContext(const SelectionContext &context)
{
    if (m_config.readingList)
        m_context = context;
}

// Sends the number as text because the same signal carries an empty string when there is no count
// to show.
void PointSelection::showCount(int rows)
{
    emit countChanged(QString::number(rows));
}

void PointSelection::showError(const RecordResult &result)
{
    if (!result)
        platform::Messages::error(result.error, this);
}

// Supplies the key releases of the two grids and the clicks on the labels, which QLabel has no
// signal for. Every event still goes on to the base class, so the widgets behave as usual.
bool PointSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A key held down sends repeated releases marked as auto-repeat. Skipping them means the
        // map and the lists are rebuilt once, when the key is let go, and not for each row passed.
        if (!key->isAutoRepeat()) {
            if (watched == DBGrid1)
                DBGrid1KeyUp(key->key());
            else if (watched == DBGrid2)
                DBGrid2CellClick();
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label1 || watched == Label13)
            Label1Click();
        else if (watched == Label4)
            Label4Click();
    }
    return QTabWidget::eventFilter(watched, event);
}

} // namespace nivo
