#pragma once

#include "nivo/EarPhotosHost.h"
#include "nivo/EarReading.h"

#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace platform {
class Chart;
class Gauge;
class TableModel;
} // namespace platform

namespace shared {
class ChartSettingsPanel;
}

namespace nivo {

class EarMarkerMap;
class EarPhotosPage;
class EarReadingHost;
class PointSelection;
class RadioGroup;

// The ear reading window "LECTURA AURICULAR DE: " + client: the ear map,
// the selection pages that fill the reading list, the reading of the
// chosen points of one or both ears with its gauge and charts, the save
// into the history, and the client's ear photos on the second page.
class TAuri1 : public platform::Form, private EarPhotosHost
{
    Q_OBJECT
public:
    explicit TAuri1(EarReadingHost &host, QWidget *parent = nullptr);
    ~TAuri1() override;

    EarMarkerMap &map() const { return *m_map; }
    PointSelection &selection() const { return *TabbedNotebook2; }
    EarPhotosPage &photosPage() const { return *m_photos; }
    // The photo the zoom window shows.
    QImage photo() const;

    void AceptarClick();
    void AnularClick();
    void Limpiarlista1Click();
    void Button7Click();
    void MiniKeyDown();
    void Button10Click();
    void CancelarClick();
    void DBChart1ClickSeries(int valueIndex);
    void DBChart2ClickSeries(int valueIndex);
    void RadioButton3Click();
    void RadioButton4Click();

    void done(int result) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A reading with values typed and not finished: closing asks before
    // dropping it.
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override;

private:
    // EarPhotosHost
    TBases &bases() const override;
    const NivoFolders &folders() const override;
    QString clientCodeText() const override;
    QImage clientPhoto() const override;
    void showEarCapture() override;
    void showZoom() override;
    std::optional<QDate> pickDate(const QDate &initial) override;
    shared::TYEditor &reportEditor() override;
    void clearReadingList() override;
    bool closeReading() override;

    void FormClose();
    QWidget *buildPointsPage();
    QWidget *buildColumn();
    QWidget *buildReadingPanel();
    void buildCharts(QStackedWidget *notebook);
    void ShowCurrentEarPoint();
    void resetValueEdit();
    void chartClicked(int valueIndex);
    // After a value: the next point, or the question at the end.
    void stepDone();
    void finishReading();
    void saveReading();
    void showPictureSet(int item);

    EarReadingHost &m_host;
    EarReading m_reading;
    bool m_valuesStored = false; // by the reading being taken
    platform::TableModel *m_chartModel = nullptr;

    QTabWidget *TabbedNotebook1 = nullptr;
    EarMarkerMap *m_map = nullptr;
    PointSelection *TabbedNotebook2 = nullptr;
    EarPhotosPage *m_photos = nullptr;
    QStackedWidget *m_rightSide = nullptr; // selection, or the reading panel over it
    QLabel *Panel4 = nullptr;
    RadioGroup *RadioGroup3 = nullptr; // "Lado"
    RadioGroup *RadioGroup1 = nullptr; // "Imagen"
    QCheckBox *Check_der = nullptr;
    QCheckBox *Check_Izq = nullptr;
    QListWidget *ListBox3 = nullptr;
    QPushButton *Aceptar = nullptr;
    QPushButton *Anular = nullptr;
    QPushButton *Button7 = nullptr;

    QWidget *Panel3 = nullptr;
    QLabel *Cuenta = nullptr;
    QLabel *Punto = nullptr;
    QLabel *Zona = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *m_serialNote = nullptr;
    QLineEdit *Mini = nullptr;
    platform::Gauge *Gauge1 = nullptr;
    QRadioButton *RadioButton3 = nullptr; // "Lineas"
    QRadioButton *RadioButton4 = nullptr; // "Barras"
    shared::ChartSettingsPanel *m_chartPanel = nullptr;
    QStackedWidget *m_chartPages = nullptr;
    platform::Chart *DBChart1 = nullptr;
    platform::Chart *DBChart2 = nullptr;
    QPushButton *Cancelar = nullptr;
    QPushButton *Button10 = nullptr; // "Pasar Punto"
};

} // namespace nivo
