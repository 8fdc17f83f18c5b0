#pragma once

#include "nivo/EarPhotos.h"
#include "nivo/EarReadingRow.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;

namespace shared {
class PictureBox;
}

namespace nivo {

class EarPhotosHost;

// The reading window's "Fotografias" page: the client's right-ear photo
// `Image1` and left-ear photo `Image4`, each with its pop-up menu (enlarge,
// open a bitmap, capture, paste, copy, date stamp, delete), the client's
// photo `Image5`, and the buttons "Informe", "Capturar imagen", "Guardar
// imagen" and "Cancelar". Photos reach the disk and `base` only through
// "Guardar imagen", and only those that are this client's.
//
// The reading window calls showClient() each time it is shown and gives the
// zoom window zoomPhoto().
class EarPhotosPage : public QWidget
{
    Q_OBJECT
public:
    // Asks for a bitmap file: parent, title; the chosen path, empty when
    // cancelled.
    using PictureChooser = std::function<QString(QWidget *, const QString &)>;

    explicit EarPhotosPage(EarPhotosHost &host, QWidget *parent = nullptr);

    void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }

    // The photos of the host's client: its `base` record's files, or the
    // placeholders when it has none. Shows the client window's photo too.
    void showClient();

    QImage photo(EarSide side) const;
    // Whether the side shows a photo of this client (not a placeholder).
    bool holdsClientPhoto(EarSide side) const;
    // The photo the zoom window shows and its side ("D" or "E").
    QImage zoomPhoto() const;
    QString zoomSide() const { return ZoomSide; }
    // The file names read from `base` when shown, set again when saved.
    QString rightPhotoFile() const { return RightPhotoFile; }
    QString leftPhotoFile() const { return LeftPhotoFile; }

    // Right photo's menu.
    void Ampliar1Click();
    void AbrirficheroImagen1Click();
    void CapturarImagen1Click();
    void Pegardesdeportapapeles1Click();
    void Copiaraportapapeles1Click();
    void AadirFecha2Click();
    void MenuItem7Click();
    // Left photo's menu.
    void MenuItem1Click();
    void MenuItem3Click();
    void MenuItem2Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void AadirFecha1Click();
    void MenuItem6Click();
    // Buttons.
    void InformeClick();
    void Button5Click();
    void Button6Click();
    void Button8Click();

public slots:
    // A grab of the capture window: shown at once as this client's photo.
    void showCapturedPhoto(nivo::EarSide side, const QImage &photo);

private:
    struct Side
    {
        shared::PictureBox *picture = nullptr;
        QMenu *menu = nullptr;
        bool clientPhoto = false;
    };

    Side &side(EarSide which);
    const Side &side(EarSide which) const;
    QMenu *buildPhotoMenu(EarSide which);
    void setPhoto(EarSide which, const QImage &photo, bool clientPhoto);
    void zoom(EarSide which);
    void openFile(EarSide which);
    void paste(EarSide which);
    void copy(EarSide which);
    void addDate(EarSide which);
    void showPlaceholder(EarSide which);
    // Steps after saving or cancelling: placeholders back, window closed.
    void resetAndClose();

    EarPhotosHost &m_host;
    EarPhotoStore m_store;
    PictureChooser m_chooser;

    QString ClientCodeText;
    QString RightPhotoFile;
    QString LeftPhotoFile;
    QString ZoomSide = QStringLiteral("D");

    Side m_right;
    Side m_left;
    shared::PictureBox *Image5 = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QPushButton *Informe = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button8 = nullptr;
};

} // namespace nivo
