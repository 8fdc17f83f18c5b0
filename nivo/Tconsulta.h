#pragma once

#include "nivo/ConsultationReadings.h"
#include "nivo/SelectionContext.h"

#include "platform/forms/Form.h"
#include "shared/ConsultationControls.h"

#include <QImage>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTableView;

namespace platform {
class Chart;
}

namespace shared {
class ChartSettingsPanel;
class ConsultationPhoto;
}

namespace nivo {

class ConsultationHost;

// "Consulta de lecturas": picks a client, lists the client's stored ear
// readings, loads two of them alternately into the chart slots and
// compares them in a line and a bar chart, lists one reading's values per
// ear, shows the first slot on the atlas, deletes a reading, prints and
// copies the chart.
//
// It touches no table until it is first shown: it is created before the
// data module.
class Tconsulta : public platform::Form
{
    Q_OBJECT
public:
    enum Page { Lineas = 0, Barras = 1 };

    Tconsulta(ConsultationHost &host, QWidget *parent = nullptr);
    ~Tconsulta() override;

    // 0 nothing loaded, else the slot (1: punts4, 2: punts5) loaded last.
    int currentReading() const { return m_currentReading; }
    int loadCount() const { return m_loadCount; }
    int loadedReadingNumber() const { return m_loadedReadingNumber; }
    int chosenClientCode() const { return m_chosenClientCode; }
    QString chosenClientName() const { return m_chosenClientName; }
    SelectionContext loadedContext() const { return m_loadedContext; }
    QImage photo() const;
    platform::Chart *chart(Page page) const { return m_charts[page]; }
    platform::Chart *shownChart() const;

    void FormShow() override;
    void FormClose();
    void DBGrid1CellClick();
    void DBGrid1KeyUp();
    void ListBox1DblClick();
    void Borrarlectura1Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Click();
    void Button1Click();
    void ValoresClick();
    void OcultarClick();
    void Button5Click();
    void AmpliarFoto1Click();
    void Imprimirgrafica1Click();
    void Copiargraficaaportapapeles1Click();
    void ImprimirPantallacompleta1Click();
    void ImrpimirpantallacompletaHorizontal1Click();
    void abri1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createChart(Page page);
    void bindData();
    void chooseClient();
    void setTitles(const QString &lineTitle, const QString &barTitle);
    void closeSlot(int which);
    bool slotLoaded(int which) const { return m_slotReading[which - 1] > 0; }
    void showHoveredPoint(int series, int point);
    QString settingsPath() const;

    ConsultationHost &m_host;
    // Made at the first showing: the window is created before the data module.
    std::unique_ptr<ConsultationReadings> m_readings;

    int m_loadCount = 0;
    int m_currentReading = 0;
    int m_loadedReadingNumber = 0;
    int m_chosenClientCode = 0;
    QString m_chosenClientName;
    SelectionContext m_loadedContext;
    // The reading each slot holds (0: none).
    int m_slotReading[2] = {0, 0};

    QTableView *DBGrid1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QListWidget *ListBox1 = nullptr;
    shared::ConsultationPhoto *m_photo = nullptr;
    QStackedWidget *Notebook1 = nullptr;
    platform::Chart *m_charts[2] = {};
    shared::ViewChoice m_viewChoice;
    shared::ChartSettingsPanel *m_chartPanel = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QGroupBox *Panel3 = nullptr;
    QListWidget *ListBox2 = nullptr; // right ear
    QListWidget *ListBox3 = nullptr; // left ear
};

} // namespace nivo
