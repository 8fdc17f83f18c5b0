#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace platform {

class ChartSeries;

// Everything about a chart's look that is not a series.
struct ChartOptions
{
    enum class GradientDirection { LeftToRight, BottomToTop };

    QString title;
    bool legendVisible = true;
    // Left axis: a fixed range, or the range of the visible values.
    bool axisAutomatic = true;
    double axisMinimum = 0;
    double axisMaximum = 100;
    // Bottom labels written upwards, turned by 90 degrees.
    bool labelsRotated = false;

    bool view3D = false;
    int depthPercent = 15;   // 1..100
    bool orthogonal = true;  // depth drawn at 45 degrees; off: by `rotation`
    int rotation = 345;      // 270..360, 360 looks straight at the front

    QColor panelColor = QColor(240, 240, 240);
    bool gradientVisible = true;
    QColor gradientStart = Qt::white;
    QColor gradientEnd = QColor(192, 192, 192);
    GradientDirection gradientDirection = GradientDirection::LeftToRight;

    // Product of the zooms applied around the chart's centre; 1 = not zoomed.
    double zoom = 1.0;
};

// The point of a series at a position: series and point index, or none.
struct ChartHit
{
    int series = -1;
    int point = -1;
    bool isValid() const { return series >= 0 && point >= 0; }
    friend bool operator==(const ChartHit &, const ChartHit &) = default;
};

// Lays out and draws a chart into any rectangle of any paint device, and
// answers hit tests against the same layout, so the screen, images and
// printouts show one picture and clicks match what is drawn.
class ChartRenderer
{
public:
    ChartRenderer(const ChartOptions &options, const QList<ChartSeries *> &series);

    void paint(QPainter *painter, const QRectF &rect) const;

    // Topmost point under `pos`, or only points of series `onlySeries` when
    // it is >= 0. Average lines are not points.
    ChartHit hitTest(const QRectF &rect, const QPointF &pos, int onlySeries = -1) const;

    // Front area of the plot (without the 3D depth) and where a point of a
    // series is drawn: the line point, or the middle of the bar's top edge.
    QRectF plotRect(const QRectF &rect) const;
    std::optional<QPointF> pointPosition(const QRectF &rect, int series, int point) const;

    // Bottom axis labels, one per category, in order.
    QStringList categoryLabels() const;

private:
    struct Layout;
    Layout layout(const QRectF &rect) const;

    const ChartOptions &m_options;
    const QList<ChartSeries *> &m_series;
};

} // namespace platform
