/*
 * Lets the user pick a client, load stored readings of that client into two slots in turn, and
 * compare them in four charts stacked in one notebook. Choosing a row in the client grid empties
 * both slots and fills the reading list; a double click in that list loads a reading into the slot
 * whose turn it is. The constructor builds the controls, while the models are bound at the first
 * FormShow. The line or bar choice and m_normalCharts together decide which notebook page shows.
 * Closing the window saves the chart settings and closes the tables but keeps the slot numbers, so
 * the next FormShow can reopen them.
 */
#include "kolvar/Tconsulta5.h"

#include "kolvar/ConsultationHost.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "platform/chart/Chart.h"
#include "platform/formats/Formats.h"
#include "platform/forms/NamedButton.h"
#include "platform/launcher/Clipboard.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "shared/ChartSettingsPanel.h"
#include "shared/ConsultationControls.h"
#include "shared/ConsultationPrint.h"
#include "shared/TZm1.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

namespace kolvar {

namespace {

const QString kChooseReading = QStringLiteral("Elegir Nombre Consultante y Lectura");
const QString kTitle = QStringLiteral("Consulta datos");
// Heights of the client grid in pixels; setGridTall switches between the two.
constexpr int kTallGrid = 145;
constexpr int kShortGrid = 40;
// Data kept on each ListBox1 item besides its text: the reading number as an integer, and the date
// already formatted for the delete question.
constexpr int ReadingRole = Qt::UserRole;
constexpr int DateRole = Qt::UserRole + 1;

// Columns of the chart models: label and the three charted values.
enum ChartColumn { LabelColumn, VmColumn, ValueColumn, PeuColumn };

// Makes a grid for picking rows: cells cannot be edited, a click takes the whole row, and one row
// at a time is selected. The parent owns the grid; the caller still has to place it in a layout.
QTableView *readOnlyGrid(const char *name, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

// The three references are kept, so the objects behind them must outlive the form. Both stores
// work on the same bases. No model is attached here; that waits for bindData.
Tconsulta5::Tconsulta5(TBases &bases, KolvarSettings &settings, ConsultationHost &host, QWidget *parent)
    : Form(parent)
    , m_bases(bases)
    , m_settings(settings)
    , m_host(host)
    , m_clients(bases)
    , m_history(bases)
{
    setObjectName(QStringLiteral("consulta5"));
    setWindowTitle(kTitle);
    setAutoFillBackground(true);
    resize(1180, 760);
    createControls();
    // A QDialog also emits finished when it is closed from its title bar, so FormClose runs for
    // that as well as for "Cancelar".
    connect(this, &QDialog::finished, this, &Tconsulta5::FormClose);
}

void Tconsulta5::createControls()
{
    auto *layout = new QGridLayout(this);

    // Left column: search, clients, readings, photo and the two value grids.
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Buscar por nombre:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    connect(Edit1, &QLineEdit::returnPressed, this, &Tconsulta5::Edit1KeyPress);
    left->addWidget(Edit1);

    DBGrid1 = readOnlyGrid("DBGrid1", this);
    // The short grid shows its title "Nombre Consultante" and one client.
    const int lineHeight = DBGrid1->fontMetrics().height() + 4;
    DBGrid1->horizontalHeader()->setFixedHeight(lineHeight);
    DBGrid1->verticalHeader()->setDefaultSectionSize(lineHeight);
    DBGrid1->setFixedHeight(kShortGrid);
    // Lets eventFilter see keys released in the grid. By then the key press has already moved the
    // current row, so the choice is made for the new row.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::clicked, this, &Tconsulta5::DBGrid1CellClick);
    // A double click also emits clicked, so the client is chosen more than once. chooseClient
    // clears the list before filling it, so the entries do not double.
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tconsulta5::DBGrid1CellClick);
    connect(shared::addPopupItem(DBGrid1, "Vertodo1", QStringLiteral("Ver todo")), &QAction::triggered, this,
            &Tconsulta5::Vertodo1Click);
    connect(shared::addPopupItem(DBGrid1, "Veruno1", QStringLiteral("Ver uno")), &QAction::triggered, this,
            &Tconsulta5::Veruno1Click);
    left->addWidget(DBGrid1);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    left->addWidget(Label1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tconsulta5::ListBox1DblClick);
    connect(shared::addPopupItem(ListBox1, "Borrarlecturaseleccionada1", QStringLiteral("Borrar lectura seleccionada")),
            &QAction::triggered, this, &Tconsulta5::Borrarlecturaseleccionada1Click);
    left->addWidget(ListBox1, 2);

    m_photo = new shared::ConsultationPhoto("Panel1", "VerFotoAmpliada1", this);
    connect(m_photo, &shared::ConsultationPhoto::enlargeRequested, this, &Tconsulta5::VerFotoAmpliada1Click);
    left->addWidget(m_photo);

    auto *grids = new QHBoxLayout;
    DBGrid2 = readOnlyGrid("DBGrid2", this);
    DBGrid3 = readOnlyGrid("DBGrid3", this);
    grids->addWidget(DBGrid2);
    grids->addWidget(DBGrid3);
    left->addLayout(grids, 3);
    // Spans both rows, so the charts in row 0 and the controls in row 1 share the right-hand
    // column, and the row stretch below gives spare height to the charts.
    layout->addLayout(left, 0, 0, 2, 1);
    layout->setColumnMinimumWidth(0, 280);

    // Charts.
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    // Keep the pages in ascending order. insertWidget appends when the index is beyond the current
    // count, so creating Lineas before BarraP would leave them swapped and the Page values would
    // no longer name the right page.
    createChart(LineaP, false);
    createChart(BarraP, true);
    createChart(Lineas, false);
    createChart(Barras, true);
    layout->addWidget(Notebook1, 0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);

    // View and command controls under the charts.
    auto *controls = new QGridLayout;
    // The callback receives true for bars and false for lines.
    m_viewChoice = shared::addViewChoice(this, [this](bool bars) { bars ? RadioButton4Click() : RadioButton3Click(); });
    m_chartPanel = new shared::ChartSettingsPanel(this, shared::consultationChartOptions(QStringLiteral("Graf6")));
    // Needs the four createChart calls above; before them charts() would return null pointers.
    m_chartPanel->setCharts(charts());
    CheckBox1 = new QCheckBox(QStringLiteral("Etiquetas"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::toggled, this, &Tconsulta5::CheckBox1Click);

    auto button = [this](const char *name, const QString &caption, void (Tconsulta5::*handler)()) {
        QPushButton *b = platform::namedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    // Kept in a field because its caption changes with the chart pair; the other buttons are only
    // placed in the layout.
    Button5 = button("Button5", QStringLiteral("Grafica laterales"), &Tconsulta5::Button5Click);

    controls->addWidget(m_viewChoice.lines, 0, 0);
    controls->addWidget(m_viewChoice.bars, 1, 0);
    m_chartPanel->placeUnderBox(CheckBox1);
    controls->addWidget(m_chartPanel, 0, 1, 2, 3);
    controls->addWidget(button("Button2", QStringLiteral("Zomm +"), &Tconsulta5::Button2Click), 0, 4);
    controls->addWidget(button("Button3", QStringLiteral("Zomm -"), &Tconsulta5::Button3Click), 1, 4);
    controls->addWidget(Button5, 0, 5);
    controls->addWidget(button("Button4", QStringLiteral("5 elementos"), &Tconsulta5::Button4Click), 1, 5);
    controls->addWidget(button("Button1", QStringLiteral("Cancelar"), &Tconsulta5::Button1Click), 1, 6);
    controls->setColumnStretch(2, 1);
    layout->addLayout(controls, 1, 1);
}

// Builds one notebook page. The order in which the series are added matters, because bindData and
// CheckBox1Click address them by index: 0 is vm1, 1 is "Valor 1", 2 its average, 3 is vm2, 4 is
// "Valor 2" and 5 its average. Inserting a series in the middle means changing those numbers too.
void Tconsulta5::createChart(Page page, bool bars)
{
    // Indexed by Page, not by the number in the name: BarraP (1) is DBChart3 and Lineas (2) is
    // DBChart2.
    static const char *const names[] = {"DBChart1", "DBChart3", "DBChart2", "DBChart4"};
    auto *chart = new platform::Chart(Notebook1);
    chart->setObjectName(QString::fromLatin1(names[page]));
    chart->setTitle(QStringLiteral("GRAFICA RYODORAKU"));
    chart->setLegendVisible(true);
    chart->setAxisRange(0, 160);
    chart->setLabelsRotated(true);

    using Kind = platform::ChartSeries::Kind;
    const Kind valueKind = bars ? Kind::Bar : Kind::Line;
    auto value = [&](const QString &title, const QColor &color) {
        platform::ChartSeries *series = chart->addSeries(valueKind, title, color);
        series->setPointMark(platform::ChartSeries::PointMark::Star);
        series->setGradientBars(bars);
        return series;
    };
    // Both vm series stay lines on the bar pages; only the two value series follow valueKind.
    chart->addSeries(Kind::Line, QStringLiteral("vm1"), Qt::green);
    platform::ChartSeries *value1 = value(QStringLiteral("Valor 1"), Qt::red);
    chart->addAverageSeries(QStringLiteral("Media Total"), value1, Qt::darkRed)->setMarksVisible(true);
    chart->addSeries(Kind::Line, bars ? QStringLiteral("vm2") : QStringLiteral("Vm2"), Qt::green);
    platform::ChartSeries *value2 = value(QStringLiteral("Valor 2"), Qt::blue);
    chart->addAverageSeries(QStringLiteral("Media Total"), value2, Qt::darkBlue)->setMarksVisible(true);

    connect(shared::addPopupItem(chart, "Imprimirgrafica1", QStringLiteral("Imprimir grafica")), &QAction::triggered, this,
            &Tconsulta5::Imprimirgrafica1Click);
    connect(shared::addPopupItem(chart, "Copiargraficaaportapapeles1", QStringLiteral("Copiar grafica a portapapeles")),
            &QAction::triggered, this, &Tconsulta5::Copiargraficaaportapapeles1Click);
    const struct
    {
        const char *name;
        const char *caption;
        QPageLayout::Orientation orientation;
        bool fitToPage;
    } screenPrints[] = {
        {"Imprimirpantallaproporcional1", "Imprimir pantalla proporcional (Vertical)", QPageLayout::Portrait, false},
        {"ImprimirPantallacompleta1", "Imprimir Pantalla completa (Vertical)", QPageLayout::Portrait, true},
        {"Imprimirpantallaproporcional2", "Imprimir pantalla proporcional (Horizontal)", QPageLayout::Landscape, false},
        {"Imrpimirpantallacompleta1", "Imrpimir pantalla completa (Horizontal)", QPageLayout::Landscape, true},
    };
    for (const auto &item : screenPrints) {
        // The lambda runs long after this function has returned, so it takes copies. A reference
        // to item would point into the local array.
        const auto orientation = item.orientation;
        const bool fitToPage = item.fitToPage;
        connect(shared::addPopupItem(chart, item.name, QString::fromLatin1(item.caption)), &QAction::triggered, this,
                [this, orientation, fitToPage] { printScreen(orientation, fitToPage); });
    }
    connect(shared::addPopupItem(chart, "AbrirWord1", QStringLiteral("Abrir Word")), &QAction::triggered, this,
            &Tconsulta5::AbrirWord1Click);

    // The array index and the notebook index are the same Page value, which is what lets
    // shownChart go from the current page straight to its chart.
    m_charts[page] = chart;
    Notebook1->insertWidget(page, chart);
}

platform::Chart *Tconsulta5::chart(Page page) const
{
    return m_charts[page];
}

platform::Chart *Tconsulta5::shownChart() const
{
    return m_charts[Notebook1->currentIndex()];
}

QList<platform::Chart *> Tconsulta5::charts() const
{
    return {m_charts[0], m_charts[1], m_charts[2], m_charts[3]};
}

// The pair that the zoom buttons, the marks check box and the settings loaded in FormShow act on.
// The lateral charts LineaP and BarraP are left out of all three.
QList<platform::Chart *> Tconsulta5::normalChartList() const
{
    return {m_charts[Lineas], m_charts[Barras]};
}

// FormShow calls this at every showing, but the work is done once: a second pass would create
// another set of sources and models, owned by the form until it is destroyed. FormClose also reads
// m_bound to know whether there is anything to close.
void Tconsulta5::bindData()
{
    if (m_bound)
        return;
    m_bound = true;
    // The lateral tables get data sources made here and owned by the form, whereas the loaded
    // readings use sources that the data module already has.
    m_tpunt3Source = new platform::DataSource(m_bases.lateral1(), this);
    m_tpunt4Source = new platform::DataSource(m_bases.lateral2(), this);

    auto *clients = new platform::TableModel(m_bases.clientsSource(), this);
    clients->setColumns({{QLatin1String(Field::Name), QStringLiteral("Nombre Consultante")}});
    platform::linkCurrentRow(DBGrid1, clients);
    auto grid = [this](QTableView *view, platform::DataSource *source, const QString &title) {
        auto *model = new platform::TableModel(source, this);
        model->setColumns({{QLatin1String(Field::PointName), QStringLiteral("Punto")},
                           {QLatin1String(Field::Value), title}});
        view->setModel(model);
    };
    grid(DBGrid2, m_bases.loaded1Source(), QStringLiteral("Valor 1"));
    grid(DBGrid3, m_bases.loaded2Source(), QStringLiteral("Valor 2"));

    auto chartModel = [this](platform::DataSource *source) {
        auto *model = new platform::TableModel(source, this);
        // The order must match ChartColumn, because bindModel is given those numbers: Mean is
        // VmColumn (1), Value is ValueColumn (2) and FootToFoot is PeuColumn (3). The titles are
        // empty since no grid shows these models.
        model->setColumns({{QLatin1String(Field::PointName), QString()},
                           {QLatin1String(Field::Mean), QString()},
                           {QLatin1String(Field::Value), QString()},
                           {QLatin1String(Field::FootToFoot), QString()}});
        return model;
    };
    // The numbers cross over: slot 1 is tpunt2 and slot 2 is tpunt1. The bindings below therefore
    // put tpunt2 first for the normal pages, so that "Valor 1" shows slot 1.
    platform::TableModel *tpunt2 = chartModel(m_bases.loaded1Source());
    platform::TableModel *tpunt1 = chartModel(m_bases.loaded2Source());
    platform::TableModel *tpunt3 = chartModel(m_tpunt3Source);
    platform::TableModel *tpunt4 = chartModel(m_tpunt4Source);
    const struct
    {
        Page page;
        platform::TableModel *first;
        platform::TableModel *second;
    } bindings[] = {{LineaP, tpunt3, tpunt4}, {BarraP, tpunt3, tpunt4}, {Lineas, tpunt2, tpunt1}, {Barras, tpunt2, tpunt1}};
    for (const auto &binding : bindings) {
        platform::Chart *chart = m_charts[binding.page];
        // Series 2 and 5 are not bound, as they are the averages made from series 1 and 4. Both vm
        // series read the first model, in different columns, so the second model supplies "Valor
        // 2" alone. The -1 stands in place of a label column for series 3.
        chart->series(0)->bindModel(binding.first, LabelColumn, VmColumn);
        chart->series(1)->bindModel(binding.first, LabelColumn, ValueColumn);
        chart->series(3)->bindModel(binding.first, -1, PeuColumn);
        chart->series(4)->bindModel(binding.second, LabelColumn, ValueColumn);
    }
}

QString Tconsulta5::wordProcessorCommand() const
{
    return m_settings.wordProcessorCommand();
}

// The release of any key counts, not just the arrows. The event is passed on afterwards, so the
// grid still handles it.
bool Tconsulta5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease)
        DBGrid1KeyUp();
    return QDialog::eventFilter(watched, event);
}

// Runs at each showing. The order matters: the models are bound and the settings read before the
// view is chosen, and the tables are opened before the slots are reopened.
void Tconsulta5::FormShow()
{
    bindData();
    // Read before the view choice is applied, since the view handlers pick their page from it.
    m_normalCharts = m_settings.readNormalCharts();
    // The left/right charts keep the form's gradient until a colour is chosen.
    m_chartPanel->load(m_settings.settingsPath(), normalChartList());

    // Uses the settings that load has just read, so it cannot move above that call.
    m_viewChoice.apply(chartSettings().Lbar);
    CheckBox1->setVisible(true);

    // The history is opened only if the clients opened. After a failure the result keeps the first
    // error, so one message is shown rather than two.
    RecordResult opened = m_clients.openByName();
    if (opened)
        opened = m_history.open();
    report(opened);
    // Readings loaded before the window was last closed come back.
    for (int which : {1, 2}) {
        // Zero marks an empty slot. The numbers are still here because FormClose does not reset
        // them.
        if (m_slotReading[which - 1] > 0)
            report(m_history.reopenSlot(which));
    }
    Label1->clear();
    ListBox1->clear();
    showPhoto();

    setGridTall(m_settings.readClientGridTall());
    Button5->setText(m_normalCharts ? QStringLiteral("Grafica laterales") : QStringLiteral("Grafica normal"));
    Edit1->setFocus();
}

// The settings are saved even if the form was never shown, but the tables are closed only after
// bindData has run. The view is saved as 1 for bars and 0 for lines.
void Tconsulta5::FormClose()
{
    m_chartPanel->save(m_settings.settingsPath(), m_viewChoice.barsChosen() ? 1 : 0);
    if (!m_bound)
        return;
    m_clients.close();
    m_history.close();
}

const platform::ChartSettings &Tconsulta5::chartSettings() const
{
    return m_chartPanel->settings();
}

// Shows the error and lets the caller go on; FormShow relies on this to finish setting up the
// window after a table fails to open.
void Tconsulta5::report(const RecordResult &result)
{
    if (!result)
        platform::Messages::error(result.error, this);
}

void Tconsulta5::showPhoto()
{
    m_photo->showPhotoOf(m_settings.clientImageFolder(), m_chosenClientCode);
}

// Changes the grid and the value held by m_settings, without an explicit store. FormShow uses it
// for a value it has just read; storeGridTall is the variant for a choice made by the user.
void Tconsulta5::setGridTall(bool tall)
{
    DBGrid1->setFixedHeight(tall ? kTallGrid : kShortGrid);
    m_settings.setClientGridTall(tall);
}

// The slot must be 1 or 2, as it indexes the array as which - 1. Zeroing the number keeps FormShow
// from reopening the slot.
void Tconsulta5::closeSlot(int which)
{
    m_history.closeSlot(which);
    m_slotReading[which - 1] = 0;
}

// Starts afresh for the client in the current grid row. The mouse passes true and lists the
// Ryodoraku group; the keyboard passes false and lists the FreeAndPersonal group. The reset comes
// before the check for an empty table, so the previous client's readings do not stay loaded when
// there is no client to choose.
void Tconsulta5::chooseClient(bool ryodorakuKind)
{
    // Makes the next load go to slot 1.
    m_loadCount = 0;
    m_currentReading = 0;
    m_loadedReadingNumber = 0;
    closeSlot(1);
    closeSlot(2);
    ListBox1->clear();

    if (!m_clients.isOpen() || m_clients.isEmpty())
        return;
    const ClientSummary client = m_clients.current();
    m_chosenClientCode = client.code;
    m_settings.setClientSex(client.sex);
    m_chosenClientName = client.name;
    showPhoto();
    Label1->setText(m_chosenClientName);
    // Reads m_chosenClientCode, so the code has to be set before this call.
    listReadings(ryodorakuKind);
    // Selects the last entry, so that loading and deleting have a current item. An empty list has
    // no row to select.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(ListBox1->count() - 1);
}

// Appends without clearing, so the caller must empty the list first. Reading 7 gives a line of the
// form "7     - date - kind".
void Tconsulta5::listReadings(bool ryodorakuKind)
{
    const ReadingGroup group = ryodorakuKind ? ReadingGroup::Ryodoraku : ReadingGroup::FreeAndPersonal;
    for (const ReadingEntry &reading : m_history.readingsOf(m_chosenClientCode, group)) {
        const QString date = platform::formatDate(reading.date);
        auto *item = new QListWidgetItem(QString::number(reading.number) + QStringLiteral("     - ") + date
                                         + QStringLiteral(" - ") + readingKindLabel(reading.kind));
        // The number is kept whole: it is never read back from the text.
        item->setData(ReadingRole, reading.number);
        item->setData(DateRole, date);
        ListBox1->addItem(item);
    }
}

void Tconsulta5::DBGrid1CellClick()
{
    chooseClient(true);
}

void Tconsulta5::DBGrid1KeyUp()
{
    chooseClient(false);
}

// Does not call chooseClient: the reading list and the slots stay as they are until a row is
// chosen in the grid.
void Tconsulta5::Edit1KeyPress()
{
    if (!m_clients.findByName(Edit1->text()))
        platform::Messages::failure(this);
}

// Loads alternate between the slots. From a count of 0 the first load makes it 1 and uses slot 1;
// the second makes it 2, uses slot 2 and sets the count back to 0; the third replaces slot 1. The
// count moves before the load is tried, so a failed load uses up its turn.
void Tconsulta5::ListBox1DblClick()
{
    ++m_loadCount;
    const int which = m_loadCount == 1 ? 1 : 2;
    if (m_loadCount == 2)
        m_loadCount = 0;
    m_currentReading = which;

    const QListWidgetItem *item = ListBox1->currentItem();
    m_loadedReadingNumber = item ? item->data(ReadingRole).toInt() : 0;
    // With no current item the number is 0, and the short circuit then skips loadReading.
    if (m_loadedReadingNumber <= 0 || !loadReading(which, m_loadedReadingNumber)) {
        // Nothing to delete or analyse from a failed load.
        m_loadedReadingNumber = 0;
        return;
    }
    if (!m_normalCharts)
        showChartPage(LineaP);
}

// Fills slot 1 or 2 and returns whether it worked. The slot number is zeroed first, so after a
// failure FormShow will not try to reopen the slot. A failure with an empty error text returns
// false without a message.
bool Tconsulta5::loadReading(int which, int number)
{
    m_slotReading[which - 1] = 0;
    const RecordResult loaded = m_history.load(which, number);
    if (!loaded) {
        if (!loaded.error.isEmpty())
            platform::Messages::error(loaded.error, this);
        return false;
    }
    m_slotReading[which - 1] = number;
    return true;
}

// Deletes the entry selected in the list, which need not be a loaded one. It still requires that a
// reading has been loaded and a client chosen; otherwise the user is asked to choose first.
void Tconsulta5::Borrarlecturaseleccionada1Click()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    const int number = item ? item->data(ReadingRole).toInt() : 0;
    if (m_currentReading == 0 || number <= 0 || m_chosenClientCode == 0) {
        platform::Messages::message(kChooseReading, this);
        return;
    }
    // The item cannot be null here: without one the number is 0, and the check above has returned.
    const QString question = QStringLiteral("Borrar lectura seleccionada?\n\nLectura %1 del %2")
                                 .arg(number)
                                 .arg(item->data(DateRole).toString());
    if (!platform::Messages::askYesNo(question, QPoint(150, 250), this))
        return;

    const RecordResult removed = m_history.remove(m_chosenClientCode, number);
    // A failed removal has two forms. With an empty error nothing else changes; with an error text
    // the message is shown and the clean-up below still runs.
    if (!removed && removed.error.isEmpty())
        return; // no such reading
    if (!removed)
        platform::Messages::error(removed.error, this);

    // This destroys the items, so item must not be used from here on; number was copied
    // beforehand. The list stays empty until a client is chosen again.
    ListBox1->clear();
    if (m_loadedReadingNumber == number)
        m_loadedReadingNumber = 0;
    // Both slots are checked, because the same reading can be loaded twice: with reading 12 in
    // both, both are closed. m_currentReading is reset only when its own slot is closed, so
    // deleting the reading in the other slot leaves it alone.
    for (int which : {1, 2}) {
        if (m_slotReading[which - 1] != number)
            continue;
        closeSlot(which);
        if (m_currentReading == which)
            m_currentReading = 0;
    }
}

// m_selectedReading is set before the host is called, so the host can already read it. It keeps
// that slot until the button is pressed again, whatever is loaded meanwhile.
void Tconsulta5::Button4Click()
{
    if (m_currentReading == 0) {
        platform::Messages::message(kChooseReading, this);
        return;
    }
    m_selectedReading = m_currentReading;
    m_host.showFiveElements(m_selectedReading);
}

void Tconsulta5::showChartPage(Page page)
{
    Notebook1->setCurrentIndex(page);
}

// Switches between the normal and lateral pair while keeping lines or bars. If storing the choice
// fails, an error is shown but the switch stays in effect.
void Tconsulta5::Button5Click()
{
    m_normalCharts = !m_normalCharts;
    const bool bars = m_viewChoice.barsChosen();
    if (m_normalCharts)
        showChartPage(bars ? Barras : Lineas);
    else
        showChartPage(bars ? BarraP : LineaP);
    // The caption names the pair that the next press will show, not the one showing now.
    Button5->setText(m_normalCharts ? QStringLiteral("Grafica laterales") : QStringLiteral("Grafica normal"));
    if (!m_settings.storeNormalCharts(m_normalCharts))
        platform::Messages::error(m_settings.errorString(), this);
}

// Changes the view within the current pair; RadioButton4Click does the same for bars.
void Tconsulta5::RadioButton3Click()
{
    showChartPage(m_normalCharts ? Lineas : LineaP);
}

void Tconsulta5::RadioButton4Click()
{
    showChartPage(m_normalCharts ? Barras : BarraP);
}

// Zooms the line and the bar chart together, so that switching the view keeps the same zoom.
// Button3Click does the same in the other direction.
void Tconsulta5::Button2Click()
{
    for (platform::Chart *chart : normalChartList())
        chart->zoomPercent(111);
}

void Tconsulta5::Button3Click()
{
    for (platform::Chart *chart : normalChartList())
        chart->zoomPercent(85);
}

// Acts only on the reading loaded last: slot 1 is series 1 and slot 2 is series 4, as added in
// createChart. With slot 2 loaded last, clearing the box hides the marks of "Valor 2" and leaves
// those of "Valor 1" as they were. Nothing happens while no reading is loaded.
void Tconsulta5::CheckBox1Click()
{
    if (m_currentReading == 0)
        return;
    const int series = m_currentReading == 1 ? 1 : 4;
    for (platform::Chart *chart : normalChartList())
        chart->series(series)->setMarksVisible(CheckBox1->isChecked());
}

void Tconsulta5::Button1Click()
{
    ListBox1->clear();
    close();
}

// The height changes before the store is tried, so after a failure the grid keeps the new height
// and the user sees the error.
void Tconsulta5::storeGridTall(bool tall)
{
    setGridTall(tall);
    if (!m_settings.storeClientGridTall(tall))
        platform::Messages::error(m_settings.errorString(), this);
}

void Tconsulta5::Vertodo1Click()
{
    storeGridTall(true);
}

void Tconsulta5::Veruno1Click()
{
    storeGridTall(false);
}

QImage Tconsulta5::photo() const
{
    return m_photo->photo();
}

void Tconsulta5::VerFotoAmpliada1Click()
{
    m_host.showEnlargedPhoto();
}

void Tconsulta5::Imprimirgrafica1Click()
{
    if (!platform::Messages::askYesNo(QStringLiteral("Desea Imprimir?"), std::nullopt, this))
        return;
    // Created after the question, so the wait cursor covers the printing and not the time the user
    // takes to answer.
    const shared::WaitCursor wait;
    // Rendered directly: printing leaves the user's clipboard alone.
    shared::printChartReport(kTitle, *shownChart(), m_chosenClientName, m_settings.programFolder(), *m_bases.practice(), this);
}

void Tconsulta5::Copiargraficaaportapapeles1Click()
{
    const shared::WaitCursor wait;
    platform::Chart *chart = shownChart();
    // The picture takes the chart's present size on screen, so a larger window gives a larger
    // copy.
    platform::copyImageToClipboard(chart->renderImage(chart->size()));
}

void Tconsulta5::printScreen(QPageLayout::Orientation orientation, bool fitToPage)
{
    shared::printWindowPicture(this, DBGrid1, kTitle, orientation, fitToPage);
}

void Tconsulta5::AbrirWord1Click()
{
    // An empty return value means the start succeeded; otherwise it is the text to show.
    const QString error = platform::Launcher::startWordProcessor(wordProcessorCommand());
    if (!error.isEmpty())
        platform::Messages::error(error, this);
}

} // namespace kolvar
