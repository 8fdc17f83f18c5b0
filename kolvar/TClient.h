#pragma once

#include "kolvar/ClientStore.h"
#include "shared/capture/CaptureHost.h"
#include "platform/forms/Form.h"

#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace platform {
class FieldBinding;
class Table;
class TableModel;
} // namespace platform

namespace shared {
class PictureBox;
}

namespace kolvar {

class ClientHost;
class KolvarSettings;
class TBases;

// The client window: the client list with its name search and town limit,
// the client record on the pages "Cliente" and "Historial", the sign, age
// and blood-group labels, the client's photo with its menu, and the
// buttons that add, change, confirm and delete clients. A double click on
// a client with birth date, sex and blood group starts a reading.
class TClient : public platform::Form, public shared::CaptureHost
{
    Q_OBJECT
public:
    TClient(TBases &bases, KolvarSettings &settings, ClientHost &host, QWidget *parent = nullptr);

    // shared::CaptureHost
    QString productWord() const override { return QStringLiteral("KORBA"); }
    QString clientImageFolder() const override;
    bool clientTableOpen() const override;
    QString currentClientCode() const override { return m_currentClientCode; }
    void showClientPhoto(const QImage &photo) override;

    int clientCode() const { return m_clientCode; }
    QString clientName() const { return m_clientName; }
    QString birthDateText() const { return m_birthDateText; }
    // The photo as shown (null when none).
    QImage photo() const;

    // The labels from the three birth-date lists and the blood group.
    // False, with the reason in `error`, when the lists hold no real date.
    bool ShowSignAgeType(QString *error = nullptr);

    void AltasClick();
    void ModificarClick();
    void ConfirmarClick();
    void BorrarClick();
    void CancelarClick();
    void DBGrid1CellClick();
    void DBGrid1KeyUp();
    void DBGrid1DblClick();
    void DBGrid1KeyDown();
    void DBGrid1KeyPress(const QString &typed);
    void Edit1KeyDown();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void Vertodo1Click();
    void Veruno1Click();
    void Label14Click();
    void TabbedNotebook1Enter();
    void CapturarImagen1Click();
    void AbrirficheroImagen1Click();
    void Ampliarimagen1Click();
    void Image1Click();
    void Imprimir1Click();
    void Copiaraportapapeles1Click();
    void OcultarFoto1Click();
    void Borrar1Click();
    // The client's report file; it opens in the report editor.
    void SInformeClick();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A new client or a change not confirmed yet: closing asks; Sí
    // confirms it, No drops it.
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override;
    bool saveWork() override;

private:
    void FormShow() override;
    void FormClose();

    void buildClientPage(QWidget *page);
    void buildHistoryPage(QWidget *page);
    void buildPhotoMenu();
    QLineEdit *addEdit(const char *field);
    QPlainTextEdit *addMemo(const char *field);
    QCheckBox *addFlag(const char *field, const QString &caption);
    QComboBox *addList(const char *field, const QStringList &entries);

    enum class Report { Messages, Quietly };
    void showClient(Report report = Report::Messages);
    // Keeps the shown client (code, name, photo, labels) on the record the
    // list's cursor is on, however the cursor got there.
    void followCurrentClientLater();
    void fillBirthDateLists();
    void showPhoto(Report report = Report::Messages);
    void clearLabels();
    void showLabels();
    bool nameChecked();
    bool birthDateChecked();
    void showCount();
    void setGridTall(bool tall);
    void chooseGridHeight(bool tall);
    QString photoPath(const QString &suffix) const;
    ClientFolders clientFolders() const;
    // The photos and the report file of the current client.
    void deleteClientFiles();
    void showErrors(const QStringList &errors);
    void showFailure(const RecordResult &result);
    void takePostedCode();

    TBases &m_bases;
    KolvarSettings &m_settings;
    ClientHost &m_host;
    ClientStore m_store;

    // Window state
    int m_clientCode = 0;
    QString m_currentClientCode;
    QString m_clientName;
    QString m_birthDateText;
    bool m_newRecord = false;
    int m_shownRecNo = 0; // record shown by showClient(), 0 when none or being changed
    bool m_followPending = false;

    QTableView *DBGrid1 = nullptr;
    platform::TableModel *m_gridModel = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label6 = nullptr;
    QTabWidget *TabbedNotebook1 = nullptr;
    QList<platform::FieldBinding *> m_bindings;
    QComboBox *CDia = nullptr;
    QComboBox *CMes = nullptr;
    QComboBox *cAny = nullptr;
    QComboBox *DBComboSEX = nullptr;
    QComboBox *DBComboECIVIL = nullptr;
    QLabel *LabelSexWord = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label17 = nullptr;
    QPlainTextEdit *DBMemoNOT = nullptr;
    QGroupBox *PanelFoto = nullptr;
    shared::PictureBox *Image1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *OcultarFoto1 = nullptr;
    QFileDialog *OpenPictureDialog1 = nullptr;
    QPushButton *SInforme = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *Altas = nullptr;
    QPushButton *Modificar = nullptr;
    QPushButton *Confirmar = nullptr;
    QPushButton *Borrar = nullptr;
    QPushButton *Cancelar = nullptr;
    QPushButton *SpeedButton4 = nullptr;
};

} // namespace kolvar
