/*
 * Holds a chart's options and series and leaves the drawing and geometry to a ChartRenderer made
 * afresh for each call. Setters store a value and ask for a repaint, so several changes in a row
 * cost one paint. Mouse events are turned into point hits and reported through signals.
 */
#include "platform/chart/Chart.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Chart::Chart(QWidget *parent) : QWidget(parent)
{
    // Without tracking, moves would arrive only while a button is held and hovering would not
    // work.
    setMouseTracking(true);
    // The renderer fills the whole rectangle with the panel colour, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Chart::~Chart()
{
    // The series go before the list they remove themselves from.
    qDeleteAll(std::exchange(m_series, {}));
}

void Chart::setTitle(const QString &title)
{
    m_options.title = title;
    update();
}

void Chart::setLegendVisible(bool visible)
{
    m_options.legendVisible = visible;
    update();
}

// Limits given in the wrong order are swapped, so the minimum is not above the maximum.
void Chart::setAxisRange(double minimum, double maximum)
{
    m_options.axisAutomatic = false;
    m_options.axisMinimum = qMin(minimum, maximum);
    m_options.axisMaximum = qMax(minimum, maximum);
    update();
}

void Chart::setAxisAutomatic()
{
    m_options.axisAutomatic = true;
    update();
}

void Chart::setLabelsRotated(bool rotated)
{
    m_options.labelsRotated = rotated;
    update();
}

void Chart::set3D(bool on)
{
    m_options.view3D = on;
    update();
}

void Chart::setDepthPercent(int percent)
{
    m_options.depthPercent = qBound(1, percent, 100);
    update();
}

void Chart::setRotation(int degrees)
{
    m_options.rotation = qBound(270, degrees, 360);
    m_options.orthogonal = false;
    update();
}

void Chart::setOrthogonal(bool orthogonal)
{
    m_options.orthogonal = orthogonal;
    update();
}

void Chart::setPanelColor(const QColor &color)
{
    m_options.panelColor = color;
    update();
}

void Chart::setGradientVisible(bool visible)
{
    m_options.gradientVisible = visible;
    update();
}

void Chart::setGradientStart(const QColor &color)
{
    m_options.gradientStart = color;
    update();
}

void Chart::setGradientEnd(const QColor &color)
{
    m_options.gradientEnd = color;
    update();
}

void Chart::setGradientDirection(ChartOptions::GradientDirection direction)
{
    m_options.gradientDirection = direction;
    update();
}

// Factors multiply: 111 twice gives a zoom of 1.2321. Zero and negative percentages are ignored,
// as they would ruin the scale.
void Chart::zoomPercent(double percent)
{
    if (percent <= 0)
        return;
    m_options.zoom *= percent / 100;
    update();
}

void Chart::undoZoom()
{
    m_options.zoom = 1;
    update();
}

ChartSeries *Chart::adopt(ChartSeries *series)
{
    m_series.append(series);
    connect(series, &ChartSeries::changed, this, qOverload<>(&QWidget::update));
    // A series deleted elsewhere leaves the list by itself. Its pointer serves only as a key here,
    // since the object is already being destroyed.
    connect(series, &QObject::destroyed, this, [this, series] {
        m_series.removeOne(series);
        update();
    });
    update();
    return series;
}

ChartSeries *Chart::addSeries(ChartSeries::Kind kind, const QString &title, const QColor &color)
{
    return adopt(new ChartSeries(kind, title, color, this));
}

// The average keeps a link to its source instead of values of its own, and shows its marks from
// the start.
ChartSeries *Chart::addAverageSeries(const QString &title, ChartSeries *source, const QColor &color)
{
    ChartSeries *average = addSeries(ChartSeries::Kind::Average, title, color);
    average->setSource(source);
    average->setMarksVisible(true);
    return average;
}

int Chart::indexOf(const ChartSeries *series) const
{
    return int(m_series.indexOf(series));
}

// The list is emptied before the deletions, so the destroyed handlers find nothing to remove while
// it is being walked. The hover is reset because its indexes no longer name a point.
void Chart::clearSeries()
{
    qDeleteAll(std::exchange(m_series, {}));
    setHovered({});
    update();
}

ChartHit Chart::hitTest(const QPointF &pos, int onlySeries) const
{
    return renderer().hitTest(rect(), pos, onlySeries);
}

std::optional<QPointF> Chart::pointPosition(int series, int point) const
{
    return renderer().pointPosition(rect(), series, point);
}

QRectF Chart::plotRect() const
{
    return renderer().plotRect(rect());
}

// At 1200 x 800 pixels and a ratio of 2 the chart is laid out at 600 x 400. An empty size returns
// a null image.
QImage Chart::renderImage(const QSize &size, qreal pixelRatio) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    renderer().paint(&painter, QRectF(QPointF(0, 0), QSizeF(size) / pixelRatio));
    return image;
}

// Width and height are scaled separately, so a target of another shape stretches the picture.
void Chart::render(QPainter *painter, const QRectF &target) const
{
    const QSizeF layoutSize = size().isEmpty() ? target.size() : QSizeF(size());
    if (layoutSize.isEmpty())
        return;
    painter->save();
    painter->translate(target.topLeft());
    painter->scale(target.width() / layoutSize.width(), target.height() / layoutSize.height());
    renderer().paint(painter, QRectF(QPointF(0, 0), layoutSize));
    painter->restore();
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    renderer().paint(&painter, rect());
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    const ChartHit hit = hitTest(event->position());
    if (hit.isValid())
        emit pointClicked(hit.series, hit.point);
    QWidget::mousePressEvent(event);
}

void Chart::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(hitTest(event->position()));
    QWidget::mouseMoveEvent(event);
}

void Chart::leaveEvent(QEvent *event)
{
    setHovered({});
    QWidget::leaveEvent(event);
}

// Emits only when the point differs, so moving the mouse within one point stays silent.
void Chart::setHovered(const ChartHit &hit)
{
    if (hit == m_hovered)
        return;
    m_hovered = hit;
    emit hoveredPointChanged(hit.series, hit.point);
}

} // namespace platform
