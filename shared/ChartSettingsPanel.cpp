/*
 * Drives a group of charts from one box, two bars and two colour swatches, and keeps their state
 * in one section of a settings file. load() reads the section and sets the controls, whose change
 * signals carry the numbers on to the charts given to setCharts(). save() goes the other way and
 * takes the numbers from the controls. Colours do not wait for save(): pickColor() writes each one
 * as soon as it is chosen, to the path load() last received, so load() has to come before a swatch
 * is used.
 */
#include "shared/ChartSettingsPanel.h"

#include "platform/chart/Chart.h"
#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

namespace shared {

namespace {

// Replaces only the Window role in a copy of the palette, so the widget's other colours stay. A
// child widget shows it only if it fills its own background, which the swatches are set to do.
void paint(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

QScrollBar *bar(const char *name, int minimum, int maximum, int value, QWidget *parent)
{
    auto *scrollBar = new QScrollBar(Qt::Horizontal, parent);
    scrollBar->setObjectName(QString::fromLatin1(name));
    // The range must be set before the value: a new bar runs from 0 to 99, so a start value of 330
    // would be cut to 99.
    scrollBar->setRange(minimum, maximum);
    scrollBar->setValue(value);
    scrollBar->setMinimumWidth(80);
    return scrollBar;
}

} // namespace

ChartSettingsPanel::ChartSettingsPanel(QWidget *window, const Options &options)
    : QWidget(window)
    , m_window(window)
    , m_options(options)
{
    setObjectName(QStringLiteral("ChartSettings"));
    m_box = new QCheckBox(QStringLiteral("3D"), this);
    m_box->setObjectName(options.boxName);
    ScrollBar1 = bar("ScrollBar1", 1, 100, 10, this);
    ScrollBar2 = bar("ScrollBar2", 270, 360, 330, this);
    for (QFrame **target : {&Shape1, &Shape2}) {
        // Framed, so a swatch of the window's own colour stays visible.
        auto *shape = new QFrame(this);
        shape->setFrameShape(QFrame::Box);
        shape->setFixedSize(options.swatchSize);
        shape->setAutoFillBackground(true);
        shape->setCursor(Qt::PointingHandCursor);
        // A QFrame has no click signal, so presses on the swatches reach the panel through
        // eventFilter().
        shape->installEventFilter(this);
        *target = shape;
    }
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2->setObjectName(QStringLiteral("Shape2"));

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    if (options.arrangement == Arrangement::Row) {
        QList<QWidget *> row{m_box, ScrollBar1, ScrollBar2, Shape1, Shape2};
        // Each position counts the labels already inserted. The row ends as box, "2D", ScrollBar1,
        // "3D", "Rotación", ScrollBar2, Shape1, Shape2, so changing the order of the inserts moves
        // the captions.
        if (options.barCaptions) {
            row.insert(1, new QLabel(QStringLiteral("2D"), this));
            row.insert(3, new QLabel(QStringLiteral("3D"), this));
            row.insert(4, new QLabel(QStringLiteral("Rotación"), this));
        }
        int column = 0;
        for (QWidget *widget : row)
            m_grid->addWidget(widget, 0, column++);
    } else {
        // Row 1 of column 0 stays empty here for placeUnderBox(). The stretch on column 1 gives
        // spare width to the bars.
        m_grid->addWidget(m_box, 0, 0);
        m_grid->addWidget(ScrollBar1, 0, 1);
        m_grid->addWidget(ScrollBar2, 1, 1);
        m_grid->addWidget(Shape1, 0, 2);
        m_grid->addWidget(Shape2, 1, 2);
        m_grid->setColumnStretch(1, 1);
    }
    // The box starts unchecked without emitting toggled, so the bars are put by hand into the
    // state BoxClick() would give them.
    ScrollBar1->setEnabled(false);
    ScrollBar2->setEnabled(false);

    // toggled also fires when load() sets the box, which is how stored values reach the charts.
    // The released signals come only from the user letting go of a control.
    connect(m_box, &QCheckBox::toggled, this, &ChartSettingsPanel::BoxClick);
    connect(m_box, &QCheckBox::released, this, &ChartSettingsPanel::released);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &ChartSettingsPanel::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &ChartSettingsPanel::ScrollBar2Change);
    for (QScrollBar *scrollBar : {ScrollBar1, ScrollBar2})
        connect(scrollBar, &QScrollBar::sliderReleased, this, &ChartSettingsPanel::released);
}

// BoxClick() runs first because it enables or disables ScrollBar2, which ScrollBar2Change() may
// test. The panel keeps plain pointers and does not delete the charts, so they must stay alive
// until another list replaces them.
void ChartSettingsPanel::setCharts(const QList<platform::Chart *> &charts)
{
    m_charts = charts;
    BoxClick();
    ScrollBar1Change();
    ScrollBar2Change();
}

void ChartSettingsPanel::placeUnderBox(QWidget *widget)
{
    m_grid->addWidget(widget, 1, 0);
}

QColor ChartSettingsPanel::windowColor() const
{
    return m_window->palette().color(QPalette::Window);
}

void ChartSettingsPanel::setWindowColor(const QColor &color)
{
    paint(m_window, color);
}

// A `which` of 1 sets the start of the gradient; other values set its end.
void ChartSettingsPanel::showGradient(int which, const QColor &color, const QList<platform::Chart *> &charts)
{
    for (platform::Chart *chart : charts) {
        if (which == 1)
            chart->setGradientStart(color);
        else
            chart->setGradientEnd(color);
    }
}

void ChartSettingsPanel::load(const QString &iniPath, const QList<platform::Chart *> &gradientCharts)
{
    m_iniPath = iniPath;
    m_settings = platform::ChartSettings::load(platform::IniFile(iniPath), m_options.section);
    // The window takes each colour in turn, so a stored Color2 wins.
    for (int which : {1, 2})
        setWindowColor(m_settings.resolveColor(which, windowColor()));
    // The box comes before the bars: with rotateOnlyWhile3D, the stored rotation reaches the
    // charts only if ScrollBar2 is already enabled when its value changes. A control that already
    // holds the stored value emits nothing, and its charts keep what they had.
    m_box->setChecked(m_settings.view3D());
    ScrollBar1->setValue(m_settings.depthPercent());
    ScrollBar2->setValue(m_settings.rotation());
    // A second pass is needed because the window colour offered as fallback is now the final one,
    // after both colours have been applied to the window.
    for (int which : {1, 2}) {
        const QColor color = m_settings.resolveColor(which, windowColor());
        paint(which == 1 ? Shape1 : Shape2, color);
        showGradient(which, color, gradientCharts);
    }
}

// The numbers are copied into m_settings before writing, so settings() reports them even if the
// file cannot be written. The path given here does not replace the one pickColor() uses.
void ChartSettingsPanel::save(const QString &iniPath, int lbar)
{
    m_settings.Lbar = lbar;
    m_settings.D3 = m_box->isChecked() ? 1 : 0;
    m_settings.D2D3 = ScrollBar1->value();
    m_settings.Rot = ScrollBar2->value();
    platform::IniFile ini(iniPath);
    if (!m_settings.saveNumbers(ini, m_options.section))
        platform::Messages::error(ini.errorString(), m_window);
}

void ChartSettingsPanel::BoxClick()
{
    const bool on = m_box->isChecked();
    for (platform::Chart *chart : std::as_const(m_charts))
        chart->set3D(on);
    ScrollBar1->setEnabled(on);
    ScrollBar2->setEnabled(on);
}

void ChartSettingsPanel::ScrollBar1Change()
{
    for (platform::Chart *chart : std::as_const(m_charts))
        chart->setDepthPercent(ScrollBar1->value());
}

void ChartSettingsPanel::ScrollBar2Change()
{
    // The bar's enabled state stands for 3D being on, as BoxClick() keeps the two equal.
    // isEnabled() is also false while the panel or its window is disabled, and the rotation is
    // then not passed on either.
    if (m_options.rotateOnlyWhile3D && !ScrollBar2->isEnabled())
        return;
    for (platform::Chart *chart : std::as_const(m_charts))
        chart->setRotation(ScrollBar2->value());
}

// The dialog starts from the stored colour, or from an invalid QColor when the stored text gives
// none. A cancelled dialog changes nothing. After a failed write the error is shown, but the new
// colour still goes to the window, the swatch and, if asked, the charts.
void ChartSettingsPanel::pickColor(int which, bool applyToCharts)
{
    const std::optional<quint32> stored =
        platform::colorValueFromText(which == 1 ? m_settings.Color1 : m_settings.Color2);
    const std::optional<QColor> chosen =
        platform::chooseColor(stored ? platform::colorFromValue(*stored) : QColor(), windowColor());
    if (chosen) {
        setWindowColor(*chosen);
        platform::IniFile ini(m_iniPath);
        if (!m_settings.saveColor(ini, m_options.section, which, *chosen))
            platform::Messages::error(ini.errorString(), m_window);
        paint(which == 1 ? Shape1 : Shape2, *chosen);
        // These are the charts from setCharts(), which need not be the gradient charts load() was
        // given.
        if (applyToCharts)
            showGradient(which, *chosen, m_charts);
    }
    // Emitted after a cancel too, so a listener can rely on it whenever the dialog has closed.
    emit released();
}

void ChartSettingsPanel::Shape1MouseDown()
{
    pickColor(1, true);
}

void ChartSettingsPanel::Shape2MouseDown()
{
    pickColor(2, true);
}

void ChartSettingsPanel::Shape2ContextPopup()
{
    pickColor(2, false);
}

// Returning true keeps a handled event from the swatch itself. Only the event type is tested, so a
// press of any mouse button opens the colour choice. Without secondColourOnContextMenu, a context
// request on Shape2 goes on to the base class.
bool ChartSettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Shape1 && event->type() == QEvent::MouseButtonPress) {
        Shape1MouseDown();
        return true;
    }
    if (watched == Shape2 && event->type() == QEvent::MouseButtonPress) {
        Shape2MouseDown();
        return true;
    }
    if (watched == Shape2 && event->type() == QEvent::ContextMenu && m_options.secondColourOnContextMenu) {
        Shape2ContextPopup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shared
