/*
 * Shows a client's stored readings as line and bar charts, two readings at a time. Choosing a
 * client fills the reading list; a double-click there loads the reading into one of two table
 * slots, and models bound once to those slots feed both charts. Slot n belongs to series n - 1,
 * and m_slotReading keeps the number of the reading in each slot, 0 for none. bindData() must run
 * before a client is chosen, which FormShow() sees to. FormClose() closes the tables but keeps the
 * slot numbers, so the next showing can reopen them.
 */
#include "nivo/Tconsulta.h"

#include "nivo/ConsultationHost.h"
#include "nivo/NivoTables.h"
#include "nivo/ReadingLabel.h"
#include "nivo/TBases.h"

#include "platform/chart/Chart.h"
#include "platform/forms/NamedButton.h"
#include "platform/launcher/Clipboard.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"
#include "platform/tablebinding/ReadOnlyGrid.h"
#include "shared/ChartSettingsPanel.h"
#include "shared/ConsultationPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

namespace nivo {

namespace {

const QString kCaption = QStringLiteral("Consulta de lecturas");
const QString kChooseReading = QStringLiteral("Elegir Nombre Consultante y Lectura");
const QString kLineTitle = QStringLiteral("GRAFICA NIVO-TEST");
constexpr int ReadingRole = Qt::UserRole;
constexpr int DateRole = Qt::UserRole + 1;

} // namespace

Tconsulta::Tconsulta(ConsultationHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("consulta"));
    setWindowTitle(kCaption);
    setAutoFillBackground(true);
    resize(1180, 760);
    createControls();
    // A dialog emits finished when it is accepted, rejected or closed while visible, so the
    // settings are saved and the tables closed on each of these ways out.
    connect(this, &QDialog::finished, this, &Tconsulta::FormClose);
}

Tconsulta::~Tconsulta() = default;

void Tconsulta::createControls()
{
    auto *layout = new QGridLayout(this);

    // Left column: clients, the chosen name, readings and photo.
    auto *left = new QVBoxLayout;
    DBGrid1 = platform::readOnlyGrid(this, "DBGrid1");
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::clicked, this, &Tconsulta::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tconsulta::DBGrid1CellClick);
    left->addWidget(DBGrid1, 3);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(red);
    left->addWidget(Label2);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tconsulta::ListBox1DblClick);
    connect(shared::addPopupItem(ListBox1, "Borrarlectura1", QStringLiteral("Borrar lectura seleccionada")),
            &QAction::triggered, this, &Tconsulta::Borrarlectura1Click);
    left->addWidget(ListBox1, 2);

    m_photo = new shared::ConsultationPhoto("Panel1", "AmpliarFoto1", this);
    connect(m_photo, &shared::ConsultationPhoto::enlargeRequested, this, &Tconsulta::AmpliarFoto1Click);
    left->addWidget(m_photo);
    layout->addLayout(left, 0, 0, 3, 1);
    layout->setColumnMinimumWidth(0, 300);

    // Charts, with the values panel beside them.
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    createChart(Lineas);
    createChart(Barras);
    layout->addWidget(Notebook1, 0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);

    Panel3 = new QGroupBox(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *values = new QGridLayout(Panel3);
    // Puts the caption in `row` and the list in the row below it, so the calls with 0 and 2 fill
    // rows 0 to 3 and the buttons can take row 4.
    auto valueList = [this, values](const char *name, const QString &caption, int row) {
        values->addWidget(new QLabel(caption, Panel3), row, 0, 1, 2);
        auto *list = new QListWidget(Panel3);
        list->setObjectName(QString::fromLatin1(name));
        values->addWidget(list, row + 1, 0, 1, 2);
        return list;
    };
    ListBox2 = valueList("ListBox2", QStringLiteral("PABELLON AURICULAR DERECHO"), 0);
    ListBox3 = valueList("ListBox3", QStringLiteral("PABELLON AURICULAR IZQUIERDO"), 2);
    auto button = [this](QWidget *parent, const char *name, const QString &caption, void (Tconsulta::*handler)()) {
        QPushButton *b = platform::namedButton(name, caption, parent);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    values->addWidget(button(Panel3, "Button5", QStringLiteral("Mostrar pabellón auricular"), &Tconsulta::Button5Click),
                      4, 0);
    values->addWidget(button(Panel3, "Ocultar", QStringLiteral("Ocultar"), &Tconsulta::OcultarClick), 4, 1);
    Panel3->setMaximumWidth(340);
    Panel3->hide();
    layout->addWidget(Panel3, 0, 2);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(Label3, 1, 1);

    // View and command controls under the charts.
    auto *controls = new QGridLayout;
    m_viewChoice = shared::addViewChoice(this, [this](bool bars) { bars ? RadioButton4Click() : RadioButton3Click(); });
    m_chartPanel = new shared::ChartSettingsPanel(this, shared::consultationChartOptions(NivoSettings::consultationChartSection()));
    m_chartPanel->setCharts({m_charts[Lineas], m_charts[Barras]});
    CheckBox1 = new QCheckBox(QStringLiteral("Etiquetas"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->hide();
    connect(CheckBox1, &QCheckBox::toggled, this, &Tconsulta::CheckBox1Click);
    m_chartPanel->placeUnderBox(CheckBox1);

    controls->addWidget(m_viewChoice.lines, 0, 0);
    controls->addWidget(m_viewChoice.bars, 1, 0);
    controls->addWidget(m_chartPanel, 0, 1, 2, 3);
    controls->addWidget(button(this, "Button2", QStringLiteral("Zomm +"), &Tconsulta::Button2Click), 0, 4);
    controls->addWidget(button(this, "Button3", QStringLiteral("Zomm -"), &Tconsulta::Button3Click), 1, 4);
    controls->addWidget(button(this, "Valores", QStringLiteral("Valores"), &Tconsulta::ValoresClick), 0, 5);
    controls->addWidget(button(this, "Button1", QStringLiteral("Cancelar"), &Tconsulta::Button1Click), 1, 5);
    controls->setColumnStretch(2, 1);
    layout->addLayout(controls, 2, 1, 1, 2);
}

void Tconsulta::createChart(Page page)
{
    const bool bars = page == Barras;
    auto *chart = new platform::Chart(Notebook1);
    chart->setObjectName(bars ? QStringLiteral("DBChart4") : QStringLiteral("DBChart2"));
    chart->setTitle(bars ? QStringLiteral("GrRAFICA NIVO-TEST") : kLineTitle);
    chart->setLegendVisible(true);
    chart->setAxisRange(0, 100);
    chart->setLabelsRotated(true);
    chart->setGradientVisible(true);

    using Kind = platform::ChartSeries::Kind;
    // The order matters: bindData() feeds the first series from slot 1 and the second from slot 2,
    // and showHoveredPoint() takes series 0 for slot 1.
    const struct
    {
        const char *title;
        QColor color;
    } series[] = {{"Valor 1", Qt::red}, {"Valor 2", Qt::blue}};
    for (const auto &s : series) {
        platform::ChartSeries *added = chart->addSeries(bars ? Kind::Bar : Kind::Line, QString::fromLatin1(s.title), s.color);
        added->setMarksVisible(false);
        if (bars) {
            added->setGradientBars(true);
        } else {
            added->setLineWidth(2);
            added->setPointMark(platform::ChartSeries::PointMark::Star);
        }
    }
    connect(chart, &platform::Chart::hoveredPointChanged, this, &Tconsulta::showHoveredPoint);

    connect(shared::addPopupItem(chart, "Imprimirgrafica1", QStringLiteral("Imprimir grafica")), &QAction::triggered, this,
            &Tconsulta::Imprimirgrafica1Click);
    connect(shared::addPopupItem(chart, "Copiargraficaaportapapeles1", QStringLiteral("Copiar grafica a portapapeles")),
            &QAction::triggered, this, &Tconsulta::Copiargraficaaportapapeles1Click);
    connect(shared::addPopupItem(chart, "ImprimirPantallacompleta1", QStringLiteral("Imprimir Pantalla en Vertical")),
            &QAction::triggered, this, &Tconsulta::ImprimirPantallacompleta1Click);
    connect(shared::addPopupItem(chart, "ImrpimirpantallacompletaHorizontal1",
                         QStringLiteral("Imrpimir pantalla en Horizontal")),
            &QAction::triggered, this, &Tconsulta::ImrpimirpantallacompletaHorizontal1Click);
    connect(shared::addPopupItem(chart, "abri1", QStringLiteral("Abrir Word y pegar pantalla")), &QAction::triggered, this,
            &Tconsulta::abri1Click);

    // The chart is stored and inserted under the same number, because shownChart() uses the
    // stack's current index to look it up in m_charts. Pages have to be created in ascending
    // order, since insertWidget() appends when the index lies past the end.
    m_charts[page] = chart;
    Notebook1->insertWidget(page, chart);
}

platform::Chart *Tconsulta::shownChart() const
{
    return m_charts[Notebook1->currentIndex()];
}

// m_readings doubles as the "done" flag: FormShow() calls this at every showing, and a second pass
// would create and bind the models again. The constructor does not call it, so building the window
// leaves the tables alone.
void Tconsulta::bindData()
{
    if (m_readings)
        return;
    TBases &bases = m_host.bases();
    m_readings = std::make_unique<ConsultationReadings>(bases);

    auto *clients = new platform::TableModel(bases.clientsSource(), this);
    clients->setColumns({{QLatin1String(Field::Name), QStringLiteral("Nombre Consultante")}});
    platform::linkCurrentRow(DBGrid1, clients);

    // One model per slot serves both charts, so loading a slot changes the line and the bar view
    // together; slot 2 goes to series(1) of each. The series get their columns by position, so the
    // order given to setColumns() has to match the 0 and 1 passed to bindModel().
    for (int which : {1, 2}) {
        auto *model = new platform::TableModel(bases.source(bases.slot(which)), this);
        model->setColumns({{QLatin1String(Field::PointCode), QString()}, {QLatin1String(Field::Value), QString()}});
        for (platform::Chart *chart : m_charts)
            chart->series(which - 1)->bindModel(model, 0, 1);
    }
}

QString Tconsulta::settingsPath() const
{
    return m_host.settings().settingsPath();
}

bool Tconsulta::eventFilter(QObject *watched, QEvent *event)
{
    // The release is used because the grid moves its current row on the key press, so by now the
    // new client is current. The event still goes on to the base class.
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease)
        DBGrid1KeyUp();
    return QDialog::eventFilter(watched, event);
}

void Tconsulta::FormShow()
{
    bindData();
    m_chartPanel->load(settingsPath(), {m_charts[Lineas], m_charts[Barras]});
    // The stored view is known only after load(), so the choice between lines and bars is applied
    // after it.
    m_viewChoice.apply(m_chartPanel->settings().Lbar);
    CheckBox1->setVisible(true);

    TBases &bases = m_host.bases();
    platform::Table *clients = bases.clients();
    platform::Table *history = bases.history();
    // Each index is set before its table is opened, and the chain stops at the first failure. An
    // active clients table therefore points to the history table as the source of the error text.
    if (!clients->setIndexName(QLatin1String(IndexName::ClientsByName)) || !clients->open()
        || !history->setIndexName(QLatin1String(IndexName::HistoryByReading)) || !history->open())
        platform::Messages::error(clients->isActive() ? history->errorString() : clients->errorString(), this);
    // Readings loaded before the window was last closed come back.
    for (int which : {1, 2}) {
        if (slotLoaded(which) && !bases.slot(which)->open())
            platform::Messages::error(bases.slot(which)->errorString(), this);
    }
    Label2->clear();
    ListBox1->clear();
    m_photo->showPhotoOf(m_host.folders().clientImageFolder, m_chosenClientCode);
    Label3->clear();
}

void Tconsulta::FormClose()
{
    // Saved ahead of the check below, so the settings are kept even if the tables were never
    // bound. The view is stored as 1 for bars and 0 for lines.
    m_chartPanel->save(settingsPath(), m_viewChoice.barsChosen() ? 1 : 0);
    if (!m_readings)
        return;
    TBases &bases = m_host.bases();
    for (platform::Table *table : {bases.clients(), bases.slot(1), bases.history(), bases.slot(2)})
        table->close();
}

QImage Tconsulta::photo() const
{
    return m_photo->photo();
}

void Tconsulta::setTitles(const QString &lineTitle, const QString &barTitle)
{
    m_charts[Lineas]->setTitle(lineTitle);
    m_charts[Barras]->setTitle(barTitle);
}

// Unlike the closing in FormClose(), this also forgets the reading, so the next FormShow() does
// not bring it back. `which` is 1 or 2, while the array counts from 0.
void Tconsulta::closeSlot(int which)
{
    m_host.bases().slot(which)->close();
    m_slotReading[which - 1] = 0;
}

// Starts over for the client on the current row. What belongs to the former client is cleared
// before the table is checked, so an inactive or empty clients table still leaves empty charts and
// an empty list. With m_loadCount back at 0, the next double-click fills slot 1. m_readings has to
// exist by the time the readings are listed.
void Tconsulta::chooseClient()
{
    setTitles(kLineTitle, kLineTitle);
    m_loadCount = 0;
    m_currentReading = 0;
    m_loadedReadingNumber = 0;
    m_loadedContext = {};
    // The other client's readings leave the charts.
    closeSlot(1);
    closeSlot(2);
    ListBox1->clear();

    platform::Table *clients = m_host.bases().clients();
    if (!clients->isActive() || clients->isEmpty())
        return;
    m_chosenClientCode = clients->asInteger(QLatin1String(Field::Code));
    m_chosenClientName = clients->asString(QLatin1String(Field::Name)).trimmed();
    Label2->setText(m_chosenClientName);
    m_photo->showPhotoOf(m_host.folders().clientImageFolder, m_chosenClientCode);
    for (const ConsultationReading &reading : m_readings->readingsOf(m_chosenClientCode)) {
        auto *item = new QListWidgetItem(reading.lineText());
        // The number is kept whole, never read back from the text.
        item->setData(ReadingRole, reading.number);
        item->setData(DateRole, reading.date);
        ListBox1->addItem(item);
    }
    // Selects the last line, row 3 of 4 readings for example, so that Borrarlectura1Click() has a
    // current item without a further click.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void Tconsulta::DBGrid1CellClick()
{
    chooseClient();
}

void Tconsulta::DBGrid1KeyUp()
{
    chooseClient();
}

// Loads readings into slots 1 and 2 by turns, so that two of them can be compared and a further
// one replaces the older.
void Tconsulta::ListBox1DblClick()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !m_readings)
        return; // no line, no reading to load
    Panel3->hide();
    // The counter rests at 0 or 1 between calls. The first double-click raises it to 1 and takes
    // slot 1; the second raises it to 2, takes slot 2 and sets it back to 0, so the third takes
    // slot 1 again. The turn is used up even when the load fails.
    ++m_loadCount;
    const int which = m_loadCount == 1 ? 1 : 2;
    if (m_loadCount == 2)
        m_loadCount = 0;
    m_currentReading = which;
    m_loadedReadingNumber = item->data(ReadingRole).toInt();
    if (m_loadedReadingNumber <= 0)
        return;

    // Filled locally first, so a failed load leaves m_loadedContext and the chart titles as they
    // were.
    SelectionContext context;
    const RecordResult loaded = m_readings->load(which, m_chosenClientCode, m_loadedReadingNumber, &context);
    // A failure records 0, so the slot no longer counts as holding the reading it had before.
    m_slotReading[which - 1] = loaded ? m_loadedReadingNumber : 0;
    if (!loaded) {
        if (!loaded.error.isEmpty())
            platform::Messages::error(loaded.error, this);
        return;
    }
    m_loadedContext = context;
    // Both charts take the title of the latest load, even while the other slot still shows an
    // earlier reading.
    const QString title = readingTitle(m_loadedContext, *m_host.bases().diseases());
    setTitles(title, title);
}

void Tconsulta::Borrarlectura1Click()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    // Without a current line the number is 0 and the check below returns, so `item` is not null
    // where the question is built.
    const int number = item ? item->data(ReadingRole).toInt() : 0;
    if (number <= 0 || m_chosenClientCode == 0 || !m_readings) {
        platform::Messages::message(kChooseReading, this);
        return;
    }
    // For reading 3 of 5 March 2004 the second part reads "Lectura 3 del 05/03/2004".
    const QString question = QStringLiteral("Borrar lectura seleccionada?\n\nLectura %1 del %2")
                                 .arg(number)
                                 .arg(item->data(DateRole).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    if (!platform::Messages::askYesNo(question, QPoint(150, 250), this))
        return;

    const RecordResult removed = m_readings->remove(m_chosenClientCode, number);
    if (!removed) {
        if (!removed.error.isEmpty())
            platform::Messages::error(removed.error, this);
        return;
    }
    // clear() deletes the items, so `item` must not be used from here on; the rest works with
    // `number`. The list stays empty until a client is chosen again, as chooseClient() is what
    // fills it.
    ListBox1->clear();
    if (m_loadedReadingNumber == number)
        m_loadedReadingNumber = 0;
    // Both slots are checked, because the same reading can be loaded into each. If reading 5 is in
    // slot 2 and is deleted, slot 2 is closed; if that was also the latest slot loaded,
    // m_currentReading drops to 0 and CheckBox1Click() leaves the charts alone.
    for (int which : {1, 2}) {
        if (m_slotReading[which - 1] != number)
            continue;
        closeSlot(which);
        if (m_currentReading == which)
            m_currentReading = 0;
    }
}

void Tconsulta::RadioButton3Click()
{
    Notebook1->setCurrentIndex(Lineas);
}

void Tconsulta::RadioButton4Click()
{
    Notebook1->setCurrentIndex(Barras);
}

void Tconsulta::Button2Click()
{
    // The chart on the hidden page is zoomed as well, so both views stay in step when the user
    // switches.
    for (platform::Chart *chart : m_charts)
        chart->zoomPercent(111);
}

void Tconsulta::Button3Click()
{
    for (platform::Chart *chart : m_charts)
        chart->zoomPercent(85);
}

void Tconsulta::CheckBox1Click()
{
    // 0 stands for no current reading; going on would ask for series -1.
    if (m_currentReading == 0)
        return;
    // Only the series of the latest slot loaded is changed, in both views: with slot 2 current
    // that is series(1), and series(0) keeps its labels as they are.
    for (platform::Chart *chart : m_charts)
        chart->series(m_currentReading - 1)->setMarksVisible(CheckBox1->isChecked());
}

void Tconsulta::Button1Click()
{
    ListBox1->clear();
    // Closing the visible dialog emits finished, which runs FormClose(). The slots keep their
    // reading numbers; only the list is emptied here.
    close();
}

void Tconsulta::ValoresClick()
{
    // The lists come from the first slot; without it there is nothing to list.
    if (!slotLoaded(1) || !m_readings) {
        platform::Messages::message(kChooseReading, this);
        return;
    }
    // addItems() appends, so without clearing, a second press would list the values twice.
    ListBox2->clear();
    ListBox3->clear();
    // "D" fills the list under DERECHO and "E" the one under IZQUIERDO. An error on either side
    // returns before the panel is shown.
    for (auto [side, list] : {std::pair{QStringLiteral("D"), ListBox2}, std::pair{QStringLiteral("E"), ListBox3}}) {
        QStringList lines;
        const RecordResult listed = m_readings->sideValues(side, &lines);
        if (!listed) {
            platform::Messages::error(listed.error, this);
            return;
        }
        list->addItems(lines);
    }
    Panel3->show();
}

void Tconsulta::OcultarClick()
{
    Panel3->hide();
}

void Tconsulta::Button5Click()
{
    // m_readings needs no check of its own here: a slot gets a reading number only after
    // m_readings->load() has succeeded.
    if (!slotLoaded(1)) {
        platform::Messages::message(kChooseReading, this);
        return;
    }
    m_host.showOnAtlas(m_readings->slotRows(1));
}

void Tconsulta::showHoveredPoint(int series, int point)
{
    const platform::Table *slot1 = m_readings ? m_host.bases().slot(1) : nullptr;
    // The point index serves as the row number in slot 1, so a name is looked up only for series
    // 0, a point of 0 or more and an open table. Anything else, such as a point of the second
    // reading, blanks the label. Before bindData() has run, the slot is not even requested.
    const bool onSlot1 = slot1 && series == 0 && point >= 0 && slot1->isActive();
    Label3->setText(onSlot1 ? slot1->valueAt(point, slot1->fieldIndex(QLatin1String(Field::PointName)))
                                  .toString()
                                  .trimmed()
                            : QString());
}

void Tconsulta::AmpliarFoto1Click()
{
    m_host.showZoom();
}

void Tconsulta::Imprimirgrafica1Click()
{
    if (!platform::Messages::askYesNo(QStringLiteral("Desea Imprimir?"), std::nullopt, this))
        return;
    // Created after the question, so it covers the printing and not the time the user takes to
    // answer.
    const shared::WaitCursor wait;
    // Rendered directly: printing leaves the user's clipboard alone.
    shared::printChartReport(kCaption, *shownChart(), m_chosenClientName,
                             m_host.folders().programFolder, *m_host.bases().practice(), this);
}

void Tconsulta::Copiargraficaaportapapeles1Click()
{
    const shared::WaitCursor wait;
    // Takes the chart of the page on show and renders it at its current size, so the copied
    // picture grows and shrinks with the window.
    platform::Chart *chart = shownChart();
    platform::copyImageToClipboard(chart->renderImage(chart->size()));
}

void Tconsulta::ImprimirPantallacompleta1Click()
{
    shared::printWindowPicture(this, DBGrid1, kCaption, QPageLayout::Portrait, true);
}

void Tconsulta::ImrpimirpantallacompletaHorizontal1Click()
{
    shared::printWindowPicture(this, DBGrid1, kCaption, QPageLayout::Landscape, true);
}

void Tconsulta::abri1Click()
{
    // The copy comes first, so the picture of the window is already on the clipboard when the word
    // processor starts. If the start fails, the error is shown and the clipboard keeps the
    // picture.
    platform::copyWidgetToClipboard(this);
    const QString error = platform::Launcher::startWordProcessor(QString());
    if (!error.isEmpty())
        platform::Messages::error(error, this);
}

} // namespace nivo
