#pragma once

#include "platform/chart/ChartSettings.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QCheckBox;
class QFrame;
class QGridLayout;
class QScrollBar;

namespace platform {
class Chart;
}

namespace shared {

// The chart controls of a chart window: the "3D" box, the 3D percent bar
// `ScrollBar1` (1..100), the rotation bar `ScrollBar2` (270..360) and the two
// gradient swatches `Shape1` and `Shape2`, kept in one section of the
// program's settings file. The line/bar choice stays with the window, which
// passes its `Lbar` when saving.
class ChartSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Arrangement {
        Row,     // box, bars and swatches side by side
        TwoRows, // box over a free cell, bars over each other, swatches too
    };
    struct Options
    {
        QString section;                     // e.g. "Graf5"
        QString boxName = QStringLiteral("CheckBox1");
        Arrangement arrangement = Arrangement::Row;
        QSize swatchSize{28, 28};
        // The rotation bar turns the charts only while 3D is on.
        bool rotateOnlyWhile3D = false;
        // A context request on `Shape2` picks colour 2 again but leaves the
        // gradients as they are.
        bool secondColourOnContextMenu = false;
        // Captions beside the bars: "2D" and "3D" around the depth bar,
        // "Rotación" before the rotation bar (Row arrangement).
        bool barCaptions = false;
    };

    // `window` takes the stored and the chosen colours; it is also the parent.
    ChartSettingsPanel(QWidget *window, const Options &options);

    // The charts the controls drive; they take the controls' state at once.
    void setCharts(const QList<platform::Chart *> &charts);
    // The cell under the box (TwoRows), for a control of the window.
    void placeUnderBox(QWidget *widget);

    // Reads the section of `iniPath`: the window takes Color1, then Color2
    // (a colour not stored becomes the window's present one), the controls
    // take the numbers (held to their ranges) and the swatches and the
    // gradients of `gradientCharts` the colours.
    void load(const QString &iniPath, const QList<platform::Chart *> &gradientCharts);
    // Writes `lbar` and the numbers as the controls hold them; an error box
    // when the file cannot be written.
    void save(const QString &iniPath, int lbar);

    const platform::ChartSettings &settings() const { return m_settings; }
    QColor windowColor() const;

    void BoxClick();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void Shape1MouseDown();
    void Shape2MouseDown();
    void Shape2ContextPopup();

signals:
    // A control was released or a swatch's dialog closed (the reading
    // window gives the focus back to its value edit).
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickColor(int which, bool applyToCharts);
    void setWindowColor(const QColor &color);
    void showGradient(int which, const QColor &color, const QList<platform::Chart *> &charts);

    QWidget *m_window = nullptr;
    Options m_options;
    QString m_iniPath;
    platform::ChartSettings m_settings;
    QList<platform::Chart *> m_charts;

    QGridLayout *m_grid = nullptr;
    QCheckBox *m_box = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QScrollBar *ScrollBar2 = nullptr;
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
};

} // namespace shared
