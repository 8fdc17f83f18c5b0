#pragma once

#include "kolvar/KolvarTables.h"
#include "kolvar/ReadingInProgress.h"

#include "platform/chart/ChartSettings.h"
#include "platform/forms/Form.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace platform {
class Chart;
class DataSource;
class Gauge;
class TableModel;
} // namespace platform

namespace shared {
class ChartSettingsPanel;
}

namespace kolvar {

class KolvarSettings;
class TBases;

// The reading window: copies the template into Tpunt, numbers the reading
// one past the highest number of the history, shows each point with its
// picture, marker and location, scales each typed value to 160, charts it
// at once and, after the last point, appends the 24 rows to Tclient.
class TComm5 : public platform::Form
{
    Q_OBJECT
public:
    TComm5(TBases &bases, const KolvarSettings &settings, QWidget *parent = nullptr);

    int readingCounter() const { return m_readingCounter; }
    QString shownPicture() const { return m_shownPicture; }
    const platform::ChartSettings &chartSettings() const;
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

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A reading with typed values: closing, "Cancelar" too, asks before
    // dropping it.
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override;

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
    void focusMaxi(const QString &text);
    void chartClicked(int valueIndex);
    void chartHovered(platform::Chart *chart, const QPoint &pos);

    TBases &m_bases;
    const KolvarSettings &m_settings;
    ReadingInProgress m_reading;

    int m_readingCounter = 0;
    QString m_shownPicture;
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
    // "3D", ScrollBar1, ScrollBar2, Shape1 and Shape2, kept in section Graf5.
    shared::ChartSettingsPanel *m_chartPanel = nullptr;
    QStackedWidget *Notebook1 = nullptr;
    platform::Chart *DBChart1 = nullptr;
    platform::Chart *DBChart2 = nullptr;
};

} // namespace kolvar
