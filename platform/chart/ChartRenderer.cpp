/*
 * Computes where each part of a chart goes and paints it. A Layout is built anew from the options
 * and series for each paint, hit test or position query, so what is drawn and what the mouse hits
 * follow the same geometry. Layout converts categories and values to pixels and holds the paint
 * steps; the renderer decides their order. In the 3D view the depth is shared out among the
 * visible series, the first at the back and the last in front.
 */
#include "platform/chart/ChartRenderer.h"

#include "platform/chart/ChartSeries.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

namespace platform {

namespace {

constexpr double Margin = 8;
constexpr double BarGroupWidth = 0.7;   // part of a category the bars fill
// Pixels around a point that still count as hitting it.
constexpr double HitRadius = 6;
constexpr double LegendSwatch = 24;

QFont makeFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// At most two decimals, without trailing zeros: 3.14159 gives 3.14 and 2.0 gives 2, written with
// the locale's decimal sign.
QString valueText(double value)
{
    return QLocale().toString(std::round(value * 100) / 100, 'g', QLocale::FloatingPointShortest);
}

// A round step that gives about one tick per `count` of the range.
double niceStep(double range, double count)
{
    // For a range of 30 and a count of 8 the raw step is 3.75, its power 1 and its mantissa 3.75,
    // which is raised to 5. The range must be above zero for the logarithm.
    const double raw = range / qMax(1.0, count);
    const double power = std::pow(10, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    const double nice = mantissa <= 1 ? 1 : mantissa <= 2 ? 2 : mantissa <= 5 ? 5 : 10;
    return nice * power;
}

// The faces of a bar that can be seen. Without depth the top and side collapse to lines.
struct BarFaces
{
    QRectF front;
    QPolygonF top;
    QPolygonF side;
};

} // namespace

// The geometry of one chart at one size. It points to the renderer's series and options, so it is
// used only inside the call that built it.
struct ChartRenderer::Layout
{
    QFont titleFont = makeFont(15, true);
    QFont axisFont = makeFont(11);
    QFont legendFont = makeFont(11);
    QFont markFont = makeFont(10);

    QRectF rect;
    QRectF titleRect;
    QRectF legendRect;
    QList<QList<int>> legendRows;
    QRectF plot;            // front face of the plot
    QPointF depth;          // from the front face to the back wall
    // The visible ranges after zooming. On the x axis category i covers i to i + 1, with its
    // centre at i + 0.5.
    double yMin = 0, yMax = 1;
    double xMin = 0, xMax = 1;
    int categories = 0;
    QStringList labels;
    double labelHeight = 0;
    QList<double> ticks;
    int tickDecimals = 0;
    QList<int> visible;     // visible series, in drawing order
    QList<int> zSlot;       // per series: place in depth (0 = back)
    QList<int> barSlot;     // per series: place beside other bars, -1 for others
    int barCount = 0;

    // With a range of 1 to 3 on a plot 400 wide starting at 100, category position 2.5 lands at
    // 400.
    double xOf(double category) const
    {
        return plot.left() + (category - xMin) / (xMax - xMin) * plot.width();
    }
    // Subtracted from the bottom because pixel rows grow downwards while values grow upwards.
    double yOf(double value) const
    {
        return plot.bottom() - (value - yMin) / (yMax - yMin) * plot.height();
    }
    // Front edge of a series' slot in depth. With two visible series and a depth of (20, -20) the
    // first starts at (10, -10) and the second at (0, 0). Meant for visible series only; hidden
    // ones have no slot of their own.
    QPointF nearOffset(int series) const
    {
        const int m = int(visible.size());
        return depth * double(m - 1 - zSlot[series]) / m;
    }
    QPointF depthStep() const { return visible.isEmpty() ? QPointF() : depth / visible.size(); }
    QRectF backWall() const { return plot.translated(depth); }
    // The front face with the space behind it; `grow` widens it on all sides.
    QPolygonF plotHull(double grow = 0) const
    {
        // Six corners are enough because layout() makes the depth point right and up. Without
        // depth the outline is the plain front rectangle.
        const QRectF front = plot.adjusted(-grow, -grow, grow, grow);
        const QRectF back = front.translated(depth);
        return QPolygonF({front.bottomLeft(), front.bottomRight(), back.bottomRight(),
                          back.topRight(), back.topLeft(), front.topLeft()});
    }
    // Judged by the centre: with a visible range of 1 to 3, categories 1 and 2 are shown.
    bool categoryShown(int index) const { return index + 0.5 >= xMin && index + 0.5 <= xMax; }

    const QList<ChartSeries *> *series = nullptr;
    const ChartOptions *options = nullptr;

    // Bars of several series stand side by side inside their category.
    double pointX(int s, int i) const
    {
        // Lines go through the middle of the category.
        if (barSlot[s] < 0)
            return xOf(i + 0.5);
        const double width = BarGroupWidth / barCount;
        // With two bar series each bar is 0.35 of a category wide, and their centres are at 0.325
        // and 0.675.
        return xOf(i + (1 - BarGroupWidth) / 2 + (barSlot[s] + 0.5) * width);
    }
    QPointF point(int s, int i) const
    {
        return QPointF(pointX(s, i), yOf((*series)[s]->value(i))) + nearOffset(s);
    }
    BarFaces barFaces(int s, int i) const
    {
        const double half = (xOf(BarGroupWidth / barCount) - xOf(0)) / 2;
        const QPointF top = point(s, i);
        // Bars stand on zero, or on the nearest end of the axis when zero is outside it: on an
        // axis from 50 to 100 they rise from 50.
        const QPointF base(top.x(), yOf(qBound(yMin, 0.0, yMax)) + nearOffset(s).y());
        BarFaces faces;
        // A negative value puts the "top" below the base; normalizing makes the upper edge the top
        // again, which the faces below rely on.
        faces.front = QRectF(QPointF(top.x() - half, top.y()), QPointF(top.x() + half, base.y())).normalized();
        const QPointF step = depthStep();
        const QPointF tl = faces.front.topLeft(), tr = faces.front.topRight();
        const QPointF br = faces.front.bottomRight();
        faces.top = QPolygonF({tl, tr, tr + step, tl + step});
        faces.side = QPolygonF({tr, br, br + step, tr + step});
        return faces;
    }
    // The area that counts as a point under the mouse, in the same place as the point is painted.
    QPainterPath hitShape(int s, int i) const
    {
        QPainterPath shape;
        if (barSlot[s] >= 0) {
            const BarFaces faces = barFaces(s, i);
            shape.addRect(faces.front);
            shape.addPolygon(faces.top);
            shape.addPolygon(faces.side);
            // Joins the three faces into one outline.
            return shape.simplified();
        }
        const QPointF p = point(s, i);
        shape.addEllipse(p, HitRadius, HitRadius);
        // In depth a point is the front end of a ridge, so the area is stretched along the whole
        // slot with the same radius.
        if (!depth.isNull()) {
            QPainterPath ridge(p);
            ridge.lineTo(p + depthStep());
            QPainterPathStroker stroker;
            stroker.setWidth(HitRadius * 2);
            shape = shape.united(stroker.createStroke(ridge));
        }
        return shape;
    }

    void paintTitle(QPainter &p) const;
    void paintWalls(QPainter &p) const;
    void paintAxes(QPainter &p) const;
    void paintLine(QPainter &p, int s) const;
    void paintBars(QPainter &p, int s) const;
    void paintAverage(QPainter &p, int s) const;
    void paintMarks(QPainter &p, int s) const;
    void paintLegend(QPainter &p) const;
};

ChartRenderer::ChartRenderer(const ChartOptions &options, const QList<ChartSeries *> &series)
    : m_options(options), m_series(series)
{
}

QStringList ChartRenderer::categoryLabels() const
{
    // The longest visible series sets the number of categories. Averages are left out because they
    // span the points of another series.
    int count = 0;
    for (const ChartSeries *series : m_series) {
        if (series->isVisible() && series->kind() != ChartSeries::Kind::Average)
            count = qMax(count, series->count());
    }
    // A category takes the first label a visible series gives it, like the
    // old charts; without any it shows its number.
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        QString label;
        for (const ChartSeries *series : m_series) {
            if (series->isVisible() && !series->label(i).isEmpty()) {
                label = series->label(i);
                break;
            }
        }
        // Numbers start at 0, so a third category without a label shows 2.
        labels.append(label.isEmpty() ? QString::number(i) : label);
    }
    return labels;
}

// Takes space away step by step: title from the top, legend and axis labels from the bottom, tick
// texts from the left and depth from the top and right. The order matters, because each step
// measures what the ones before have left.
ChartRenderer::Layout ChartRenderer::layout(const QRectF &rect) const
{
    Layout l;
    l.rect = rect;
    l.series = &m_series;
    l.options = &m_options;
    QRectF area = rect.adjusted(Margin, Margin, -Margin, -Margin);

    if (!m_options.title.isEmpty()) {
        const double height = QFontMetricsF(l.titleFont).height() + 6;
        l.titleRect = QRectF(area.left(), area.top(), area.width(), height);
        area.setTop(area.top() + height);
    }

    l.zSlot.fill(0, m_series.size());
    l.barSlot.fill(-1, m_series.size());
    bool anyBars = false;
    // Starting from infinities lets the first value set both limits. With no values low stays
    // above high, which the check further down recognizes.
    double low = qInf(), high = -qInf();
    for (int s = 0; s < m_series.size(); ++s) {
        const ChartSeries *series = m_series[s];
        if (!series->isVisible())
            continue;
        // Counted before appending, so hidden series leave no gap: with the second of three
        // hidden, the others get slots 0 and 1.
        l.zSlot[s] = int(l.visible.size());
        l.visible.append(s);
        if (series->kind() == ChartSeries::Kind::Bar) {
            l.barSlot[s] = l.barCount++;
            anyBars = true;
        }
        if (series->kind() == ChartSeries::Kind::Average) {
            // An average widens the range only when its source has values to average.
            if (series->source() && series->source()->count() > 0) {
                low = qMin(low, series->average());
                high = qMax(high, series->average());
            }
            continue;
        }
        for (double value : series->values()) {
            low = qMin(low, value);
            high = qMax(high, value);
        }
    }

    if (m_options.legendVisible && !l.visible.isEmpty()) {
        const QFontMetricsF fm(l.legendFont);
        const double maxWidth = area.width() - 16;
        double rowWidth = 0, widest = 0;
        l.legendRows.append(QList<int>());
        for (int s : std::as_const(l.visible)) {
            const double width = LegendSwatch + 6 + fm.horizontalAdvance(m_series[s]->title()) + 14;
            // An entry too wide for a row still gets one, since a new row starts only after a
            // filled one. With 300 available and entries of 120, two fit and the third begins the
            // next row.
            if (!l.legendRows.last().isEmpty() && rowWidth + width > maxWidth) {
                l.legendRows.append(QList<int>());
                rowWidth = 0;
            }
            l.legendRows.last().append(s);
            rowWidth += width;
            widest = qMax(widest, rowWidth);
        }
        const double height = l.legendRows.size() * (fm.height() + 4) + 8;
        l.legendRect = QRectF(area.center().x() - (widest + 12) / 2, area.bottom() - height,
                              widest + 12, height);
        area.setBottom(area.bottom() - height - 6);
    }

    l.labels = categoryLabels();
    l.categories = int(l.labels.size());
    const QFontMetricsF axisMetrics(l.axisFont);
    // Turned labels need their text width as height. The limit of 40 percent keeps long texts from
    // using up the plot.
    if (m_options.labelsRotated) {
        for (const QString &label : std::as_const(l.labels))
            l.labelHeight = qMax(l.labelHeight, axisMetrics.horizontalAdvance(label));
        l.labelHeight = qMin(l.labelHeight, area.height() * 0.4) + 8;
    } else {
        l.labelHeight = axisMetrics.height() + 8;
    }

    // A fixed axis replaces the range found in the data. An automatic one is stretched to include
    // zero when there are bars, so values from 40 to 90 give an axis from 0 to 90.
    if (!m_options.axisAutomatic) {
        low = m_options.axisMinimum;
        high = m_options.axisMaximum;
    } else if (anyBars) {
        low = qMin(low, 0.0);
        high = qMax(high, 0.0);
    }
    // Gives yOf and niceStep a range above zero. No data, or a limit that is not finite, falls
    // back to 0 to 1; a single value of 5 becomes 4 to 6.
    if (!(low <= high) || !std::isfinite(high - low)) {
        low = 0;
        high = 1;
    } else if (low == high) {
        low -= 1;
        high += 1;
    }
    // Zoom narrows both ranges around their centres: at 2, values 0 to 100 show 25 to 75 and four
    // categories show 1 to 3. Counting at least one category avoids a range of zero width.
    const double zoom = m_options.zoom > 0 ? m_options.zoom : 1;
    const double yHalf = (high - low) / 2 / zoom, yCentre = (high + low) / 2;
    l.yMin = yCentre - yHalf;
    l.yMax = yCentre + yHalf;
    const double xHalf = qMax(1, l.categories) / 2.0 / zoom, xCentre = qMax(1, l.categories) / 2.0;
    l.xMin = xCentre - xHalf;
    l.xMax = xCentre + xHalf;

    const auto makeTicks = [&l, &axisMetrics](double plotHeight) {
        // Aims at one tick per 2.2 text heights so the numbers do not touch.
        const double step = niceStep(l.yMax - l.yMin, plotHeight / (axisMetrics.height() * 2.2));
        // A step of 0.05 needs 2 decimals and a step of 5 none. The small addition keeps an exact
        // power such as 0.1 from being rounded down to one decimal more.
        l.tickDecimals = qMax(0, int(-std::floor(std::log10(step) + 1e-9)));
        l.ticks.clear();
        // Counted by index: adding the step to a large value may not change it.
        const double first = std::ceil(l.yMin / step - 1e-9);
        // The limit of 1000 ends the loop whatever the numbers are.
        for (int k = 0; k < 1000; ++k) {
            const double t = (first + k) * step;
            if (t > l.yMax + step * 1e-9)
                break;
            // Skips a tick that rounding has made equal to the last one, and writes a tiny
            // remainder near zero as exactly 0.
            if (l.ticks.isEmpty() || t > l.ticks.last())
                l.ticks.append(std::abs(t) < step * 1e-9 ? 0 : t);
        }
    };
    // A first pass with an estimated height, needed only for the width of the tick texts; the plot
    // cannot be placed before that is known.
    makeTicks(area.height() - l.labelHeight);
    double tickWidth = 0;
    for (double t : std::as_const(l.ticks))
        tickWidth = qMax(tickWidth, axisMetrics.horizontalAdvance(QLocale().toString(t, 'f', l.tickDecimals)));

    // Half a text height stays free above the plot, since the topmost number is centred on its
    // tick.
    QRectF plot(area.left() + tickWidth + 10, area.top() + axisMetrics.height() / 2,
                0, 0);
    plot.setRight(area.right() - axisMetrics.height() / 2);
    plot.setBottom(area.bottom() - l.labelHeight);
    if (m_options.view3D) {
        // At 100 percent the depth is half the shorter side. A plot of 400 x 300 at 50 percent
        // gives 75, which at 45 degrees becomes (53, -53).
        const double depth = qMin(plot.width(), plot.height())
                             * qBound(1, m_options.depthPercent, 100) / 200.0;
        // Rotation 270 counts as 0 degrees and points the depth to the right; 360 counts as 90 and
        // points it straight up.
        const double angle = qDegreesToRadians(
            m_options.orthogonal ? 45.0 : double(qBound(270, m_options.rotation, 360) - 270));
        l.depth = QPointF(std::round(depth * std::cos(angle)), -std::round(depth * std::sin(angle)));
        // The front face shrinks by the depth, so the back wall still ends inside the area.
        plot.setRight(plot.right() - l.depth.x());
        plot.setTop(plot.top() - l.depth.y());
    }
    // Whole pixels keep edges and grid lines crisp.
    l.plot = QRectF(QPointF(std::round(plot.left()), std::round(plot.top())),
                    QPointF(std::round(plot.right()), std::round(plot.bottom())));
    // Repeated because depth and rounding have changed the height the first pass assumed.
    makeTicks(plot.height());
    return l;
}

QRectF ChartRenderer::plotRect(const QRectF &rect) const
{
    return layout(rect).plot;
}

// Gives no position for a hidden series, an average or an index out of range. A point zoomed out
// of view still gets one, outside the plot.
std::optional<QPointF> ChartRenderer::pointPosition(const QRectF &rect, int series, int point) const
{
    const Layout l = layout(rect);
    if (series < 0 || series >= m_series.size() || !m_series[series]->isVisible()
        || m_series[series]->kind() == ChartSeries::Kind::Average
        || point < 0 || point >= m_series[series]->count())
        return std::nullopt;
    return l.point(series, point);
}

ChartHit ChartRenderer::hitTest(const QRectF &rect, const QPointF &pos, int onlySeries) const
{
    const Layout l = layout(rect);
    // Parts zoomed out of the plot are clipped when painted, so they must not react to the mouse
    // either.
    if (!l.plotHull().containsPoint(pos, Qt::OddEvenFill))
        return {};
    // Later series and later bars are drawn over earlier ones.
    for (auto it = l.visible.crbegin(); it != l.visible.crend(); ++it) {
        const int s = *it;
        // With onlySeries set, other series are passed over even where they cover it. Averages
        // give no hits because they have no points of their own.
        if ((onlySeries >= 0 && s != onlySeries) || m_series[s]->kind() == ChartSeries::Kind::Average)
            continue;
        for (int i = m_series[s]->count() - 1; i >= 0; --i) {
            if (l.categoryShown(i) && l.hitShape(s, i).contains(pos))
                return {s, i};
        }
    }
    return {};
}

// Paints from back to front. The axes follow the series so that bars and ribbons do not hide them,
// and marks and legend come last.
void ChartRenderer::paint(QPainter *painter, const QRectF &rect) const
{
    const Layout l = layout(rect);
    QPainter &p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect, m_options.panelColor);
    l.paintTitle(p);
    l.paintWalls(p);

    p.save();
    QPainterPath clip;
    // Half a pixel wider than the plot, so outlines lying on its border are not cut. Intersecting
    // respects a clip the caller has already set.
    clip.addPolygon(l.plotHull(0.5));
    p.setClipPath(clip, Qt::IntersectClip);
    for (int s : l.visible) {
        switch (m_series[s]->kind()) {
        case ChartSeries::Kind::Line:
            l.paintLine(p, s);
            break;
        case ChartSeries::Kind::Bar:
            l.paintBars(p, s);
            break;
        case ChartSeries::Kind::Average:
            l.paintAverage(p, s);
            break;
        }
    }
    p.restore();

    l.paintAxes(p);
    // Marks wait until the clip is lifted, because a box over a high point may reach above the
    // plot.
    for (int s : l.visible) {
        if (m_series[s]->marksVisible())
            l.paintMarks(p, s);
    }
    l.paintLegend(p);
    p.restore();
}

void ChartRenderer::Layout::paintTitle(QPainter &p) const
{
    if (titleRect.isEmpty())
        return;
    p.setFont(titleFont);
    p.setPen(QColor(0, 0, 128));
    p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter, options->title);
}

void ChartRenderer::Layout::paintWalls(QPainter &p) const
{
    const QRectF back = backWall();
    const QColor edge(128, 128, 128);
    p.setPen(edge);
    // Floor and left wall exist only when there is depth.
    if (!depth.isNull()) {
        p.setBrush(options->panelColor.darker(112));
        p.drawPolygon(QPolygonF({plot.bottomLeft(), plot.bottomRight(), back.bottomRight(), back.bottomLeft()}));
        p.setBrush(options->panelColor.darker(104));
        p.drawPolygon(QPolygonF({plot.topLeft(), back.topLeft(), back.bottomLeft(), plot.bottomLeft()}));
    }
    if (options->gradientVisible) {
        const bool across = options->gradientDirection == ChartOptions::GradientDirection::LeftToRight;
        // The vertical gradient runs upwards, with gradientStart at the bottom.
        QLinearGradient gradient(across ? back.topLeft() : back.bottomLeft(),
                                 across ? back.topRight() : back.topLeft());
        gradient.setColorAt(0, options->gradientStart);
        gradient.setColorAt(1, options->gradientEnd);
        p.setBrush(gradient);
    } else {
        p.setBrush(Qt::white);
    }
    p.drawRect(back);

    QPen grid(QColor(160, 160, 160), 1, Qt::DotLine);
    p.setPen(grid);
    for (double t : ticks) {
        const double y = yOf(t);
        // A grid line on the edge would only draw over the frame.
        if (y <= plot.top() + 0.5 || y >= plot.bottom() - 0.5)
            continue;
        // The line lies on the back wall, raised by the depth; in 3D a slanted piece on the left
        // wall joins it to its tick.
        p.drawLine(QPointF(back.left(), y + depth.y()), QPointF(back.right(), y + depth.y()));
        if (!depth.isNull())
            p.drawLine(QPointF(plot.left(), y), QPointF(back.left(), y + depth.y()));
    }
    // Later steps draw outlines and must not inherit the wall's filling.
    p.setBrush(Qt::NoBrush);
}

void ChartRenderer::Layout::paintAxes(QPainter &p) const
{
    p.setPen(Qt::black);
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setFont(axisFont);
    const QFontMetricsF fm(axisFont);
    for (double t : ticks) {
        const double y = yOf(t);
        p.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
        p.drawText(QRectF(rect.left(), y - fm.height() / 2, plot.left() - 6 - rect.left(), fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(t, 'f', tickDecimals));
    }
    // Labels that would overlap the one before are left out.
    double lastRight = -qInf();
    for (int i = 0; i < categories; ++i) {
        if (!categoryShown(i))
            continue;
        const double x = xOf(i + 0.5);
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        // A turned label takes up only its text height along the axis. With centres 30 apart and
        // texts 40 wide, every second label is shown; the left out ones keep their tick.
        const double halfWidth = (options->labelsRotated ? fm.height() : fm.horizontalAdvance(labels[i])) / 2;
        if (x - halfWidth < lastRight + 2)
            continue;
        lastRight = x + halfWidth;
        if (options->labelsRotated) {
            p.save();
            p.translate(x, plot.bottom() + 5);
            // After this turn x runs up the page, so the negative rectangle lies below the axis
            // and right alignment puts the end of the text next to it.
            p.rotate(-90);
            p.drawText(QRectF(-(labelHeight - 8), -fm.height() / 2, labelHeight - 8, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, labels[i]);
            p.restore();
        } else {
            const double width = fm.horizontalAdvance(labels[i]) + 2;
            p.drawText(QRectF(x - width / 2, plot.bottom() + 4, width, fm.height()),
                       Qt::AlignCenter, labels[i]);
        }
    }
}

// Leaves its pen and brush set; the callers reset what they need.
static void drawPointMark(QPainter &p, ChartSeries::PointMark mark, const QPointF &at, const QColor &color)
{
    constexpr double r = 4;
    switch (mark) {
    case ChartSeries::PointMark::None:
        return;
    case ChartSeries::PointMark::Star:
        p.setPen(QPen(color, 1.5));
        p.drawLine(at - QPointF(r, 0), at + QPointF(r, 0));
        p.drawLine(at - QPointF(0, r), at + QPointF(0, r));
        p.drawLine(at - QPointF(r, r) * 0.75, at + QPointF(r, r) * 0.75);
        p.drawLine(at - QPointF(r, -r) * 0.75, at + QPointF(r, -r) * 0.75);
        return;
    case ChartSeries::PointMark::Circle:
        p.setPen(color.darker(150));
        p.setBrush(color);
        p.drawEllipse(at, r, r);
        return;
    case ChartSeries::PointMark::Square:
        p.setPen(color.darker(150));
        p.setBrush(color);
        p.drawRect(QRectF(at - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        return;
    }
}

// A line seen in depth is a ribbon from its front edge to the back of its slot.
static void drawRibbon(QPainter &p, const QPolygonF &line, const QPointF &step, const QColor &color)
{
    p.setPen(color.darker(140));
    p.setBrush(color);
    // One face per segment, so a line with a single point draws no ribbon.
    for (qsizetype i = 1; i < line.size(); ++i)
        p.drawPolygon(QPolygonF({line[i - 1], line[i], line[i] + step, line[i - 1] + step}));
    p.setBrush(Qt::NoBrush);
}

// The points are at the front edge of the series' slot. Point marks are drawn after the line and
// show even when one value leaves no line to draw.
void ChartRenderer::Layout::paintLine(QPainter &p, int s) const
{
    const ChartSeries *line = (*series)[s];
    QPolygonF points;
    for (int i = 0; i < line->count(); ++i)
        points.append(point(s, i));
    if (!depth.isNull()) {
        drawRibbon(p, points, depthStep(), line->color());
    } else {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(line->color(), line->lineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(points);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const QPointF &at : std::as_const(points))
        drawPointMark(p, line->pointMark(), at, line->color());
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void ChartRenderer::Layout::paintBars(QPainter &p, int s) const
{
    const ChartSeries *bars = (*series)[s];
    const QColor color = bars->color();
    for (int i = 0; i < bars->count(); ++i) {
        const BarFaces faces = barFaces(s, i);
        // Skips bars that zooming has moved wholly past the sides.
        if (faces.front.right() < plot.left() || faces.front.left() > plot.right())
            continue;
        p.setPen(color.darker(150));
        if (!depth.isNull()) {
            p.setBrush(color.lighter(130));
            p.drawPolygon(faces.top);
            p.setBrush(color.darker(130));
            p.drawPolygon(faces.side);
        }
        if (bars->gradientBars()) {
            QLinearGradient gradient(faces.front.topLeft(), faces.front.bottomLeft());
            // Mixes the colour with white for the upper end: a component of 0 becomes 0.6 and one
            // of 1 stays 1, so the range is not exceeded.
            gradient.setColorAt(0, QColor::fromRgbF(0.6 + 0.4 * color.redF(), 0.6 + 0.4 * color.greenF(),
                                                    0.6 + 0.4 * color.blueF()));
            gradient.setColorAt(1, color);
            p.setBrush(gradient);
        } else {
            p.setBrush(color);
        }
        p.drawRect(faces.front);
    }
    p.setBrush(Qt::NoBrush);
}

void ChartRenderer::Layout::paintAverage(QPainter &p, int s) const
{
    const ChartSeries *average = (*series)[s];
    const ChartSeries *source = average->source();
    if (!source || source->count() == 0)
        return;
    const double y = yOf(average->average()) + nearOffset(s).y();
    const double dx = nearOffset(s).x();
    const int last = source->count() - 1;
    // Runs from the centre of the first category to that of the last, 0.5 to 4.5 for five values.
    // A single value would give no length, so the line then spans its whole category.
    const QPolygonF line({QPointF(xOf(last > 0 ? 0.5 : 0) + dx, y), QPointF(xOf(last > 0 ? last + 0.5 : 1) + dx, y)});
    if (!depth.isNull()) {
        drawRibbon(p, line, depthStep(), average->color());
    } else {
        p.setPen(QPen(average->color(), average->lineWidth()));
        p.drawPolyline(line);
    }
}

void ChartRenderer::Layout::paintMarks(QPainter &p, int s) const
{
    const ChartSeries *marked = (*series)[s];
    QList<std::pair<QPointF, double>> marks;
    // An average is marked at both ends of its line, or once when its source has a single value.
    if (marked->kind() == ChartSeries::Kind::Average) {
        const ChartSeries *source = marked->source();
        if (!source || source->count() == 0)
            return;
        const QPointF offset = nearOffset(s);
        const double y = yOf(marked->average()) + offset.y();
        marks.append({QPointF(xOf(0.5) + offset.x(), y), marked->average()});
        if (source->count() > 1)
            marks.append({QPointF(xOf(source->count() - 0.5) + offset.x(), y), marked->average()});
    } else {
        for (int i = 0; i < marked->count(); ++i) {
            if (categoryShown(i))
                marks.append({point(s, i), marked->value(i)});
        }
    }
    p.setFont(markFont);
    const QFontMetricsF fm(markFont);
    for (const auto &[at, value] : std::as_const(marks)) {
        // Marks are not clipped, so the ones outside the plot are dropped here; the depth is added
        // because points further back are shifted right.
        if (at.x() < plot.left() || at.x() > plot.right() + depth.x())
            continue; // zoomed out of view
        const QString text = valueText(value);
        const QSizeF size(fm.horizontalAdvance(text) + 6, fm.height() + 2);
        // Centred over the point, with a gap of 6 pixels below the box.
        const QRectF box(QPointF(at.x() - size.width() / 2, at.y() - 6 - size.height()), size);
        p.setPen(QColor(128, 128, 128));
        p.setBrush(QColor(255, 255, 225));
        p.drawRect(box);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }
    p.setBrush(Qt::NoBrush);
}

// Repeats the spacing layout() used to measure the rows; a change to a gap or row height here has
// to be made there too, or the entries leave their box.
void ChartRenderer::Layout::paintLegend(QPainter &p) const
{
    if (legendRect.isEmpty())
        return;
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(legendRect);
    p.setFont(legendFont);
    const QFontMetricsF fm(legendFont);
    double y = legendRect.top() + 4;
    for (const QList<int> &row : legendRows) {
        double x = legendRect.left() + 6;
        for (int s : row) {
            const ChartSeries *item = (*series)[s];
            const QPointF middle(x + LegendSwatch / 2, y + fm.height() / 2);
            // Bars get a filled swatch; lines and averages get a short line with their point mark.
            if (item->kind() == ChartSeries::Kind::Bar) {
                p.setPen(item->color().darker(150));
                p.setBrush(item->color());
                p.drawRect(QRectF(middle - QPointF(6, 5), QSizeF(12, 10)));
            } else {
                p.setPen(QPen(item->color(), 2));
                p.drawLine(QPointF(x + 2, middle.y()), QPointF(x + LegendSwatch - 2, middle.y()));
                p.setRenderHint(QPainter::Antialiasing, true);
                drawPointMark(p, item->pointMark(), middle, item->color());
                p.setRenderHint(QPainter::Antialiasing, false);
            }
            p.setPen(Qt::black);
            const double width = fm.horizontalAdvance(item->title());
            p.drawText(QRectF(x + LegendSwatch + 6, y, width + 2, fm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, item->title());
            x += LegendSwatch + 6 + width + 14;
        }
        y += fm.height() + 4;
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace platform
