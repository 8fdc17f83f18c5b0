#pragma once

#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;

namespace kolvar::elements {

class ElementsHost;
class PageSource;
class TreatmentPanel;
class TVerMer;

// The page "Elementos": the element diagrams of both sides coloured by
// band with their value labels and element captions, the display modes,
// and the treatment-point panel under "Puntos aplicación".
class ElementsPage : public QWidget
{
    Q_OBJECT
public:
    ElementsPage(const PageSource &source, ElementsHost &host, TVerMer &pointView, QWidget *parent = nullptr);

    // A showing's start: the diagram as read.
    void start(const QImage &diagram);
    LabelMode mode() const;
    void setMode(LabelMode mode);
    bool pointPanel() const;
    void setPointPanel(bool shown);
    TreatmentPanel *treatmentPanel() const { return m_points; }

    // The diagrams' colours, then their labels.
    void Button12Click();
    void Button13Click();
    // "Puntos aplicación": no method chosen, the panel as the box says.
    void CheckBox6Click();

signals:
    void modeClicked();
    void pointPanelClicked();

private:
    void arrangeElementLabels();

    const PageSource &m_source;
    QImage m_diagram; // "5ele3a.bmp" as read
    QImage m_right;
    QImage m_left;
    InkMap m_ink;
    // The element captions' kind: names, or names with sums.
    LabelMode m_captionMode = LabelMode::Code;

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QList<QLabel *> m_legend; // by Band
    QButtonGroup *m_radioGroup1 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QFrame *Panel6 = nullptr; // the treatment-point panel
    TreatmentPanel *m_points = nullptr;
};

} // namespace kolvar::elements
