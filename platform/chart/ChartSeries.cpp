/*
 * Holds the numbers, labels and look of one chart series and signals every effective change
 * through changed(). Bound model rows pass through reloadFromModel() into setValues(), the same
 * path plain values take, so both get the same clean-up. A series with a source passes on that
 * source's changed() as its own, and average() is worked out afresh on each call.
 */
#include "platform/chart/ChartSeries.h"

#include <QAbstractItemModel>

#include <cmath>

namespace platform {

ChartSeries::ChartSeries(Kind kind, const QString &title, const QColor &color, QObject *parent)
    : QObject(parent), m_kind(kind), m_title(title), m_color(color)
{
}

ChartSeries::~ChartSeries()
{
    // Done while the members still exist; QObject's own destructor would drop the connections only
    // after they are gone.
    disconnectModel();
}

// Stores the value and tells whether it differed, so that setters stay silent when nothing
// changes.
template<typename T>
static bool assign(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

void ChartSeries::setTitle(const QString &title)
{
    if (assign(m_title, title))
        emit changed();
}

void ChartSeries::setColor(const QColor &color)
{
    if (assign(m_color, color))
        emit changed();
}

void ChartSeries::setVisible(bool visible)
{
    if (assign(m_visible, visible))
        emit changed();
}

void ChartSeries::setMarksVisible(bool visible)
{
    if (assign(m_marksVisible, visible))
        emit changed();
}

void ChartSeries::setPointMark(PointMark mark)
{
    if (assign(m_pointMark, mark))
        emit changed();
}

void ChartSeries::setLineWidth(int width)
{
    // Clamped before the comparison: 0 on a series of width 1 counts as no change.
    if (assign(m_lineWidth, qMax(1, width)))
        emit changed();
}

void ChartSeries::setGradientBars(bool gradient)
{
    if (assign(m_gradientBars, gradient))
        emit changed();
}

// A value that is not a finite number is charted as 0.
static double finite(double value)
{
    return std::isfinite(value) ? value : 0;
}

// Replaces all data but leaves a model binding in place, so the next model change overwrites these
// values.
void ChartSeries::setValues(const QList<double> &values, const QStringList &labels)
{
    m_values.clear();
    // A single NaN would otherwise turn the whole sum in average() into NaN.
    for (double value : values)
        m_values.append(finite(value));
    // Keeps one label per value: with 3 values, 5 labels are cut to 3 and 1 label gains two empty
    // ones.
    m_labels = labels.mid(0, values.size());
    while (m_labels.size() < m_values.size())
        m_labels.append(QString());
    emit changed();
}

void ChartSeries::addPoint(double value, const QString &label)
{
    m_values.append(finite(value));
    m_labels.append(label);
    emit changed();
}

void ChartSeries::clear()
{
    setValues({});
}

void ChartSeries::disconnectModel()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
}

void ChartSeries::bindModel(QAbstractItemModel *model, int labelColumn, int valueColumn)
{
    // Must come first, or the previous model would go on triggering reloads.
    disconnectModel();
    m_model = model;
    m_labelColumn = labelColumn;
    m_valueColumn = valueColumn;
    if (model) {
        const auto reload = [this] { reloadFromModel(); };
        m_modelConnections = {
            connect(model, &QAbstractItemModel::dataChanged, this, reload),
            connect(model, &QAbstractItemModel::rowsInserted, this, reload),
            connect(model, &QAbstractItemModel::rowsRemoved, this, reload),
            connect(model, &QAbstractItemModel::rowsMoved, this, reload),
            connect(model, &QAbstractItemModel::modelReset, this, reload),
            connect(model, &QAbstractItemModel::layoutChanged, this, reload),
            connect(model, &QObject::destroyed, this, [this] { bindModel(nullptr, -1, 0); }),
        };
    }
    // Also runs for a null model, which empties the series and emits changed().
    reloadFromModel();
}

void ChartSeries::reloadFromModel()
{
    QList<double> values;
    QStringList labels;
    // An unusable value column leaves both lists empty, while an unusable label column only blanks
    // the labels.
    if (m_model && m_valueColumn >= 0 && m_valueColumn < m_model->columnCount()) {
        const int rows = m_model->rowCount();
        const bool hasLabels = m_labelColumn >= 0 && m_labelColumn < m_model->columnCount();
        values.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            values.append(m_model->index(row, m_valueColumn).data().toDouble());
            labels.append(hasLabels ? m_model->index(row, m_labelColumn).data().toString().trimmed()
                                    : QString());
        }
    }
    setValues(values, labels);
}

void ChartSeries::setSource(ChartSeries *source)
{
    disconnect(m_sourceConnection);
    m_source = source;
    if (source)
        m_sourceConnection = connect(source, &ChartSeries::changed, this, &ChartSeries::changed);
    emit changed();
}

double ChartSeries::average() const
{
    // Without a source, an Average series falls back to its own values. Values 2, 4 and 9 give 15
    // / 3 = 5.
    const QList<double> &values = (m_kind == Kind::Average && m_source) ? m_source->values() : m_values;
    if (values.isEmpty())
        return 0;
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum / values.size();
}

} // namespace platform
