#pragma once

#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

namespace kolvar::elements {

class PageSource;

// The page "Horario": the organ clocks of both sides coloured by band with
// their value labels, the display modes, the band legend with its colour
// pickers, the reading's date and the meridians of its hour, and "Salir".
class ClockPage : public QWidget
{
    Q_OBJECT
public:
    explicit ClockPage(const PageSource &source, QWidget *parent = nullptr);

    // A showing's start: the clock picture as read, the reading's date, and
    // the hour texts waiting for the page to be opened.
    void start(const QImage &clock, const QString &date);
    LabelMode mode() const;
    void setMode(LabelMode mode);
    // The reading's time, and the meridians in fullness and emptiness at
    // its hour less the practice's offset; a time that is no hour gives its
    // message and leaves them.
    void showHour(const QString &time, int tiempoL);
    QPushButton *exitButton() const { return Button1; }

    // The clocks' labels, then their colours.
    void Button15Click();
    void Button16Click();

signals:
    void modeClicked();
    void bandColourClicked(Band band);
    void restoreClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrangeClockLabels();

    const PageSource &m_source;
    QImage m_right;
    QImage m_left;
    InkMap m_ink;

    QLabel *Image4 = nullptr;
    QLabel *Image6 = nullptr;
    QList<QLabel *> m_legend; // by Band
    QButtonGroup *m_radioGroup3 = nullptr;
    QLabel *LFecha = nullptr;
    QLabel *LTime = nullptr;
    QLabel *Ple1 = nullptr;
    QLabel *Vac1 = nullptr;
    QCheckBox *m_clockCycle = nullptr;
    QPushButton *Button1 = nullptr; // "Salir"
};

} // namespace kolvar::elements
