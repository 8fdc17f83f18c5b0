/*
 * Shows a client's two ear photos and lets the user replace, stamp, copy, enlarge, save or report
 * on them. Each side pairs a picture with a flag that tells whether it belongs to the client or is
 * a placeholder; saving stores only flagged, non-empty pictures. showClient() has to run first,
 * since it fixes the client code that saving and the report use afterwards. Captures, zooming,
 * date picking and closing are left to the host, while EarPhotoStore handles the photo files and
 * their table. Saving and cancelling both end in resetAndClose().
 */
#include "nivo/EarPhotosPage.h"

#include "nivo/EarPhotosHost.h"
#include "nivo/EarPhotosReport.h"
#include "nivo/ProgramTables.h"
#include "nivo/TBases.h"

#include "platform/forms/NamedButton.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/launcher/Clipboard.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"
#include "shared/PictureBox.h"
#include "shared/TYEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using platform::Messages;

namespace nivo {

namespace {

// The items of one photo's pop-up menu, by their names on each side.
struct MenuNames
{
    const char *zoom;
    const char *open;
    const char *capture;
    const char *paste;
    const char *copy;
    const char *date;
    const char *erase;
};

// The texts are matched to the fields of MenuNames by position, so a new item must take the same
// place in the struct and in both lists. The numbers do not follow the sides: the right date item
// is "AadirFecha2", the left one "AadirFecha1".
constexpr MenuNames kRightMenu{"Ampliar1", "AbrirficheroImagen1", "CapturarImagen1", "Pegardesdeportapapeles1",
                               "Copiaraportapapeles1", "AadirFecha2", "MenuItem7"};
constexpr MenuNames kLeftMenu{"MenuItem1", "MenuItem3", "MenuItem2", "MenuItem4", "MenuItem5", "AadirFecha1",
                              "MenuItem6"};

QString chooseBitmap(QWidget *parent, const QString &title)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), QStringLiteral("Bitmaps (*.bmp)"));
}

// The stamp at 2, 2 as the old bitmap canvas wrote text: black on white.
QImage stamped(const QImage &photo, const QString &stamp)
{
    // QPainter cannot draw on palette images such as 8-bit bitmaps, so the photo is turned into
    // 32-bit colour first. Painting detaches the result, which leaves the caller's image
    // unchanged.
    QImage result = photo.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&result);
    const QFontMetrics metrics = painter.fontMetrics();
    // The box is measured with the painter's own font to fit the stamp, and is filled first, as
    // filling it later would cover the text.
    const QRect text(2, 2, metrics.horizontalAdvance(stamp), metrics.height());
    painter.fillRect(text, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, stamp);
    return result;
}

QPushButton *addButton(QBoxLayout *row, const char *name, const QString &caption)
{
    QPushButton *button = platform::namedButton(name, caption);
    row->addWidget(button);
    return button;
}

} // namespace

// The chooser starts as the file dialog above and can be swapped through setPictureChooser(). The
// host is kept by reference and is asked for its tables and folders right here, so it must be
// ready before the page is built.
EarPhotosPage::EarPhotosPage(EarPhotosHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_store(host.bases(), host.folders().clientImageFolder)
    , m_chooser(chooseBitmap)
{
    setObjectName(QStringLiteral("Fotografias"));

    auto *photos = new QHBoxLayout;
    for (EarSide which : {EarSide::Right, EarSide::Left}) {
        const bool right = which == EarSide::Right;
        auto *panel = new QGroupBox(right ? QStringLiteral("Imagen Derecha") : QStringLiteral("Imagen Izquierda"));
        // The form gives these panels captions only; the names keep clear of
        // the reading page's panels.
        panel->setObjectName(right ? QStringLiteral("RightPhotoPanel") : QStringLiteral("LeftPhotoPanel"));
        auto *picture = new shared::PictureBox(shared::PictureBox::Fit{true, true});
        picture->setObjectName(right ? QStringLiteral("Image1") : QStringLiteral("Image4"));
        picture->setFixedSize(320, 240);
        // This policy makes Qt emit customContextMenuRequested on a right click, without which the
        // menu would not open.
        picture->setContextMenuPolicy(Qt::CustomContextMenu);
        auto *inside = new QVBoxLayout(panel);
        inside->addWidget(picture, 0, Qt::AlignCenter);
        photos->addWidget(panel);
        side(which).picture = picture;
        side(which).menu = buildPhotoMenu(which);
        connect(picture, &QWidget::customContextMenuRequested, this,
                [this, which](const QPoint &at) { side(which).menu->popup(side(which).picture->mapToGlobal(at)); });
    }

    auto *clientPanel = new QGroupBox(QStringLiteral("Foto consultante"));
    clientPanel->setObjectName(QStringLiteral("ClientPhotoPanel"));
    clientPanel->setToolTip(QStringLiteral(" Foto consultante"));
    Image5 = new shared::PictureBox(shared::PictureBox::Fit{true, true});
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(120, 120);
    Image5->setToolTip(QStringLiteral(" Foto consultante"));
    Image5->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(clientPanel))->addWidget(Image5, 0, Qt::AlignCenter);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu3->addAction(QStringLiteral("Guardar Lista"))->setObjectName(QStringLiteral("GuardarLista1"));
    QAction *clearList = PopupMenu3->addAction(QStringLiteral("Borrar Lista"));
    clearList->setObjectName(QStringLiteral("Borrar1"));
    connect(clearList, &QAction::triggered, this, [this] { m_host.clearReadingList(); });
    connect(Image5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu3->popup(Image5->mapToGlobal(at)); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(clientPanel);
    buttons->addStretch();
    Informe = addButton(buttons, "Informe", QStringLiteral("Informe"));
    Button5 = addButton(buttons, "Button5", QStringLiteral("Capturar imagen"));
    Button6 = addButton(buttons, "Button6", QStringLiteral("Guardar imagen"));
    Button8 = addButton(buttons, "Button8", QStringLiteral("Cancelar"));
    connect(Informe, &QPushButton::clicked, this, &EarPhotosPage::InformeClick);
    connect(Button5, &QPushButton::clicked, this, &EarPhotosPage::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &EarPhotosPage::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &EarPhotosPage::Button8Click);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(photos);
    layout->addLayout(buttons);
    layout->addStretch();
}

QMenu *EarPhotosPage::buildPhotoMenu(EarSide which)
{
    const bool right = which == EarSide::Right;
    const MenuNames &names = right ? kRightMenu : kLeftMenu;
    auto *menu = new QMenu(this);
    menu->setObjectName(right ? QStringLiteral("PopupMenu1") : QStringLiteral("PopupMenu2"));
    menu->addAction(right ? QStringLiteral("IMAGEN DERECHA") : QStringLiteral("IMAGEN IZQUIERDA"))->setEnabled(false);
    const auto item = [this, menu](const char *name, const QString &caption, auto handler) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    item(names.zoom, QStringLiteral("Ampliar imagen"), [this, which] { zoom(which); });
    menu->addSeparator();
    item(names.open, QStringLiteral("Abrir fichero Imagen BMP"), [this, which] { openFile(which); });
    // No side is passed on: the grab names its own side when it arrives in showCapturedPhoto().
    item(names.capture, QStringLiteral("Capturar Imagen en Video"), [this] { m_host.showEarCapture(); });
    item(names.paste, QStringLiteral("Pegar desde portapapeles"), [this, which] { paste(which); });
    menu->addSeparator();
    item(names.copy, QStringLiteral("Copiar a portapapeles"), [this, which] { copy(which); });
    menu->addSeparator();
    item(names.date, QStringLiteral("Añadir Fecha"), [this, which] { addDate(which); });
    menu->addSeparator();
    // Nothing is deleted from the disk. The placeholder clears the side's flag, so a later save
    // treats the side as not given and the record keeps its earlier file name.
    item(names.erase, QStringLiteral("Borrar imagen"), [this, which] { showPlaceholder(which); });
    return menu;
}

EarPhotosPage::Side &EarPhotosPage::side(EarSide which)
{
    return which == EarSide::Right ? m_right : m_left;
}

const EarPhotosPage::Side &EarPhotosPage::side(EarSide which) const
{
    return which == EarSide::Right ? m_right : m_left;
}

QImage EarPhotosPage::photo(EarSide which) const
{
    return side(which).picture->picture();
}

bool EarPhotosPage::holdsClientPhoto(EarSide which) const
{
    // Both tests are needed: showClient() sets the flag even when the recorded file is gone, and
    // then only the empty picture tells that there is nothing to store.
    return side(which).clientPhoto && !side(which).picture->isEmpty();
}

QImage EarPhotosPage::zoomPhoto() const
{
    return photo(ZoomSide == QLatin1String("E") ? EarSide::Left : EarSide::Right);
}

// Sets picture and flag together, so that a new picture does not inherit the flag of the one it
// replaces.
void EarPhotosPage::setPhoto(EarSide which, const QImage &photo, bool clientPhoto)
{
    side(which).picture->setPicture(photo);
    side(which).clientPhoto = clientPhoto;
}

void EarPhotosPage::showClient()
{
    ClientCodeText = m_host.clientCodeText().trimmed();
    // Both sides are emptied before the table is read, so an error message does not appear over
    // the former client's photos.
    setPhoto(EarSide::Right, QImage(), false);
    setPhoto(EarSide::Left, QImage(), false);
    Image5->setPicture(m_host.clientPhoto());
    EarPhotoRecord record;
    // An empty or non-numeric code becomes 0 here. If opening the table fails, `record` stays
    // empty and the method goes on to the placeholders after the message.
    if (const RecordResult found = m_store.find(ClientCodeText.toInt(), &record); !found)
        Messages::error(found.error, this);
    RightPhotoFile = record.rightFile;
    LeftPhotoFile = record.leftFile;
    if (!record.found) {
        showPlaceholder(EarSide::Right);
        showPlaceholder(EarSide::Left);
        return;
    }
    for (const auto &[which, file] :
         {std::pair{EarSide::Right, RightPhotoFile}, std::pair{EarSide::Left, LeftPhotoFile}}) {
        // A file named in the record but gone from the disk leaves the photo empty.
        const platform::PictureResult picture = platform::loadPictureIfExists(m_store.photoPath(file));
        if (!picture.ok())
            Messages::error(picture.error, this);
        setPhoto(which, picture.image, true);
    }
}

// A missing placeholder leaves the picture empty and stops nothing.
void EarPhotosPage::showPlaceholder(EarSide which)
{
    const QString name = which == EarSide::Right ? QStringLiteral("Or_Der.bmp") : QStringLiteral("Or_Izq.bmp");
    const platform::PictureResult picture =
        platform::loadPictureIfExists(platform::resolvePath(platform::joinPath(m_host.folders().imageFolder, name)));
    if (!picture.ok())
        Messages::error(picture.error, this);
    // The false flag keeps the placeholder out of Button6Click(), which would otherwise store it
    // as the client's photo.
    setPhoto(which, picture.image, false);
}

void EarPhotosPage::zoom(EarSide which)
{
    // Set before the window opens, because zoomPhoto() uses it to choose the photo.
    ZoomSide = sideCode(which);
    m_host.showZoom();
}

void EarPhotosPage::openFile(EarSide which)
{
    const QString title = which == EarSide::Right ? QStringLiteral("Abrir Fichero para Imagen Derecha (formato BMP)")
                                                  : QStringLiteral("Abrir Fichero para Imagen Izquierda (formato BMP)");
    const QString chosen = m_chooser(this, title);
    if (chosen.isEmpty())
        return;
    const platform::PictureResult picture = platform::loadPicture(chosen);
    // On a failed load the side keeps its present photo and flag, since setPhoto() comes last.
    if (!picture.ok())
        return Messages::error(picture.error, this);
    setPhoto(which, picture.image, true);
}

// A clipboard without a picture keeps the photo as it was.
void EarPhotosPage::paste(EarSide which)
{
    const QImage pasted = QApplication::clipboard()->image();
    if (pasted.isNull())
        return Messages::error(QStringLiteral("Error"), this);
    setPhoto(which, pasted, true);
}

void EarPhotosPage::copy(EarSide which)
{
    if (side(which).picture->isEmpty())
        return Messages::error(QStringLiteral("Error"), this);
    platform::copyImageToClipboard(photo(which));
}

void EarPhotosPage::addDate(EarSide which)
{
    // Read once, before the modal picker, so the date offered and the moment used in the stamp
    // agree even if the picker stays open for a while.
    const QDateTime now = platform::now();
    const std::optional<QDate> chosen = m_host.pickDate(now.date());
    if (!chosen || side(which).picture->isEmpty())
        return;
    // Goes straight to the picture, leaving the flag as it is: a stamped placeholder is still a
    // placeholder and is not saved.
    side(which).picture->setPicture(stamped(photo(which), earPhotoStamp(which, *chosen, now)));
}

void EarPhotosPage::showCapturedPhoto(EarSide which, const QImage &photo)
{
    setPhoto(which, photo, true);
}

void EarPhotosPage::resetAndClose()
{
    // A window kept open for its reading keeps its pictures too.
    if (!m_host.closeReading())
        return;
    // The client's photos leave the page only after the window agreed to close; the next
    // showClient() loads them anew from the disk.
    showPlaceholder(EarSide::Right);
    showPlaceholder(EarSide::Left);
}

// These handlers offer the menu entries under the items' own names. buildPhotoMenu() connects its
// entries to the helpers and not to these methods, so a change of behaviour belongs in the helper,
// where both ways meet.
void EarPhotosPage::Ampliar1Click() { zoom(EarSide::Right); }
void EarPhotosPage::AbrirficheroImagen1Click() { openFile(EarSide::Right); }
void EarPhotosPage::CapturarImagen1Click() { m_host.showEarCapture(); }
void EarPhotosPage::Pegardesdeportapapeles1Click() { paste(EarSide::Right); }
void EarPhotosPage::Copiaraportapapeles1Click() { copy(EarSide::Right); }
void EarPhotosPage::AadirFecha2Click() { addDate(EarSide::Right); }
void EarPhotosPage::MenuItem7Click() { showPlaceholder(EarSide::Right); }
void EarPhotosPage::MenuItem1Click() { zoom(EarSide::Left); }
void EarPhotosPage::MenuItem3Click() { openFile(EarSide::Left); }
void EarPhotosPage::MenuItem2Click() { m_host.showEarCapture(); }
void EarPhotosPage::MenuItem4Click() { paste(EarSide::Left); }
void EarPhotosPage::MenuItem5Click() { copy(EarSide::Left); }
void EarPhotosPage::AadirFecha1Click() { addDate(EarSide::Left); }
void EarPhotosPage::MenuItem6Click() { showPlaceholder(EarSide::Left); }

void EarPhotosPage::Button5Click()
{
    m_host.showEarCapture();
}

// Only the sides that show a photo of this client are stored: never a
// placeholder.
void EarPhotosPage::Button6Click()
{
    // A missing or non-numeric code gives 0: nothing is stored and the page goes straight to
    // closing.
    const int code = ClientCodeText.toInt();
    if (code > 0) {
        // A null image stands for a side not to be stored. For code "12" with a pasted right photo
        // and a placeholder on the left, save() writes 12D.bmp and leaves the left name as
        // recorded.
        const QImage right = holdsClientPhoto(EarSide::Right) ? photo(EarSide::Right) : QImage();
        const QImage left = holdsClientPhoto(EarSide::Left) ? photo(EarSide::Left) : QImage();
        EarPhotoRecord record;
        // On failure, including when neither side holds a client photo, the page stays open with
        // its pictures so that the user can try again.
        if (const RecordResult saved = m_store.save(code, right, left, platform::now().date(), &record); !saved)
            return Messages::error(saved.error, this);
        RightPhotoFile = record.rightFile;
        LeftPhotoFile = record.leftFile;
    }
    resetAndClose();
}

void EarPhotosPage::Button8Click()
{
    resetAndClose();
}

void EarPhotosPage::InformeClick()
{
    if (ClientCodeText.isEmpty())
        return Messages::message(QStringLiteral("SELECCIONAR CONSULTANTE"), this);
    shared::TYEditor &editor = m_host.reportEditor();
    // One report per client code: an existing file is continued, otherwise a new document starts
    // from the heading built below.
    const QString path = earReportPath(m_host.folders().reportFolder, ClientCodeText);
    if (QFileInfo::exists(path)) {
        // A report that cannot be read is not shown, so that saving cannot
        // overwrite it with another document.
        if (!editor.loadFromFile(path))
            return;
    } else {
        // The heading reads both tables at their current row. The practice table is opened for it
        // here, while the clients table must already stand on the chosen client.
        if (const RecordResult opened = ProgramTables(m_host.bases()).openPractice(); !opened)
            return Messages::error(opened.error, this);
        editor.startDocument(path, earReportHeading(*m_host.bases().practice(), *m_host.bases().clients()));
    }
    editor.exec();
}

} // namespace nivo
