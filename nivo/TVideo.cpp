/*
 * Drives the capture window through which ear photos are written as bitmap files. Both grab
 * buttons go through grabEar(), which hides the button, lets grabTo() write the frame, reads the
 * file back and emits photoGrabbed(). A click on the picture box uses grabTo() alone, so no signal
 * follows it. One timer per button brings that button back, whatever the outcome of the grab.
 */
#include "nivo/TVideo.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/video/CaptureWindow.h"
#include "platform/video/VideoCap.h"
#include "shared/PictureBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>

using platform::Messages;

namespace nivo {

namespace {

constexpr int buttonHiddenMs = 1000;

} // namespace

TVideo::TVideo(const QString &capturePrefix, platform::VideoCap &video, QWidget *parent)
    : VideoForm(video,
                {QStringLiteral("Video - Fuente"), QStringLiteral("Video - Formato"),
                 QStringLiteral("Video - Display"), QStringLiteral("Salir")},
                parent)
    , m_capturePrefix(capturePrefix)
{
    setObjectName(QStringLiteral("Video"));
    setWindowTitle(QStringLiteral("NIVO - CAPTURAR IMAGEN"));

    // Under the capture window, which lets its clicks through.
    Image1 = new shared::PictureBox(VideoArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(VideoArea->rect());
    connect(Image1, &shared::PictureBox::clicked, this, &TVideo::Image1Click);

    SingleImageBtn = addGrabButton("SingleImageBtn", QStringLiteral("Oreja Derecho"));
    BitBtn1 = addGrabButton("BitBtn1", QStringLiteral("Oreja Izquierdo"));
    connect(SingleImageBtn, &QPushButton::clicked, this, &TVideo::SingleImageBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TVideo::BitBtn1Click);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    // QTimer repeats by default, which is why each handler stops its own timer. As members they
    // are destroyed before the widget base deletes its children, so giving them a parent does not
    // delete them twice.
    for (QTimer *timer : {&Timer1, &Timer2}) {
        timer->setInterval(buttonHiddenMs);
        timer->setParent(this);
    }
    connect(&Timer1, &QTimer::timeout, this, &TVideo::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TVideo::Timer2Timer);
}

QString TVideo::captureFile(EarSide side) const
{
    const QString name = side == EarSide::Right ? QStringLiteral("Or_Der.bmp") : QStringLiteral("Or_Izq.bmp");
    return platform::resolvePath(m_capturePrefix + name);
}

QString TVideo::pictureFile() const
{
    // path() drops the name prefix and keeps the folder: "…/usuari/ali" gives
    // "…/usuari/Image1.bmp", while captureFile() appends to the whole prefix and gives
    // "…/usuari/aliOr_Der.bmp".
    return platform::resolvePath(
        platform::joinPath(QFileInfo(m_capturePrefix).path(), QStringLiteral("Image1.bmp")));
}

void TVideo::FormShow()
{
    VideoForm::FormShow();
    // The picture box underneath gets its clicks only if the capture window ignores them. A null
    // window leaves nothing to set.
    if (platform::CaptureWindow *window = m_video.captureWindow())
        window->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TVideo::SingleImageBtnClick()
{
    grabEar(EarSide::Right);
}

void TVideo::BitBtn1Click()
{
    grabEar(EarSide::Left);
}

void TVideo::Timer1Timer()
{
    SingleImageBtn->setVisible(true);
    Timer1.stop();
}

void TVideo::Timer2Timer()
{
    BitBtn1->setVisible(true);
    Timer2.stop();
}

void TVideo::grabEar(EarSide side)
{
    QPushButton *button = side == EarSide::Right ? SingleImageBtn : BitBtn1;
    QTimer &timer = side == EarSide::Right ? Timer1 : Timer2;
    button->setVisible(false);
    timer.start();
    QApplication::beep();
    const QString file = captureFile(side);
    if (!grabTo(file))
        return;
    // The emitted image is decoded from the saved file, so the receiver gets what is on disk. An
    // unreadable file ends in a message and no signal.
    const platform::PictureResult picture = platform::loadPicture(file);
    if (!picture.ok())
        return Messages::error(picture.error, this);
    emit photoGrabbed(side, picture.image);
}

void TVideo::Image1Click()
{
    static_cast<void>(grabTo(pictureFile()));
}

bool TVideo::grabTo(const QString &file)
{
    const QString folder = QFileInfo(file).path();
    if (!QDir().mkpath(folder)) {
        Messages::error(QStringLiteral("No se puede crear la carpeta %1").arg(QDir::toNativeSeparators(folder)), this);
        return false;
    }
    m_video.SetImageFileName(file);
    QString error;
    const bool grabbed = m_video.GrabFrameToFile(&error);
    // Runs after a failed grab too, and before the failure is reported.
    m_video.RestartPreview();
    if (!grabbed)
        Messages::error(error.isEmpty() ? captureFailedText() : error, this);
    return grabbed;
}

} // namespace nivo
