/*
 * Turns a name, a birth moment, a start moment and a number of months into curves on a chart. The
 * constructor builds the panel, chart, menus and connections, and the first showing fills in the
 * current time and draws the first chart. From then on the button and the month box lead to
 * calculate(), which reads its input from the controls each time, so no second copy has to be kept
 * in step. The help text and the calendar lie over the chart, and the calendar writes its choice
 * back into one of the date fields.
 */
#include "ciclomat/TBioR.h"

#include "ciclomat/BioRHost.h"
#include "ciclomat/Biorhythm.h"
#include "ciclomat/HelpText.h"

#include "platform/chart/Chart.h"
#include "platform/formats/EditMask.h"
#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/launcher/Clipboard.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/printing/PrintJob.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ciclomat {
namespace {

// Both tables follow the order of kBiorhythmCycles: one index selects a cycle's colour, check box,
// series and values, so a reordering has to be made in all of them.
const QColor kCycleColors[] = {Qt::red, Qt::blue, QColor(0, 255, 0), QColor(255, 0, 255)};
const char *const kCycleCheckTexts[] = {"Físico", "Emocional", "Intelectual", "Intuitivo"};

} // namespace

TBioR::TBioR(BioRHost &host, QWidget *parent)
    : QMainWindow(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("BioR"));
    setWindowTitle(QStringLiteral("CALCULO DE BIORRITMOS"));
    platform::keepCentredOnScreen(this);
    resize(1000, 640);

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    setCentralWidget(central);
    // The order matters: buildMenus() attaches the popup menu to both the panel and Chart1, and
    // connectControls() uses controls from the panel as well as Memo1, which buildChart() creates.
    QWidget *panel = buildPanel(central);
    layout->addWidget(panel);
    buildChart(central);
    // The stretch factor of 1 gives the chart the width gained when the window grows, while the
    // panel has none.
    layout->addWidget(Chart1, 1);
    buildMenus(panel);
    connectControls();
}

QWidget *TBioR::buildPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QVBoxLayout(panel);
    auto *form = new QFormLayout;
    panelLayout->addLayout(form);

    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    form->addRow(new QLabel(QStringLiteral("Nombre"), panel), Edit1);

    Label2 = new QLabel(QStringLiteral("Fecha nacimiento"), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setCursor(Qt::PointingHandCursor);
    MaskEdit1 = new QLineEdit(panel);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(platform::convertEditMask(QStringLiteral("!99/99/0000 99:99:99;")).inputMask);
    MaskEdit1->setText(QStringLiteral("19/10/1980 23:12:45"));
    form->addRow(Label2, MaskEdit1);

    Label3 = new QLabel(QStringLiteral("Fecha actual"), panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setCursor(Qt::PointingHandCursor);
    MaskEdit2 = new QLineEdit(panel);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setInputMask(platform::convertEditMask(QStringLiteral("!00/00/0000 00:00:00;")).inputMask);
    form->addRow(Label3, MaskEdit2);
    // Measured from a sample of full length in the window's font, plus 16 pixels of room, so the
    // fields fit a whole date and time.
    const int dateWidth = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16;
    MaskEdit1->setMinimumWidth(dateWidth);
    MaskEdit2->setMinimumWidth(dateWidth);

    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Its entries stay "1" to "12" whatever is typed.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 12; ++i)
        ComboBox1->addItem(QString::number(i));
    ComboBox1->setCurrentText(QStringLiteral("2"));
    form->addRow(new QLabel(QStringLiteral("Meses:"), panel), ComboBox1);

    Button1 = new QPushButton(QStringLiteral("CALCULAR"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    panelLayout->addWidget(Button1);

    auto *cycles = new QGroupBox(QStringLiteral("Ciclos"), panel);
    cycles->setObjectName(QStringLiteral("GroupBox1"));
    auto *cyclesLayout = new QVBoxLayout(cycles);
    CheckBox1 = new QCheckBox(QStringLiteral("3D"), cycles);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    cyclesLayout->addWidget(CheckBox1);
    for (int i = 0; i < 4; ++i) {
        auto *check = new QCheckBox(QString::fromUtf8(kCycleCheckTexts[i]), cycles);
        // Numbered from 2 because CheckBox1 is the 3D switch: cycle 0 gets CheckBox2 and cycle 3
        // gets CheckBox5.
        check->setObjectName(QStringLiteral("CheckBox%1").arg(i + 2));
        check->setChecked(true);
        cyclesLayout->addWidget(check);
        m_cycleChecks << check;
        // The index is captured by value, since the loop variable is gone when the click comes.
        // clicked, unlike toggled, is not sent when code changes the box.
        connect(check, &QCheckBox::clicked, this, [this, i] { CycleCheckClick(i); });
    }
    panelLayout->addWidget(cycles);
    panelLayout->addStretch();

    Button2 = new QPushButton(QStringLiteral("Salir"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    panelLayout->addWidget(Button2);
    return panel;
}

void TBioR::buildChart(QWidget *parent)
{
    Chart1 = new platform::Chart(parent);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setTitle(QStringLiteral("BIORRITMOS"));
    Chart1->setLegendVisible(true);
    Chart1->set3D(false);
    for (size_t i = 0; i < kBiorhythmCycles.size(); ++i) {
        // Added in cycle order, because calculate() and CycleCheckClick() later find a series by
        // this index alone.
        auto *series = Chart1->addSeries(platform::ChartSeries::Kind::Line,
                                         QString::fromUtf8(kBiorhythmCycles[i].title), kCycleColors[i]);
        series->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        series->setLineWidth(2);
    }

    // The help text lies over the chart until asked for; so does the
    // calendar, built then (calendar()).
    Memo1 = new QPlainTextEdit(Chart1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // No layout manages this child of the chart, so it keeps this place and size when the window
    // is resized.
    Memo1->setGeometry(20, 40, 560, 360);
    Memo1->hide();
}

// Makes the calendar at the first call and returns the same one afterwards. MonthCalendar1 may be
// null until then, so code that can run earlier has to come through here.
QCalendarWidget *TBioR::calendar()
{
    // A month calendar took a tenth of the window's start.
    if (!MonthCalendar1) {
        MonthCalendar1 = new QCalendarWidget(Chart1);
        MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
        MonthCalendar1->move(20, 40);
        MonthCalendar1->resize(MonthCalendar1->sizeHint());
        MonthCalendar1->hide();
        connect(MonthCalendar1, &QCalendarWidget::activated, this, &TBioR::MonthCalendar1DblClick);
    }
    return MonthCalendar1;
}

void TBioR::buildMenus(QWidget *panel)
{
    auto *ayuda = menuBar()->addAction(QStringLiteral("Ayuda"));
    ayuda->setObjectName(QStringLiteral("Ayuda1"));
    auto *salir = menuBar()->addAction(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("Salir1"));
    auto *acerca = menuBar()->addAction(QStringLiteral("Acerca de..."));
    acerca->setObjectName(QStringLiteral("Acercade1"));
    connect(ayuda, &QAction::triggered, this, &TBioR::Ayuda1Click);
    connect(salir, &QAction::triggered, this, &TBioR::Salir1Click);
    connect(acerca, &QAction::triggered, this, &TBioR::Acercade1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each row holds an object name, a caption and the handler to call; a new entry needs only a
    // row here and its method.
    const struct
    {
        const char *name;
        const char *caption;
        void (TBioR::*handler)();
    } popupItems[] = {
        {"AbrirWordyPegarpantalla1", "Abrir Word y Pegar pantalla", &TBioR::AbrirWordyPegarpantalla1Click},
        {"ImprimirpantallaenVertical1", "Imprimir pantalla en Vertical",
         &TBioR::ImprimirpantallaenVertical1Click},
        {"ImrpimirpantallaenHorizontal1", "Imrpimir pantalla en Horizontal",
         &TBioR::ImrpimirpantallaenHorizontal1Click},
        {"Imprimirgrafica1", "Imprimir grafica", &TBioR::Imprimirgrafica1Click},
        {"Copiargraficaaportapapeles1", "Copiar grafica a portapapeles",
         &TBioR::Copiargraficaaportapapeles1Click},
    };
    for (const auto &item : popupItems) {
        QAction *action = PopupMenu1->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }
    // Chart and panel share one menu. The position arrives in the coordinates of the widget
    // clicked, so that same widget has to map it to the screen.
    for (QWidget *owner : {static_cast<QWidget *>(Chart1), panel}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint &pos) { PopupMenu1->popup(owner->mapToGlobal(pos)); });
    }
}

void TBioR::connectControls()
{
    connect(Button1, &QPushButton::clicked, this, &TBioR::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TBioR::Salir1Click);
    // A count counts once typed in full (Enter or leaving the box) or chosen,
    // never half-typed ("-" on the way to "-3").
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_monthsTyped = true; });
    // editingFinished also comes when the box is left without typing; the flag keeps that from
    // recalculating, and from repeating an error message for text already reported.
    connect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_monthsTyped)
            ComboBox1Change();
    });
    connect(ComboBox1, &QComboBox::activated, this, &TBioR::ComboBox1Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &TBioR::CheckBox1Click);
    Label2->installEventFilter(this);
    Label3->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
}

// Show events come again whenever the window is hidden and shown, so the flag limits FormShow() to
// the first one. Otherwise a start date typed by the user would be replaced by the current time.
void TBioR::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

bool TBioR::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first, as only then is the cast to QMouseEvent valid. The event is still
    // passed on afterwards, so the labels and the text view also receive it.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label2)
            Label2Click();
        else if (watched == Label3)
            Label3Click();
        else if (watched == Memo1->viewport())
            Memo1Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TBioR::FormShow()
{
    // The formats are applied before the first date is written into the field, and the field is
    // filled before calculate() reads it back.
    platform::Formats::apply();
    MaskEdit2->setText(platform::formatDateTime(platform::now()));
    calculate();
}

void TBioR::Button1Click()
{
    calculate();
}

void TBioR::ComboBox1Change()
{
    m_monthsTyped = false;
    calculate();
}

// Checks birth, start and month count in that order and stops at the first that cannot be read,
// with a message; the chart then keeps its earlier title and curves. With start 15/03/2024 and 2
// months the chart ends on 30/04/2024, which makes 17 + 30 = 47 points per curve, and without a
// name its title is "Biorritmos  (03/2024 - 04/2024)".
void TBioR::calculate()
{
    const auto birth = platform::parseDateTime(MaskEdit1->text());
    if (!birth) {
        platform::Messages::error(
            QStringLiteral("'%1' no es una fecha y hora válida").arg(MaskEdit1->text()), this);
        return;
    }
    const auto start = platform::parseDateTime(MaskEdit2->text());
    if (!start) {
        platform::Messages::error(
            QStringLiteral("'%1' no es una fecha y hora válida").arg(MaskEdit2->text()), this);
        return;
    }
    bool ok = false;
    // Blanks around the number are accepted. So are 0 and negative counts: the end then falls
    // before the start, no day is charted and the series receive empty lists.
    const int months = ComboBox1->currentText().trimmed().toInt(&ok);
    if (!ok) {
        platform::Messages::error(
            QStringLiteral("'%1' no es un valor entero válido").arg(ComboBox1->currentText()), this);
        return;
    }

    const BiorhythmChart result = calculateBiorhythm(Edit1->text(), *birth, *start, months);
    Chart1->setTitle(result.title);
    // The curves share one list of day labels, as calculateBiorhythm() adds one label and one
    // value per cycle for each day.
    for (int i = 0; i < int(result.values.size()); ++i)
        Chart1->series(i)->setValues(result.values[i], result.labels);
}

void TBioR::CheckBox1Click()
{
    Chart1->set3D(CheckBox1->isChecked());
}

void TBioR::CycleCheckClick(int cycle)
{
    // Only the visibility changes; calculate() goes on filling hidden series, so a cycle switched
    // on again needs no new calculation.
    Chart1->series(cycle)->setVisible(m_cycleChecks.at(cycle)->isChecked());
}

// `target` is 1 for the birth field and 2 for the start field, and is kept until a date is chosen.
// Clicking the other label while the calendar is open just redirects the choice to that field.
void TBioR::showCalendar(int target)
{
    m_calendarTarget = target;
    // calendar() has to be called before the next line, which uses the pointer directly and would
    // find it null at the first use.
    calendar()->raise();
    MonthCalendar1->show();
}

void TBioR::Label2Click()
{
    showCalendar(1);
}

void TBioR::Label3Click()
{
    showCalendar(2);
}

void TBioR::MonthCalendar1DblClick()
{
    // The calendar supplies only a day, so the current time of day is added to complete the field:
    // picking 05/06/1990 at 14:30 gives that date with 14:30. The chart is not recalculated here;
    // it follows at the next calculate().
    const QString text = platform::formatDate(MonthCalendar1->selectedDate()) + u' '
                         + platform::formatTime(platform::now().time());
    if (m_calendarTarget == 1)
        MaskEdit1->setText(text);
    else if (m_calendarTarget == 2)
        MaskEdit2->setText(text);
    MonthCalendar1->hide();
    // 0 means that no field is waiting for a date.
    m_calendarTarget = 0;
}

void TBioR::Ayuda1Click()
{
    // The menu entry works as a switch: a second choice hides the text, as does a left click on
    // it.
    if (Memo1->isVisible()) {
        Memo1->hide();
        return;
    }
    // Read as it opens, so a missing file is reported where it was asked for.
    QString text;
    // On failure the method leaves before touching Memo1, so the text view stays hidden.
    if (const shared::RecordResult read = readHelpText(m_host.programFolder(), &text); !read) {
        platform::Messages::error(read.error, this);
        return;
    }
    Memo1->setPlainText(text);
    Memo1->show();
    Memo1->raise();
}

void TBioR::Memo1Click()
{
    Memo1->hide();
}

void TBioR::Salir1Click()
{
    close();
}

void TBioR::Acercade1Click()
{
    m_host.showAbout();
}

void TBioR::AbrirWordyPegarpantalla1Click()
{
    // The copy comes before the launch, so that the clipboard is already filled when the word
    // processor is asked to start. An empty string from the launch counts as success, and anything
    // else is shown as the error.
    platform::copyWidgetToClipboard(this);
    const QString error = platform::Launcher::startWordProcessor(QString());
    if (!error.isEmpty())
        platform::Messages::error(error, this);
}

// Shared by the two print entries for the whole window, which differ only in the orientation they
// pass.
void TBioR::printWindow(QPageLayout::Orientation orientation)
{
    platform::showPrintResult(
        platform::printWidget(this, QStringLiteral("Biorritmos"), orientation, false), this);
}

void TBioR::ImprimirpantallaenVertical1Click()
{
    printWindow(QPageLayout::Portrait);
}

void TBioR::ImrpimirpantallaenHorizontal1Click()
{
    printWindow(QPageLayout::Landscape);
}

void TBioR::Imprimirgrafica1Click()
{
    platform::PrintJob job(QStringLiteral("Biorritmos"), QPageLayout::Landscape);
    // When begin() returns false nothing is drawn, and the job's result goes to showPrintResult(),
    // as it does after a finished job.
    if (!job.begin(false, this))
        return platform::showPrintResult(job.result(), this);
    // The target area starts at the page's origin and has its full size; fitToArea() works out the
    // rectangle for the chart from the chart's current size. Drawing has to lie between begin()
    // and finish().
    Chart1->render(&job.painter(), platform::fitToArea(Chart1->size(), QRect(QPoint(0, 0), job.pageSize())));
    platform::showPrintResult(job.finish(), this);
}

void TBioR::Copiargraficaaportapapeles1Click()
{
    // Rendered at the size the chart has on screen, and without the panel and menus, unlike the
    // copy made for the word processor, which takes the whole window.
    platform::copyImageToClipboard(Chart1->renderImage(Chart1->size()));
}

} // namespace ciclomat
