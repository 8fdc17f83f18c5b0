#pragma once

#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"
#include "kolvar/elements/RadarChart.h"

#include "platform/regionfill/FloodFill.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTextEdit;

namespace kolvar::elements {

class PageSource;

// The page "Organos": the body picture coloured by band, the list
// "Alteraciones", the radar chart, the band legend with its colour
// pickers, and the hidden fill mode and tolerance every page's fill uses.
class OrgansPage : public QWidget
{
    Q_OBJECT
public:
    explicit OrgansPage(const PageSource &source, QWidget *parent = nullptr);

    // A showing's start: the body picture as read, its regions, the radar
    // emptied and the fill's first mode.
    void start(const QImage &organs);
    void setFullness(bool fullness);
    bool fullness() const;
    // The legend and side squares and the "Etiquetas" fonts in the current colours.
    void showColours();
    platform::FillMode fillMode() const;
    double tolerance() const;

    // Organs and alterations, then the radar.
    void Button11Click();
    void Button4Click();
    void CheckBox2Click();
    void CheckBox3Click();

signals:
    void bandColourClicked(Band band);
    void sideColourClicked(Side side);
    void restoreClicked();
    // "Plenitud"
    void fullnessClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The band hint of the organ region at `at` on the body picture.
    void showOrganHint(QPoint at, QPoint global);
    void labelsBoxClick(Side side);

    const PageSource &m_source;
    QImage m_organs;
    RegionMap m_regions;
    RadarChart m_radar;

    QLabel *Image8 = nullptr;
    QLabel *Image10 = nullptr;
    QTextEdit *REdit1 = nullptr;
    QList<QLabel *> m_legend; // by Band
    QLabel *Shape16 = nullptr;
    QLabel *Shape17 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QSlider *TrackBar1 = nullptr;
};

} // namespace kolvar::elements
