/*
 * Runs an ear reading from choosing the points to storing their values. The right side of the
 * points page switches between a selection view and a reading panel: AceptarClick() turns the list
 * into a request, starts m_reading and shows the panel, then a value entered with Enter or a
 * skipped point goes through stepDone() to the next point or to finishReading(). m_reading holds
 * the reading and its current row; the map and labels follow it. FormShow() restores layout and
 * chart settings, and done() has them written back before the window hides. The window is also the
 * photo page's host, passing calls on to m_host.
 */
#include "nivo/TAuri1.h"

#include "nivo/AtlasLayout.h"
#include "nivo/EarMarkerMap.h"
#include "nivo/EarPhotosPage.h"
#include "nivo/EarReadingHost.h"
#include "nivo/NivoTables.h"
#include "nivo/ProgramTables.h"
#include "nivo/PointSelection.h"
#include "nivo/RadioGroup.h"
#include "nivo/ReadingLabel.h"
#include "nivo/TBases.h"

#include "platform/chart/Chart.h"
#include "platform/chart/Gauge.h"
#include "platform/forms/NamedButton.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"

#include "shared/ChartSettingsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nivo {

namespace {

const QString kEndQuestion = QStringLiteral("LECTURA TERMINADA. GRABAR?");
const QString kDiscardQuestion = QStringLiteral("¿Descartar la lectura en curso?");
const QPoint kEndQuestionPlace(350, 50);
const QString kChartTitle = QStringLiteral("GRAFICA NIVO-TEST");
constexpr int kChartMaximum = 100;

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TAuri1::TAuri1(EarReadingHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
    , m_reading(host.bases())
{
    setObjectName(QStringLiteral("Auri1"));
    setWindowTitle(QStringLiteral("NIVO-TEST"));
    keepCentredOnScreen();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    resize(1180, 640);

    auto *layout = new QVBoxLayout(this);
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    layout->addWidget(TabbedNotebook1);
    TabbedNotebook1->addTab(buildPointsPage(), QStringLiteral("Puntos del microsistema auricular"));
    // The photo page gets this window as its host and can call back through bases(), folders(),
    // clientPhoto() and the other methods near the end. It is built after the points page, whose
    // ListBox3 clearReadingList() uses.
    m_photos = new EarPhotosPage(*this, TabbedNotebook1);
    TabbedNotebook1->addTab(m_photos, QStringLiteral("Fotografias"));
}

TAuri1::~TAuri1() = default;

QWidget *TAuri1::buildPointsPage()
{
    auto *page = new QWidget(TabbedNotebook1);
    auto *row = new QHBoxLayout(page);
    // Created first because buildColumn() connects the side choice to it and PointSelection takes
    // a reference to it.
    m_map = new EarMarkerMap(page);
    m_map->setObjectName(QStringLiteral("EarMap"));
    m_map->setFixedSize(EarMarkerMap::PanelSize);
    row->addWidget(m_map, 0, Qt::AlignTop);

    // Index 0 is the selection side and index 1 the reading panel. FormShow(), AceptarClick(),
    // CancelarClick() and unsavedWork() use these numbers, so the order of the two addWidget()
    // calls below matters.
    m_rightSide = new QStackedWidget(page);
    auto *selectionSide = new QWidget(m_rightSide);
    auto *selectionRow = new QHBoxLayout(selectionSide);
    selectionRow->setContentsMargins(0, 0, 0, 0);
    // buildColumn() creates ListBox3, which is handed to PointSelection further down, so the
    // column has to be built before it.
    selectionRow->addWidget(buildColumn());

    auto *notebookColumn = new QVBoxLayout;
    Panel4 = namedLabel("Panel4", QString(), selectionSide);
    Panel4->setFrameShape(QFrame::Panel);
    Panel4->setMinimumWidth(60);
    Panel4->setAlignment(Qt::AlignCenter);
    notebookColumn->addWidget(Panel4, 0, Qt::AlignRight);
    TabbedNotebook2 = new PointSelection(m_host.bases(), *m_map, PointSelectionConfig::readingWindow(), selectionSide);
    TabbedNotebook2->setObjectName(QStringLiteral("TabbedNotebook2"));
    TabbedNotebook2->setReadingList(ListBox3);
    notebookColumn->addWidget(TabbedNotebook2, 1);
    selectionRow->addLayout(notebookColumn, 1);
    connect(TabbedNotebook2, &PointSelection::countChanged, Panel4, &QLabel::setText);

    m_rightSide->addWidget(selectionSide);
    m_rightSide->addWidget(buildReadingPanel());
    row->addWidget(m_rightSide, 1);
    return page;
}

QWidget *TAuri1::buildColumn()
{
    auto *column = new QWidget(m_rightSide);
    column->setFixedWidth(215);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The index goes straight to EarMarkerMap::showSide(), so the order of the captions has to
    // agree with the map's side numbers.
    RadioGroup3 = new RadioGroup(QStringLiteral("Lado"), {QStringLiteral("Izquierdo"), QStringLiteral("Derecho")},
                                 column);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    layout->addWidget(RadioGroup3);
    connect(RadioGroup3, &RadioGroup::clicked, m_map, &EarMarkerMap::showSide);

    RadioGroup1 = new RadioGroup(QStringLiteral("Imagen"), pictureSetCaptions(), column);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    layout->addWidget(RadioGroup1);
    // setItemIndex() emits clicked() too, so this also sets the pictures when FormShow() restores
    // the stored set.
    connect(RadioGroup1, &RadioGroup::clicked, this, &TAuri1::showPictureSet);

    auto *Panel13 = new QFrame(column);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setFrameShape(QFrame::Panel);
    auto *list = new QVBoxLayout(Panel13);
    auto *heading = namedLabel("Label2", QStringLiteral("LECTURA"), Panel13);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    list->addWidget(heading);
    auto *sides = new QGroupBox(QStringLiteral("Lados"), Panel13);
    sides->setObjectName(QStringLiteral("GroupBox1"));
    auto *sidesLayout = new QHBoxLayout(sides);
    Check_der = new QCheckBox(QStringLiteral("Derecho"), sides);
    Check_der->setObjectName(QStringLiteral("Check_der"));
    Check_Izq = new QCheckBox(QStringLiteral("Izquierdo"), sides);
    Check_Izq->setObjectName(QStringLiteral("Check_Izq"));
    sidesLayout->addWidget(Check_der);
    sidesLayout->addWidget(Check_Izq);
    list->addWidget(sides);

    ListBox3 = new QListWidget(Panel13);
    ListBox3->setObjectName(QStringLiteral("ListBox3"));
    ListBox3->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *popup = new QMenu(ListBox3);
    // Not a form name: the photos page's left picture owns "PopupMenu2".
    popup->setObjectName(QStringLiteral("ReadingListMenu"));
    QAction *clear = popup->addAction(QStringLiteral("Limpiar lista"));
    clear->setObjectName(QStringLiteral("Limpiarlista1"));
    connect(clear, &QAction::triggered, this, &TAuri1::Limpiarlista1Click);
    // QListWidget is a scroll area, so the position is relative to its viewport and not to the
    // frame around it.
    connect(ListBox3, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint &pos) { popup->popup(ListBox3->viewport()->mapToGlobal(pos)); });
    list->addWidget(ListBox3, 1);

    Aceptar = platform::namedButton("Aceptar", QStringLiteral("ACEPTAR"), Panel13);
    Anular = platform::namedButton("Anular", QStringLiteral("Anular"), Panel13);
    list->addWidget(Aceptar);
    list->addWidget(Anular);
    layout->addWidget(Panel13, 1);
    Button7 = platform::namedButton("Button7", QStringLiteral("Salir"), column);
    layout->addWidget(Button7);

    connect(Aceptar, &QPushButton::clicked, this, &TAuri1::AceptarClick);
    connect(Anular, &QPushButton::clicked, this, &TAuri1::AnularClick);
    connect(Button7, &QPushButton::clicked, this, &TAuri1::Button7Click);
    return column;
}

QWidget *TAuri1::buildReadingPanel()
{
    Panel3 = new QFrame(m_rightSide);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *layout = new QVBoxLayout(Panel3);

    QFont big = font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    auto *labels = new QHBoxLayout;
    Cuenta = namedLabel("Cuenta", QString(), Panel3);
    Punto = namedLabel("Punto", QString(), Panel3);
    Zona = namedLabel("Zona", QString(), Panel3);
    for (QLabel *label : {Cuenta, Punto, Zona})
        label->setFont(big);
    Cuenta->setMinimumWidth(40);
    Punto->setMinimumWidth(110);
    // Zone descriptions run to a hundred characters and more.
    Zona->setWordWrap(true);
    labels->addWidget(new QLabel(QStringLiteral("Lectura nº:"), Panel3));
    labels->addWidget(Cuenta);
    labels->addWidget(new QLabel(QStringLiteral("Punto"), Panel3));
    labels->addWidget(Punto);
    labels->addWidget(new QLabel(QStringLiteral("Zona"), Panel3));
    labels->addWidget(Zona, 1);
    layout->addLayout(labels);

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Valor"), Panel3));
    Mini = new QLineEdit(QStringLiteral("0"), Panel3);
    Mini->setObjectName(QStringLiteral("Mini"));
    Mini->setFont(big);
    QPalette red = Mini->palette();
    red.setColor(QPalette::Text, Qt::red);
    Mini->setPalette(red);
    Mini->setFixedWidth(110);
    // Enter in this field records the value; eventFilter() takes the key before the dialog can
    // press a default button.
    Mini->installEventFilter(this);
    entry->addWidget(Mini);
    auto *gaugeColumn = new QVBoxLayout;
    Gauge1 = new platform::Gauge(Panel3);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setStyle(platform::Gauge::Style::VerticalBar);
    Gauge1->setRange(0, kChartMaximum);
    Gauge1->setForegroundColor(Qt::red);
    Gauge1->setFixedSize(150, 80);
    gaugeColumn->addWidget(Gauge1);
    Label18 = namedLabel("Label18", QString(), Panel3);
    Label18->setAlignment(Qt::AlignCenter);
    gaugeColumn->addWidget(Label18);
    entry->addLayout(gaugeColumn);
    Cancelar = platform::namedButton("Cancelar", QStringLiteral("Cancelar"), Panel3);
    Button10 = platform::namedButton("Button10", QStringLiteral("Pasar Punto"), Panel3);
    Button10->hide();
    entry->addWidget(Cancelar);
    entry->addWidget(Button10);
    entry->addStretch();
    layout->addLayout(entry);
    m_serialNote = namedLabel("LabelSerie", QStringLiteral("No hay ningún aparato de lectura conectado: escriba "
                                                          "el valor de cada punto."),
                              Panel3);
    m_serialNote->hide();
    layout->addWidget(m_serialNote);

    m_chartPages = new QStackedWidget(Panel3);
    m_chartPages->setObjectName(QStringLiteral("Notebook1"));
    layout->addWidget(m_chartPages, 1);

    auto *controls = new QHBoxLayout;
    auto *group = new QGroupBox(Panel3);
    group->setObjectName(QStringLiteral("GroupBox2"));
    auto *groupLayout = new QHBoxLayout(group);
    RadioButton3 = new QRadioButton(QStringLiteral("Lineas"), group);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4 = new QRadioButton(QStringLiteral("Barras"), group);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    // Checked before the toggle is connected further down, so RadioButton4Click() does not run
    // while the charts are still missing; buildCharts() picks the matching page itself.
    RadioButton4->setChecked(true);
    groupLayout->addWidget(RadioButton3);
    groupLayout->addWidget(RadioButton4);
    controls->addWidget(group);
    shared::ChartSettingsPanel::Options options;
    options.section = NivoSettings::readingChartSection();
    options.barCaptions = true;
    m_chartPanel = new shared::ChartSettingsPanel(this, options);
    controls->addWidget(m_chartPanel);
    controls->addStretch();
    layout->addLayout(controls);
    // Needs m_chartPanel, which receives the charts, and has to precede the toggle connection,
    // whose handlers switch between the pages built here.
    buildCharts(m_chartPages);

    // The two are exclusive: one toggle tells which was chosen.
    connect(RadioButton3, &QRadioButton::toggled, this,
            [this](bool lines) { lines ? RadioButton3Click() : RadioButton4Click(); });
    connect(m_chartPanel, &shared::ChartSettingsPanel::released, this, &TAuri1::resetValueEdit);
    connect(Cancelar, &QPushButton::clicked, this, &TAuri1::CancelarClick);
    connect(Button10, &QPushButton::clicked, this, &TAuri1::Button10Click);
    return Panel3;
}

void TAuri1::buildCharts(QStackedWidget *notebook)
{
    // Both charts draw from one model over the table of the reading in progress, so they show the
    // same rows, and chartClicked() can take a point's index as a row number.
    platform::Table *punts3 = m_host.bases().readingInProgress();
    m_chartModel = new platform::TableModel(m_host.bases().source(punts3), this);
    m_chartModel->setColumns({{QLatin1String(Field::PointCode), QStringLiteral("Num")},
                              {QLatin1String(Field::Value), QStringLiteral("Valor 1")}});
    DBChart1 = new platform::Chart(notebook);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart2 = new platform::Chart(notebook);
    DBChart2->setObjectName(QStringLiteral("DBChart2"));
    // The loop order fixes the page numbers: DBChart1, the lines, is page 0 and DBChart2, the
    // bars, page 1, as the radio button handlers expect.
    for (platform::Chart *chart : {DBChart1, DBChart2}) {
        chart->setTitle(kChartTitle);
        chart->setAxisRange(0, kChartMaximum);
        chart->setLabelsRotated(true);
        chart->setLegendVisible(true);
        chart->setGradientVisible(true);
        const bool line = chart == DBChart1;
        platform::ChartSeries *values =
            chart->addSeries(line ? platform::ChartSeries::Kind::Line : platform::ChartSeries::Kind::Bar,
                             QStringLiteral("Valor 1"), Qt::red);
        values->bindModel(m_chartModel, 0, 1);
        if (line)
            values->setPointMark(platform::ChartSeries::PointMark::Star);
        notebook->addWidget(chart);
    }
    // Each chart has the one series "Valor 1".
    connect(DBChart1, &platform::Chart::pointClicked, this, [this](int, int point) { DBChart1ClickSeries(point); });
    connect(DBChart2, &platform::Chart::pointClicked, this, [this](int, int point) { DBChart2ClickSeries(point); });
    auto *otros = new QWidget(notebook);
    otros->setObjectName(QStringLiteral("Otros"));
    notebook->addWidget(otros);
    notebook->setCurrentWidget(DBChart2); // "Barras" is checked at first
    m_chartPanel->setCharts({DBChart1, DBChart2});
}

QImage TAuri1::photo() const
{
    return m_photos->zoomPhoto();
}

void TAuri1::FormShow()
{
    // Markers already loaded are kept from one showing to the next; while the table is still
    // empty, each showing tries to load it again.
    if (m_map->markerTable().count() == 0) {
        QString error;
        if (!m_map->load(m_host.folders().programFolder, QString(), &error))
            platform::Messages::error(error, this);
    }
    TabbedNotebook2->clearSelectionContext();
    m_rightSide->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("LECTURA AURICULAR DE: ") + m_host.readingClientName());
    m_map->hideAll();
    ListBox3->clear();
    TabbedNotebook2->clearSystemHeading();

    // The reading panel, with the chart settings of Gray1 applied now, so a
    // window closed without a reading writes back what was stored.
    Label18->setText(m_host.readingScale());
    Gauge1->setValue(0);
    Mini->setText(QStringLiteral("0"));
    // Loaded before the radio button is set: Lbar 1 chooses lines and any other number bars,
    // matching the 1 or 0 that FormClose() saves.
    m_chartPanel->load(m_host.settings().settingsPath(), {DBChart1, DBChart2});
    (m_chartPanel->settings().Lbar == 1 ? RadioButton3 : RadioButton4)->setChecked(true);
    m_serialNote->setVisible(m_host.serialMode());

    const AtlasLayout layout = m_host.settings().earMapLayout();
    // Choosing a side other than the current one emits clicked() and so turns the map as well; the
    // same side again emits nothing.
    RadioGroup3->setItemIndex(layout.side);
    TabbedNotebook2->setPageQuietly(layout.page);

    // A failure is reported but does not stop the window from showing; the steps below still run.
    if (const RecordResult opened = m_reading.open(); !opened)
        platform::Messages::error(opened.error, this);
    Cuenta->clear();
    Punto->clear();
    Zona->clear();
    Mini->setEnabled(true);

    if (const shared::RecordResult shown = TabbedNotebook2->showFromStart(); !shown)
        platform::Messages::error(shown.error, this);
    m_photos->showClient();
    TabbedNotebook2->setDiseaseIndex(0);
    // Goes through showPictureSet() when the stored set differs from the one chosen; showing the
    // window again with the same set does not set it twice.
    RadioGroup1->setItemIndex(layout.pictures);
}

void TAuri1::showPictureSet(int item)
{
    const QString error = m_map->setPictureSet(item);
    if (!error.isEmpty())
        platform::Messages::error(error, this);
}

void TAuri1::done(int result)
{
    // QDialog::done() hides the window, so the state is saved first. The visibility test keeps a
    // second call on a hidden window from saving and closing the reading again.
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void TAuri1::FormClose()
{
    const AtlasLayout layout{RadioGroup3->itemIndex(), RadioGroup1->itemIndex(), TabbedNotebook2->currentIndex()};
    if (const shared::RecordResult written = m_host.settings().storeEarMapLayout(layout); !written)
        platform::Messages::error(written.error, this);
    // A failed layout write above is reported and the closing carries on, so the chart settings
    // are still saved and the reading still closed.
    m_chartPanel->save(m_host.settings().settingsPath(), RadioButton3->isChecked() ? 1 : 0);
    m_reading.close();
}

// Reading list

void TAuri1::AnularClick()
{
    // Deleting a list item also takes it out of its list. Without a current item the pointer is
    // null and delete does nothing.
    delete ListBox3->currentItem();
}

void TAuri1::Limpiarlista1Click()
{
    ListBox3->clear();
}

void TAuri1::Button7Click()
{
    reject();
}

// Reading

void TAuri1::AceptarClick()
{
    // The point codes are copied out of the list here, so clearing or editing the list later does
    // not change the request.
    QStringList codes;
    for (int i = 0; i < ListBox3->count(); ++i)
        codes << ListBox3->item(i)->text();
    const int client = m_host.readingClientCode();
    const EarReadingRequest request{client,
                                    platform::now().date(),
                                    codes,
                                    Check_der->isChecked(),
                                    Check_Izq->isChecked(),
                                    TabbedNotebook2->selectionContext()};
    // Checked before the client, so a bad request keeps the window open with a message even when
    // there is nobody to read for.
    if (const RecordResult checked = EarReading::check(request); !checked)
        return platform::Messages::message(checked.error, this);
    if (client <= 0) // nobody to read for
        return reject();
    m_map->hideAll();
    if (const RecordResult started = m_reading.start(request); !started)
        return platform::Messages::error(started.error, this);
    // No value of the new reading is stored yet, so closing before the first one counts as no
    // unsaved work.
    m_valuesStored = false;

    // The panel has to be in front before ShowCurrentEarPoint(), because resetValueEdit() gives
    // Mini the focus when Panel3 is visible and skips it otherwise.
    m_rightSide->setCurrentIndex(1);
    if (const ProgramTables tables(m_host.bases()); tables.practiceOpen())
        Gauge1->setStyleCode(tables.practiceSetting(Field::Gauge));
    ShowCurrentEarPoint();
    // The heading comes from the selection the reading was started with, for instance "PUNTOS
    // VARIOS" for points chosen one by one.
    DBChart2->setTitle(readingTitle(request.context, *m_host.bases().diseases()));
    Button10->setVisible(m_host.serialMode());
    m_serialNote->setVisible(m_host.serialMode());
}

void TAuri1::ShowCurrentEarPoint()
{
    const EarReadingRow row = m_reading.current();
    Cuenta->setText(QString::number(m_reading.currentRow() + 1));
    m_map->hideAll();
    // Only the marker of the row's own ear: a one-sided point read on the
    // other ear shows no marker, but its own name and zone.
    const bool right = row.side == EarSide::Right;
    m_map->showPoint(row.pointCode, right, !right);
    // The side is passed to the map directly; RadioGroup3 keeps its own choice, which is what
    // FormClose() stores.
    m_map->showSide(right ? EarMarkerMap::RightSide : EarMarkerMap::LeftSide);
    Zona->setText(row.zoneText);
    Punto->setText(row.pointCode);
    m_map->setTitle(row.pointName);
    resetValueEdit();
}

void TAuri1::resetValueEdit()
{
    Mini->setText(QStringLiteral("0"));
    // Restoring the chart kind in FormShow() can also lead here, with the panel hidden; the focus
    // is then left where it is.
    if (Panel3->isVisible()) {
        Mini->setFocus();
        Mini->selectAll();
    }
}

// Handles Enter in the value field, one point per press: reads the scale, then the typed number,
// converts, stores and steps on. Nothing is stored unless both can be read, and the scale error is
// the one shown when both would fail.
void TAuri1::MiniKeyDown()
{
    if (m_reading.finished() || !Panel3->isVisible())
        return;
    int scale = 0;
    long long typed = 0;
    RecordResult read = readFullScale(m_host.readingScale(), &scale);
    if (read)
        read = readTypedValue(Mini->text(), &typed);
    if (!read) {
        platform::Messages::warning(read.error, this);
        Mini->setFocus();
        Mini->selectAll();
        return;
    }
    // The number stored and shown is the typed one converted against the full scale, to suit the 0
    // to 100 of gauge and charts.
    const int value = percentOfScale(typed, scale);
    Gauge1->setValue(value);
    // stepDone() shows whatever row is then current, so it relies on storeValue() having moved the
    // reading on. After a failure it is skipped and the labels stay at the same point.
    if (const RecordResult stored = m_reading.storeValue(value, platform::now().date()); !stored)
        return platform::Messages::error(stored.error, this);
    stepDone();
}

void TAuri1::Button10Click()
{
    if (m_reading.finished())
        return;
    // A skipped point is stored as 0 and then takes the same path as a typed value.
    if (const RecordResult stored = m_reading.storeValue(0, platform::now().date()); !stored)
        return platform::Messages::error(stored.error, this);
    stepDone();
}

void TAuri1::stepDone()
{
    // Set for skipped points too, so from the first step on unsavedWork() counts the reading as
    // unfinished until its last point.
    m_valuesStored = true;
    QApplication::beep();
    // Tested before showing the next point, because a finished reading has none left to show.
    if (m_reading.finished())
        return finishReading();
    ShowCurrentEarPoint();
}

void TAuri1::finishReading()
{
    Gauge1->setValue(0);
    Punto->clear();
    Zona->clear();
    Cuenta->clear();
    resetValueEdit();
    if (platform::Messages::askYesNo(kEndQuestion, kEndQuestionPlace, this))
        saveReading();
    // Reached whether the reading was saved, had nothing to store or was given up: the window is
    // asked to close in each case.
    CancelarClick();
}

void TAuri1::saveReading()
{
    if (m_reading.valuedRows() == 0)
        return platform::Messages::information(EarReading::nothingToStoreText(), this);
    // A failed save leaves the reading in Punts3; the question comes back
    // until it is saved or the user gives it up.
    for (;;) {
        const RecordResult saved = m_reading.save();
        if (saved)
            return;
        platform::Messages::error(saved.error, this);
        if (!platform::Messages::askYesNo(kEndQuestion, kEndQuestionPlace, this))
            return;
    }
}

void TAuri1::CancelarClick()
{
    // close() returns false when the window stays open. The switch comes after it because
    // unsavedWork() looks at the side in front: switching first would make it report none for a
    // reading in progress.
    if (close())
        m_rightSide->setCurrentIndex(0);
}

platform::Form::UnsavedWork TAuri1::unsavedWork() const
{
    // Unfinished takes three things: the panel in front, points still to read and at least one
    // step stored. A finished reading does not count, as finishReading() has its own question for
    // it.
    const bool stepping = m_rightSide->currentIndex() == 1 && !m_reading.finished();
    return stepping && m_valuesStored ? UnsavedWork::Unfinished : UnsavedWork::None;
}

QString TAuri1::unsavedWorkText() const
{
    return kDiscardQuestion;
}

void TAuri1::chartClicked(int valueIndex)
{
    if (!Panel3->isVisible())
        return;
    // A row the reading cannot go to leaves the display as it is, without a message. A click on
    // the first bar asks for row 0.
    if (const RecordResult moved = m_reading.goToRow(valueIndex); !moved)
        return;
    ShowCurrentEarPoint();
}

void TAuri1::DBChart1ClickSeries(int valueIndex)
{
    chartClicked(valueIndex);
}

void TAuri1::DBChart2ClickSeries(int valueIndex)
{
    chartClicked(valueIndex);
}

void TAuri1::RadioButton3Click()
{
    m_chartPages->setCurrentIndex(0);
    resetValueEdit();
}

void TAuri1::RadioButton4Click()
{
    m_chartPages->setCurrentIndex(1);
    resetValueEdit();
}

bool TAuri1::eventFilter(QObject *watched, QEvent *event)
{
    // Both the main Enter key and the one on the number pad count. Returning true ends the event
    // here; other keys and widgets go on to Form.
    if (watched == Mini && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MiniKeyDown();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// The photo page's host

TBases &TAuri1::bases() const
{
    return m_host.bases();
}

const NivoFolders &TAuri1::folders() const
{
    return m_host.folders();
}

QString TAuri1::clientCodeText() const
{
    const int code = m_host.readingClientCode();
    // Codes of 0 and below stand for no client, the same test as in AceptarClick(), and give an
    // empty text.
    return code > 0 ? QString::number(code) : QString();
}

QImage TAuri1::clientPhoto() const
{
    return m_host.readingClientPhoto();
}

void TAuri1::showEarCapture()
{
    m_host.showEarCapture();
}

void TAuri1::showZoom()
{
    m_host.showZoom();
}

std::optional<QDate> TAuri1::pickDate(const QDate &initial)
{
    return m_host.pickDate(initial);
}

shared::TYEditor &TAuri1::reportEditor()
{
    return m_host.reportEditor();
}

void TAuri1::clearReadingList()
{
    ListBox3->clear();
}

bool TAuri1::closeReading()
{
    return close();
}

} // namespace nivo
