#pragma once

#include "kolvar/KolvarTables.h"

#include "platform/chart/ChartSettings.h"
#include "platform/forms/Form.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;

namespace platform {
class Chart;
class DataSource;
class Gauge;
class TableModel;
} // namespace platform

namespace kolvar {

class KolvarContext;

// Every stored value is on this scale.
inline constexpr int ReadingFullScale = 160;

// The reference value of each meridian, in meridian order: P 192, MC 174,
// C 148, ID 173, TC 206, IG 206, BP 162, H 134, R 152, V 151, VB 134, E 148.
const std::array<double, MeridianCount> &meridianNorms();

// A typed value scaled from the full scale `readingScale` (above 0) to 160.
// The factor is held to four decimals before it is applied, and the result
// rounded with halves to even: 150 gives the factor 10667, so 75 -> 80.
long long scaleToFullScale(long long typed, int readingScale);
// A value on the 160 scale moved toward 160 by the norm of the meridian of
// reading row `row` (1..24): x 160 / N above 160, x N / 160 below it.
long long scaleByMeridian(long long value, int row);
// The name of reading row `row` (1..24): "PULMON (izq)", "ESTOMAGO (der)".
QString readingRowName(int row);

// The reading window: copies the template into Tpunt, numbers the reading
// one past the highest number of the history, shows each point with its
// picture, marker and location, scales each typed value to 160, charts it
// at once and, after the last point, appends the 24 rows to Tclient.
class TComm5 : public platform::Form
{
    Q_OBJECT
public:
    // Asks for a colour: the dialog's first custom colour and its current
    // colour; none when the user cancels. By default the main window's
    // colour dialog.
    using ColorChooser = std::function<std::optional<QColor>(const QColor &customColor,
                                                             const QColor &currentColor)>;
    using Clock = std::function<QDateTime()>;

    explicit TComm5(KolvarContext &context, QWidget *parent = nullptr);

    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    int readingCounter() const { return m_readingCounter; }
    QString shownPicture() const { return m_shownPicture; }
    const platform::ChartSettings &chartSettings() const { return m_chartSettings; }
    QColor windowColor() const;
    // Rows of this reading that still have no typed value (1..24).
    QList<int> rowsWithoutValue() const;

    // Appends the 24 rows of Tpunt to the history; false after an error box.
    bool saveReading();

    void FormShow() override;
    void MaxiKeyDown();
    void Button1Click();
    void CancelarClick();
    void DBChart1ClickSeries(int valueIndex);
    void DBChart2ClickSeries(int valueIndex);
    void DBChart1MouseMove(const QPoint &pos);
    void DBChart2MouseMove(const QPoint &pos);
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void Shape1MouseDown();
    void Shape2MouseDown();
    void Shape2ContextPopup();

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormClose();
    void buildLayout();
    void buildCharts();
    QString settingsPath() const;
    bool startReading(QString *error);
    bool showCurrentPoint(QString *error);
    bool showPicture(const QString &fileName, QString *error);
    void placeMarker(int left, int top);
    void goToRow(int row);
    void finishReading();
    void storeValue(long long value);
    void focusMaxi(const QString &text);
    void setWindowColor(const QColor &color);
    void colorShape(QWidget *shape, const QColor &color);
    std::optional<QColor> chooseColor(const QString &stored);
    void pickGradientColor(int which, bool applyToCharts);
    void chartClicked(int valueIndex);
    void chartHovered(platform::Chart *chart, const QPoint &pos);

    KolvarContext &m_context;
    ColorChooser m_chooseColor;
    Clock m_clock;

    int m_readingCounter = 0;
    QString m_shownPicture;
    platform::ChartSettings m_chartSettings;
    // Rows given a value by this reading, and whether the end check sent
    // the user back to fill the rest.
    std::array<bool, ReadingPointCount> m_typed{};
    bool m_fillingGaps = false;

    platform::DataSource *m_tpuntSource = nullptr;
    platform::TableModel *m_tpuntModel = nullptr;

    QLabel *DBText1 = nullptr;
    QLabel *Cuenta = nullptr;
    QLabel *Punto = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *xpun = nullptr;
    QLineEdit *Maxi = nullptr;
    QLabel *Label2 = nullptr;
    platform::Gauge *Gauge1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Cancelar = nullptr;
    QLabel *Label3 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QScrollBar *ScrollBar2 = nullptr;
    QWidget *Shape1 = nullptr;
    QWidget *Shape2 = nullptr;
    QStackedWidget *Notebook1 = nullptr;
    platform::Chart *DBChart1 = nullptr;
    platform::Chart *DBChart2 = nullptr;
};

} // namespace kolvar
