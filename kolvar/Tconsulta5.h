#pragma once

#include "kolvar/ClientStore.h"
#include "kolvar/ReadingHistory.h"
#include "kolvar/TBases.h"

#include "platform/chart/ChartSettings.h"
#include "platform/forms/Form.h"
#include "shared/ConsultationControls.h"

#include <QPageLayout>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace platform {
class Chart;
class DataSource;
class Table;
class TableModel;
} // namespace platform

namespace shared {
class ChartSettingsPanel;
class ConsultationPhoto;
}

namespace kolvar {

class ConsultationHost;
class KolvarSettings;

// "Consulta datos": picks a client, lists the client's stored readings,
// loads one or two of them into the loaded-reading tables, compares them in
// four charts (stored order or left/right order, lines or bars), prints and
// copies the chart, deletes a reading and hands the reading loaded last to
// the five-element analysis.
//
// It binds to the data module's tables the first time it is shown.
class Tconsulta5 : public platform::Form
{
    Q_OBJECT
public:
    // Notebook pages.
    enum Page { LineaP = 0, BarraP = 1, Lineas = 2, Barras = 3 };

    Tconsulta5(TBases &bases, KolvarSettings &settings, ConsultationHost &host, QWidget *parent = nullptr);

    // 0 nothing loaded, 1 the reading loaded last is in Tpunt2, 2 in Tpunt1.
    int currentReading() const { return m_currentReading; }
    // Parity of the loads since the last client choice: 0 next goes to Tpunt2.
    int loadCount() const { return m_loadCount; }
    int loadedReadingNumber() const { return m_loadedReadingNumber; }
    int chosenClientCode() const { return m_chosenClientCode; }
    QString chosenClientName() const { return m_chosenClientName; }
    bool normalCharts() const { return m_normalCharts; }
    const platform::ChartSettings &chartSettings() const;
    // The reading the five-element analysis works on, set by "5 elementos":
    // 1 = Tpunt2, 2 = Tpunt1.
    int selectedReading() const { return m_selectedReading; }

    // The chosen client's photo (null when there is none).
    QImage photo() const;
    platform::Chart *chart(Page page) const;
    // The chart of the page that is showing.
    platform::Chart *shownChart() const;

    // The word-processor command of "Abrir Word": key `Word` of section
    // `MenuP` of "Reg_Kolvar.INI"; empty starts the desktop's word processor.
    QString wordProcessorCommand() const;

    void FormShow() override;
    void FormClose();
    void DBGrid1CellClick();
    void DBGrid1KeyUp();
    void Edit1KeyPress();
    void ListBox1DblClick();
    void Borrarlecturaseleccionada1Click();
    void Button4Click();
    void Button5Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Click();
    void Button1Click();
    void Vertodo1Click();
    void Veruno1Click();
    void VerFotoAmpliada1Click();
    void Imprimirgrafica1Click();
    void Copiargraficaaportapapeles1Click();
    void AbrirWord1Click();
    // The window's own picture on paper: proportional or fit to the page.
    void printScreen(QPageLayout::Orientation orientation, bool fitToPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createChart(Page page, bool bars);
    void bindData();
    void report(const RecordResult &result);
    void closeSlot(int which);
    bool loadReading(int which, int number);
    void chooseClient(bool ryodorakuKind);
    void listReadings(bool ryodorakuKind);
    void showPhoto();
    void showChartPage(Page page);
    void setGridTall(bool tall);
    void storeGridTall(bool tall); // and into "Reg.INI"
    QList<platform::Chart *> charts() const;
    QList<platform::Chart *> normalChartList() const;

    TBases &m_bases;
    KolvarSettings &m_settings;
    ConsultationHost &m_host;
    ClientStore m_clients;
    ReadingHistory m_history;
    bool m_bound = false;

    int m_currentReading = 0;
    int m_loadCount = 0;
    int m_loadedReadingNumber = 0;
    int m_chosenClientCode = 0;
    QString m_chosenClientName;
    bool m_normalCharts = true;
    int m_selectedReading = 0;
    // The reading held by each slot (0: none), to reopen or close it.
    int m_slotReading[2] = {0, 0};

    platform::DataSource *m_tpunt3Source = nullptr;
    platform::DataSource *m_tpunt4Source = nullptr;

    QLineEdit *Edit1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *Label1 = nullptr; // chosen client's name
    QListWidget *ListBox1 = nullptr;
    shared::ConsultationPhoto *m_photo = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QStackedWidget *Notebook1 = nullptr;
    platform::Chart *m_charts[4] = {};
    shared::ViewChoice m_viewChoice;
    // "3D" (CheckBox3), ScrollBar1, ScrollBar2, Shape1 and Shape2, kept in
    // section Graf6.
    shared::ChartSettingsPanel *m_chartPanel = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button5 = nullptr;
};

} // namespace kolvar
