#include "shared/capture/TVideo2.h"

#include "shared/capture/CaptureHost.h"

#include "platform/files/AtomicFile.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/video/VideoCap.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

using platform::Messages;

namespace shared {

namespace {

// The grab goes to this file beside the photos first, so a failed grab
// never touches the client's photo.
const QString captureFileName = QStringLiteral("Image.bmp");

QPushButton *addButton(QBoxLayout *row, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

TVideo2::TVideo2(CaptureHost &host, platform::VideoCap &video, QWidget *parent)
    : Form(parent), m_host(host), m_video(video)
{
    setObjectName(QStringLiteral("Video2"));
    setWindowTitle(m_host.productWord() + QStringLiteral(" - CAPTURAR IMAGEN"));

    VideoArea = new QFrame;
    VideoArea->setObjectName(QStringLiteral("VideoArea"));
    VideoArea->setFixedSize(352, 288);
    VideoArea->setAutoFillBackground(true);
    QPalette black = VideoArea->palette();
    black.setColor(QPalette::Window, Qt::black);
    VideoArea->setPalette(black);

    VideoLabel = new QLabel(QStringLiteral("**"));
    VideoLabel->setObjectName(QStringLiteral("VideoLabel"));

    auto *buttons = new QHBoxLayout;
    SingleImageBtn = addButton(buttons, QStringLiteral("SingleImageBtn"), QStringLiteral("Capturar Imagen"));
    VideoSourceBtn = addButton(buttons, QStringLiteral("VideoSourceBtn"), QStringLiteral("Video - Source"));
    VideoFormatBtn = addButton(buttons, QStringLiteral("VideoFormatBtn"), QStringLiteral("Video - Format"));
    VideoDisplayBtn = addButton(buttons, QStringLiteral("VideoDisplayBtn"), QStringLiteral("Video - Display"));
    VideoDisplayBtn->setVisible(false);
    buttons->addStretch();
    CancelBtn = addButton(buttons, QStringLiteral("CancelBtn"), QStringLiteral("Cancelar"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(VideoArea, 0, Qt::AlignHCenter);
    layout->addWidget(VideoLabel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(SingleImageBtn, &QPushButton::clicked, this, &TVideo2::SingleImageBtnClick);
    connect(VideoSourceBtn, &QPushButton::clicked, this, &TVideo2::VideoSourceBtnClick);
    connect(VideoFormatBtn, &QPushButton::clicked, this, &TVideo2::VideoFormatBtnClick);
    connect(VideoDisplayBtn, &QPushButton::clicked, this, &TVideo2::VideoDisplayBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TVideo2::CancelBtnClick);
}

QString TVideo2::captureFailedText()
{
    return QStringLiteral("No se ha podido capturar la imagen.");
}

void TVideo2::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TVideo2::FormShow()
{
    m_video.SetCapturePanel(VideoArea);
    m_video.SetStatusLabel(VideoLabel);
    if (!m_video.CreateCaptureWindow())
        return;
    m_video.StartPreview();
    // Never enabled again: a driver without a dialog keeps it so for the run.
    if (!m_video.HasSourceDialog())
        VideoSourceBtn->setEnabled(false);
    if (!m_video.HasDisplayDialog())
        VideoDisplayBtn->setEnabled(false);
    if (!m_video.HasFormatDialog())
        VideoFormatBtn->setEnabled(false);
}

void TVideo2::FormClose()
{
    m_video.DestroyCaptureWindow();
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

void TVideo2::VideoSourceBtnClick()
{
    m_video.ShowSourceDialog();
}

void TVideo2::VideoFormatBtnClick()
{
    m_video.ShowFormatDialog();
}

void TVideo2::VideoDisplayBtnClick()
{
    m_video.ShowDisplayDialog();
}

void TVideo2::CancelBtnClick()
{
    m_video.DestroyCaptureWindow();
    reject();
}

} // namespace shared
