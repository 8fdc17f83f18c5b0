#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace platform {

// One data series of a Chart. Values come either from plain values or from
// the rows of a bound item model (a label column and a value column), which
// is read again whenever the model changes. An Average series has no values
// of its own: it is the mean of another series.
class ChartSeries : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Line, Bar, Average };
    enum class PointMark { None, Star, Circle, Square };

    ChartSeries(Kind kind, const QString &title, const QColor &color, QObject *parent = nullptr);
    ~ChartSeries() override;

    Kind kind() const { return m_kind; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Value marks: a small box with the value over each point (over both
    // ends of an Average line).
    bool marksVisible() const { return m_marksVisible; }
    void setMarksVisible(bool visible);

    // Line series
    PointMark pointMark() const { return m_pointMark; }
    void setPointMark(PointMark mark);
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    // Bar series: bars shaded from a light tint at the top to the colour.
    bool gradientBars() const { return m_gradientBars; }
    void setGradientBars(bool gradient);

    // Plain values; `labels` may be shorter than `values` (missing ones are empty).
    void setValues(const QList<double> &values, const QStringList &labels = {});
    void addPoint(double value, const QString &label = QString());
    void clear();

    // Reads `valueColumn` (and `labelColumn` when >= 0) of every row of
    // `model` now and again on every change of the model. Texts that are not
    // numbers read as 0. Passing nullptr unbinds and empties the series.
    void bindModel(QAbstractItemModel *model, int labelColumn, int valueColumn);
    QAbstractItemModel *model() const { return m_model; }

    // The series an Average series averages.
    void setSource(ChartSeries *source);
    ChartSeries *source() const { return m_source; }
    // Mean of the source's values (Average) or of the own values; 0 when empty.
    double average() const;

    int count() const { return int(m_values.size()); }
    double value(int index) const { return m_values.value(index); }
    QString label(int index) const { return m_labels.value(index); }
    const QList<double> &values() const { return m_values; }

signals:
    // Any change of data or appearance.
    void changed();

private:
    void reloadFromModel();
    void disconnectModel();

    Kind m_kind;
    QString m_title;
    QColor m_color;
    bool m_visible = true;
    bool m_marksVisible = false;
    PointMark m_pointMark = PointMark::None;
    int m_lineWidth = 1;
    bool m_gradientBars = false;
    QList<double> m_values;
    QStringList m_labels;
    QPointer<QAbstractItemModel> m_model;
    int m_labelColumn = -1;
    int m_valueColumn = 0;
    QList<QMetaObject::Connection> m_modelConnections;
    QPointer<ChartSeries> m_source;
    QMetaObject::Connection m_sourceConnection;
};

} // namespace platform
