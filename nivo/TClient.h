#pragma once

#include "nivo/ClientStore.h"

#include "platform/forms/Form.h"
#include "shared/capture/CaptureHost.h"

#include <QList>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace platform {
class TableModel;
}

namespace shared {
class PictureBox;
}

namespace nivo {

class ClientHost;

// The client window: the practice's clients in `CLIENTES` with a photo
// each, the printed client sheet, and the start of an ear reading by a
// double click on a client whose birth date, sex and blood group are known.
// It is the host of the photo capture window.
class TClient : public platform::Form, public shared::CaptureHost
{
    Q_OBJECT
public:
    // Asks for a picture file: parent, title; returns the chosen path,
    // empty when cancelled.
    using PictureChooser = std::function<QString(QWidget *, const QString &)>;

    explicit TClient(ClientHost &host, QWidget *parent = nullptr);

    void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }

    // Read by the reading window when it opens.
    int clientCode() const { return ClientCode; }
    QString clientName() const { return ClientName; }
    QString currentClientCode() const override { return CurrentClientCode; }
    QImage photo() const;

    // shared::CaptureHost
    QString productWord() const override { return QStringLiteral("Nivo-Test"); }
    QString clientImageFolder() const override;
    bool clientTableOpen() const override;
    void showClientPhoto(const QImage &photo) override;

    void DBGrid1DblClick();
    void AltasClick();
    void ModificarClick();
    void ConfirmarClick();
    void CancelarClick();
    void BorrarClick();
    void Label17Click();
    void AbrirficheroImagen1Click();
    void Imprimir1Click();
    void Copiaraportapapeles1Click();
    void OcultarFoto1Click();
    void Borrar1Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A new client or a change not confirmed yet: closing asks, as in
    // Kolvar; Sí confirms it, No drops it.
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override;
    bool saveWork() override;

private:
    void FormShow() override;
    void FormClose();
    void buildPhotoMenu();
    QLineEdit *addEdit(const char *name, const char *field);
    // A client picked in the grid by click or key.
    void pickClient();
    // The current record's code as text, birth date, "Edad" and photo.
    void showCurrentClient();
    void showPhoto();
    QString photoPath() const;
    ClientFolders clientFolders() const;
    void takePostedCode();
    void showErrors(const QStringList &errors);
    // A store operation's message; a refused birth date takes the focus.
    void showStoreError(const RecordResult &result);

    ClientHost &m_host;
    ClientStore m_store;
    PictureChooser m_chooser;

    int ClientCode = 0;
    QString CurrentClientCode;
    QString ClientName;

    platform::TableModel *m_gridModel = nullptr;
    QTableView *DBGrid1 = nullptr;
    QList<QLineEdit *> m_edits; // the bound edits
    QLineEdit *EditCODI = nullptr;
    QLineEdit *EditNOM = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QLabel *Label17 = nullptr;
    QPushButton *Altas = nullptr;
    QPushButton *Modificar = nullptr;
    QPushButton *Borrar = nullptr;
    QPushButton *Cancelar = nullptr;
    QPushButton *Confirmar = nullptr;
    QPushButton *Salir = nullptr;
    shared::PictureBox *Image1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *OcultarFoto1 = nullptr;
};

} // namespace nivo
