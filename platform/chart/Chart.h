#pragma once

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartSeries.h"

#include <QImage>
#include <QWidget>

namespace platform {

// A chart drawn with QPainter: title, legend at the bottom, a left value
// axis, a bottom axis of text labels, line, bar and average series, an
// optional pseudo-3D view, a gradient back wall, zoom and point hit tests.
// The chart owns its series.
class Chart : public QWidget
{
    Q_OBJECT
public:
    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

    const ChartOptions &options() const { return m_options; }

    QString title() const { return m_options.title; }
    void setTitle(const QString &title);
    void setLegendVisible(bool visible);
    void setAxisRange(double minimum, double maximum); // fixed left axis
    void setAxisAutomatic();
    void setLabelsRotated(bool rotated);

    void set3D(bool on);
    bool is3D() const { return m_options.view3D; }
    void setDepthPercent(int percent);                  // held to 1..100
    // Turns the orthogonal view off, like the rotation scroll bars did.
    void setRotation(int degrees);                      // held to 270..360
    void setOrthogonal(bool orthogonal);

    void setPanelColor(const QColor &color);
    void setGradientVisible(bool visible);
    void setGradientStart(const QColor &color);
    void setGradientEnd(const QColor &color);
    void setGradientDirection(ChartOptions::GradientDirection direction);

    // 111 enlarges, 85 shrinks; zooms add up until undoZoom().
    void zoomPercent(double percent);
    void undoZoom();

    ChartSeries *addSeries(ChartSeries::Kind kind, const QString &title, const QColor &color);
    ChartSeries *addAverageSeries(const QString &title, ChartSeries *source, const QColor &color);
    int seriesCount() const { return int(m_series.size()); }
    ChartSeries *series(int index) const { return m_series.value(index); }
    int indexOf(const ChartSeries *series) const;
    void clearSeries();

    ChartHit hitTest(const QPointF &pos, int onlySeries = -1) const;
    // Where a point is drawn in the widget (see ChartRenderer::pointPosition).
    std::optional<QPointF> pointPosition(int series, int point) const;
    QRectF plotRect() const;

    // The picture for the clipboard or a report, whether shown or not:
    // `size` pixels, laid out at `size` / `pixelRatio` so that a picture for
    // paper keeps the texts' proportions of the screen.
    using QWidget::render;
    QImage renderImage(const QSize &size, qreal pixelRatio = 1) const;
    // Draws the chart as laid out at the widget's size (or at the target's
    // size when the widget has none) scaled into `target`, e.g. on a printer.
    void render(QPainter *painter, const QRectF &target) const;

    QSize sizeHint() const override { return {640, 420}; }

signals:
    void pointClicked(int series, int point);
    // The point under the mouse changed; (-1, -1) when there is none.
    void hoveredPointChanged(int series, int point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ChartRenderer renderer() const { return ChartRenderer(m_options, m_series); }
    ChartSeries *adopt(ChartSeries *series);
    void setHovered(const ChartHit &hit);

    ChartOptions m_options;
    QList<ChartSeries *> m_series;
    ChartHit m_hovered;
};

} // namespace platform
