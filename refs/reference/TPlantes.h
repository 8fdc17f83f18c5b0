#pragma once

#include "refs/reference/IndicationStore.h"
#include "refs/reference/PlantData.h"
#include "refs/reference/PlantStore.h"

#include "platform/forms/Form.h"

#include <QImage>

#include <array>
#include <functional>

class QAction;
class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace platform {
class DataSource;
class DeferredPage;
class TableModel;
} // namespace platform

namespace shared {
class PictureBox;
}

namespace silvarium {

class PlantHost;

// The medicinal-plant window "PLANTAS MEDICINALES": plants browsed by name
// and by indication, with toxicity bars and photo; plants, indications,
// links and photos edited on two pages. Silvarium's main window; Kolvar
// opens a smaller variant of it (BMP photos, no search boxes, printouts,
// card, documents or settings, and a typed plant name for links).
class TPlantes : public platform::Form
{
    Q_OBJECT
public:
    enum class Variant { Silvarium, Kolvar };
    // Asks for a picture file: title and filter; empty when cancelled.
    using PictureChooser = std::function<QString(QWidget *, const QString &, const QString &)>;

    TPlantes(Variant variant, PlantHost &host, QWidget *parent = nullptr);

    Variant variant() const { return m_variant; }
    PlantData &data() { return m_data; }
    QImage photo() const;
    int currentPlantCode() const { return CurrentPlantCode; }
    QString currentPhoto() const { return CurrentPhoto; }
    bool showPrintDialog() const { return ShowPrintDialog; }
    bool addMode() const { return AddMode; }
    bool photoChanged() const { return PhotoChanged; }
    bool newIndicationMode() const { return NewIndicationMode; }
    int linkPlantCode() const { return LinkPlantCode; }
    void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }

    // Browsing
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void DBGrid2CellClick();
    void ListBox1Click();
    void Edit1KeyDown();
    void searchPlant(QLineEdit *box);
    void Image1Click();
    // Editing
    void BAltasClick();
    void BModificaClick();
    void BBorraClick();
    void B_fotoClick();
    void Button6Click();
    void C_ToxChange();
    void Button4Click();
    void Button5Click();
    void BEliminarPClick();
    void DBGrid3CellClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Menus
    void Imprimirlistado1Click();
    void ImprimirFichaIndicacin1Click();
    void Copiarfichaaportapapeles1Click();
    void impresora1Click();
    void openDocument(const QString &fileName);

    void done(int result) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A plant or an indication typed and not saved: closing asks; Sí saves
    // both as their "Guardar" does, without asking again.
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override;
    bool saveWork() override;
    void discardWork() override;

private:
    QWidget *createBrowsePage();
    void createPlantPage(QWidget *page);
    void createIndicationPage(QWidget *page);
    QWidget *createLeftPanel();
    void createMenus(QMenuBar *bar);
    QTableView *plantGrid(const char *name);
    // A plant grid with its search box below (Silvarium only).
    QVBoxLayout *plantColumn(QWidget *page, QTableView **grid, const char *gridName, QLineEdit **search,
                             const char *searchName);
    QLineEdit *searchBox(QWidget *parent, QBoxLayout *layout, const char *name, const QString &caption);
    QPushButton *button(const char *name, const QString &caption);
    void setGridTitles();
    void setToxicity(int grade, bool browse, bool editing);
    void setBarsGreen(const std::array<QFrame *, 3> &bars);
    QImage asShown(const QImage &picture) const;
    // Shows the photo (or says why it cannot) and returns it.
    QImage showPhoto(const QString &photoName);
    void fillEditing(const PlantRecord &plant);
    void clearEditing();
    PlantRecord editingRecord() const;
    void showIndicationPlants(const IndicationPlants &plants, bool withText);
    void setPlantDisplays(bool attached);
    void showResult(const shared::RecordResult &result);
    // The plant boxes (or a new photo) differ from the plant they show.
    bool plantChanged() const;
    // The indication box holds a text not saved yet.
    bool indicationChanged() const;
    // What the name and indication boxes hold, empty before their pages are made.
    QString typedPlantName() const;
    QString typedIndication() const;
    // The name a plant needs to be saved, or the message.
    bool plantNamed();
    bool savePlant();
    bool saveIndication();
    void discardPlant();

    const Variant m_variant;
    PlantHost &m_host;
    PlantFolders m_folders;
    PlantData m_data;
    PlantStore m_store;
    IndicationStore m_indications;
    PictureChooser m_chooser;

    int CurrentPlantCode = 0;
    int m_plantRecNo = 0; // the record CurrentPlantCode was read from, 0 for a new plant
    QString CurrentPhoto;
    bool ShowPrintDialog = false;
    bool AddMode = false;
    bool PhotoChanged = false;
    QImage m_newPhoto; // waits for "Guardar"
    PlantRecord m_shownPlant; // the plant boxes as last filled or saved
    QString m_shownIndication; // the indication box as last filled or saved
    bool NewIndicationMode = false;
    int LinkPlantCode = 0;
    QString m_linkPlantName; // the name picked with LinkPlantCode

    platform::DataSource *m_plantSource = nullptr;
    std::array<platform::DataSource *, DetailCount> m_detailSources;
    platform::DataSource *m_indicationSource = nullptr;
    QList<platform::TableModel *> m_plantModels;
    QString m_plantsTitle; // of every plant grid, those made later included
    platform::TableModel *m_indicationModel = nullptr;

    QTabWidget *PageControl1 = nullptr;
    // The editing pages: the controls createPlantPage() and
    // createIndicationPage() make on them stay null until a page is made.
    platform::DeferredPage *m_plantPage = nullptr;
    platform::DeferredPage *m_indicationPage = nullptr;
    QTabWidget *PageControl2 = nullptr; // browse page texts
    QTabWidget *PageControl3 = nullptr; // editing page texts
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QTableView *DBGrid4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label6 = nullptr;
    QListWidget *ListBox1 = nullptr;
    shared::PictureBox *Image1 = nullptr;
    std::array<QFrame *, 3> m_browseBars{};
    std::array<QFrame *, 3> m_editBars{};
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *E_castel = nullptr;
    QLineEdit *E_latin = nullptr;
    QLineEdit *E_botan = nullptr;
    QPlainTextEdit *M_indica = nullptr;
    QPlainTextEdit *M_galeni = nullptr;
    QPlainTextEdit *M_utiliz = nullptr;
    QPlainTextEdit *M_accion = nullptr;
    QPlainTextEdit *M_contr = nullptr;
    std::array<QPlainTextEdit *, DetailCount> m_detailMemos{}; // M_preca, M_effect, M_contr, M_princ, M_sinonim
    QComboBox *C_Tox = nullptr;
    QLineEdit *E_indica1 = nullptr;
    QLineEdit *EPlanta = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // the clipboard card
    QAction *impresora1 = nullptr;
};

} // namespace silvarium
