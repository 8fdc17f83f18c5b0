#pragma once

#include "kolvar/elements/TreatmentMethods.h"

#include <QImage>
#include <QMap>
#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;

namespace kolvar::elements {

class ElementsHost;
class TVerMer;

// "PUNTOS DE APLICACION": the nine methods' marks on two copies of the
// treatment diagram, their indicator circles, help texts and colours.
class TreatmentPanel : public QWidget
{
    Q_OBJECT
public:
    TreatmentPanel(ElementsHost &host, TVerMer &pointView, QWidget *parent = nullptr);

    // Reads the diagram and the treatment table for a showing; false, after
    // saying what is missing, when one cannot be read.
    bool load();
    // The showing's start: the reading, the stored colours and "Color",
    // then every method run once to light the circles of those that apply.
    void start(const ReadingValues &values, quint32 tonify, quint32 sedate, bool colourBox);

    std::array<bool, MethodCount> PointMethodFound{};

    void RadioGroup2Click(int method);
    void labelsClick();
    void PuntosClick();
    // No method selected; nothing runs.
    void clearSelection();
    void CheckBox5Click();
    void RadioGroup6Click(int item);
    void Button23Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createDiagram(const char *name, const QString &title, Side side);
    void runSelected();
    void apply(const MethodResult &result);
    // Moves the shown point labels of a side off each other, the centre
    // labels and the seeds.
    void spreadLabels(Side side);
    void pickColour(bool tonify);
    void showSwatches();
    QColor colourOf(MarkColour colour) const;

    ElementsHost &m_host;
    TVerMer &m_pointView;
    ReadingValues m_values;
    TreatmentTable m_table;
    QImage m_picture; // "5ele3.bmp" as read
    QImage m_right;
    QImage m_left;
    quint32 m_tonify = 0xFFFFFF;
    quint32 m_sedate = 0xFFFFFF;
    int m_selected = -1;

    QButtonGroup *m_methods = nullptr;  // RadioGroup2
    QList<QLabel *> m_circles;          // Shape28 .. Shape36
    QButtonGroup *m_help = nullptr;     // RadioGroup6
    QFrame *Panel33 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Shape18 = nullptr;
    QLabel *Shape19 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Image11 = nullptr;
    QMap<QLabel *, Side> m_pointLabels; // the 24 point and 8 centre labels
};

} // namespace kolvar::elements
