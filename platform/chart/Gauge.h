#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

namespace platform {

// A progress gauge in one of five styles over a range; values outside the
// range are drawn at the nearer end. Its colour may follow the value by rules.
class Gauge : public QWidget
{
    Q_OBJECT
public:
    // The numbers are the codes the practice record stores for the style.
    enum class Style { HorizontalBar = 1, VerticalBar = 2, Needle = 3, Pie = 4, Text = 5 };

    // The colour for values strictly between `above` and `below`. When a value
    // matches several rules the last one wins; when it matches none the
    // gauge keeps the colour it had.
    struct ColorRule
    {
        double above;
        double below;
        QColor color;
    };

    explicit Gauge(QWidget *parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);
    // Sets the style from a stored code 1..5; any other code keeps the
    // present style and returns false.
    bool setStyleCode(int code);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setRange(double minimum, double maximum);
    double value() const { return m_value; }
    void setValue(double value);
    // Part of the range the gauge shows, 0..1 (the value held to the range).
    double fraction() const;
    // The text the gauge writes: the percentage of the range, e.g. "50%".
    QString text() const;

    QColor foregroundColor() const { return m_foreground; }
    void setForegroundColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    void setColorRules(const QList<ColorRule> &rules);

    using QWidget::render;
    QImage renderImage(const QSize &size) const;
    void render(QPainter *painter, const QRectF &target) const;

    QSize sizeHint() const override { return {160, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColorRules();

    Style m_style = Style::HorizontalBar;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 0;
    QColor m_foreground = Qt::black;
    QColor m_background = Qt::white;
    QList<ColorRule> m_rules;
};

} // namespace platform
