#include "shared/capture/TVideo2.h"

#include "shared/capture/CaptureHost.h"

#include "platform/files/AtomicFile.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/video/VideoCap.h"

#include <QFile>
#include <QPushButton>

#include <filesystem>

using platform::Messages;

namespace shared {

namespace {

// The grab goes to this file beside the photos first, so a failed grab
// never touches the client's photo.
const QString captureFileName = QStringLiteral("Image.bmp");

} // namespace

TVideo2::TVideo2(CaptureHost &host, platform::VideoCap &video, QWidget *parent)
    : VideoForm(video,
                {QStringLiteral("Video - Source"), QStringLiteral("Video - Format"),
                 QStringLiteral("Video - Display"), QStringLiteral("Cancelar")},
                parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("Video2"));
    setWindowTitle(m_host.productWord() + QStringLiteral(" - CAPTURAR IMAGEN"));
    SingleImageBtn = addGrabButton("SingleImageBtn", QStringLiteral("Capturar Imagen"));
    connect(SingleImageBtn, &QPushButton::clicked, this, &TVideo2::SingleImageBtnClick);
}

void TVideo2::SingleImageBtnClick()
{
    if (!m_host.clientTableOpen()) {
        Messages::message(QStringLiteral("Tabla cerrada"), this);
        return;
    }
    const QString code = m_host.currentClientCode().trimmed();
    if (code.isEmpty()) {
        Messages::failure(this);
        return;
    }
    const QString photo = platform::resolvePath(platform::joinPath(m_host.clientImageFolder(), code + QStringLiteral(".bmp")));
    QString error;
    if (!grabToPhoto(photo, &error)) {
        Messages::error(error.isEmpty() ? captureFailedText() : error, this);
        return;
    }
    const platform::PictureResult picture = platform::loadPicture(photo);
    if (!picture.ok()) {
        Messages::error(picture.error, this);
        return;
    }
    m_host.showClientPhoto(picture.image);
}

// Grabs to the capture file and only then puts it in place of the photo, in
// one step, so the photo is either the old one or this grab's. A file that
// could not be written gives its reason in `error`.
bool TVideo2::grabToPhoto(const QString &photo, QString *error)
{
    const QString capture = platform::resolvePath(platform::joinPath(m_host.clientImageFolder(), captureFileName));
    m_video.SetImageFileName(capture);
    const bool grabbed = m_video.GrabFrameToFile(error);
    m_video.RestartPreview();
    if (!grabbed)
        return false;
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(capture).constData(), QFile::encodeName(photo).constData(), failure);
    if (failure) {
        QFile::remove(capture);
        *error = platform::saveFailureText(photo, failure.value());
        return false;
    }
    return true;
}

} // namespace shared
