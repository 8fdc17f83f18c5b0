#pragma once

#include <QMainWindow>
#include <QPageLayout>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Chart;
}

namespace ciclomat {

class BioRHost;

// The biorhythm window: four cycles charted day by day from a start date to
// the end of a number of calendar months.
class TBioR : public QMainWindow
{
    Q_OBJECT
public:
    explicit TBioR(BioRHost &host, QWidget *parent = nullptr);

    int calendarTarget() const { return m_calendarTarget; }
    platform::Chart *chart() const { return Chart1; }
    // The month calendar the date labels open, built the first time it is
    // asked for.
    QCalendarWidget *calendar();

    void FormShow();
    void Button1Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void CycleCheckClick(int cycle);
    void Label2Click();
    void Label3Click();
    void MonthCalendar1DblClick();
    void Ayuda1Click();
    void Memo1Click();
    void Salir1Click();
    void Acercade1Click();
    void AbrirWordyPegarpantalla1Click();
    void ImprimirpantallaenVertical1Click();
    void ImrpimirpantallaenHorizontal1Click();
    void Imprimirgrafica1Click();
    void Copiargraficaaportapapeles1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The left panel: inputs, buttons and the cycle checks.
    QWidget *buildPanel(QWidget *parent);
    // The chart with the calendar and the help text lying over it.
    void buildChart(QWidget *parent);
    // The menu bar and the popup menu of the chart and the panel.
    void buildMenus(QWidget *panel);
    void connectControls();
    void calculate();
    void showCalendar(int target);
    void printWindow(QPageLayout::Orientation orientation);

    BioRHost &m_host;
    int m_calendarTarget = 0;
    bool m_shownOnce = false;
    // Typed into the months box since it last counted: Enter that picked an
    // entry, or leaving the box again after an error, counts only once.
    bool m_monthsTyped = false;

    QLineEdit *Edit1 = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QLineEdit *MaskEdit2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QList<QCheckBox *> m_cycleChecks;
    platform::Chart *Chart1 = nullptr;
    QCalendarWidget *MonthCalendar1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
};

} // namespace ciclomat
