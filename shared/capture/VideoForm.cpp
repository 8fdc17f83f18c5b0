/*
 * Builds the window around the capture panel and ties one VideoCap to it while the window is
 * shown. FormShow() hands the panel and the status label to m_video, makes the capture window and
 * starts the preview; done() destroys that window again. The dialog button slots pass straight on
 * to m_video. Derived windows put their own buttons into the row with addGrabButton().
 */
#include "shared/capture/VideoForm.h"

#include "platform/forms/NamedButton.h"
#include "platform/video/VideoCap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

VideoForm::VideoForm(platform::VideoCap &video, const Captions &captions, QWidget *parent)
    : Form(parent), m_video(video)
{
    VideoArea = new QFrame;
    VideoArea->setObjectName(QStringLiteral("VideoArea"));
    VideoArea->setFixedSize(352, 288);
    VideoArea->setAutoFillBackground(true);
    QPalette black = VideoArea->palette();
    black.setColor(QPalette::Window, Qt::black);
    VideoArea->setPalette(black);

    VideoLabel = new QLabel(QStringLiteral("**"));
    VideoLabel->setObjectName(QStringLiteral("VideoLabel"));

    m_buttons = new QHBoxLayout;
    VideoSourceBtn = platform::namedButton("VideoSourceBtn", captions.source);
    VideoFormatBtn = platform::namedButton("VideoFormatBtn", captions.format);
    VideoDisplayBtn = platform::namedButton("VideoDisplayBtn", captions.display);
    // Built and connected like the other dialog buttons, but kept out of sight.
    VideoDisplayBtn->setVisible(false);
    CancelBtn = platform::namedButton("CancelBtn", captions.cancel);
    for (QPushButton *button : {VideoSourceBtn, VideoFormatBtn, VideoDisplayBtn})
        m_buttons->addWidget(button);
    m_buttons->addStretch();
    m_buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(VideoArea, 0, Qt::AlignHCenter);
    layout->addWidget(VideoLabel);
    layout->addLayout(m_buttons);
    // The window follows the size of its contents and the user cannot resize it; a grab button
    // added later makes it grow by itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(VideoSourceBtn, &QPushButton::clicked, this, &VideoForm::VideoSourceBtnClick);
    connect(VideoFormatBtn, &QPushButton::clicked, this, &VideoForm::VideoFormatBtnClick);
    connect(VideoDisplayBtn, &QPushButton::clicked, this, &VideoForm::VideoDisplayBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &VideoForm::CancelBtnClick);
}

QString VideoForm::captureFailedText()
{
    return QStringLiteral("No se ha podido capturar la imagen.");
}

QPushButton *VideoForm::addGrabButton(const char *name, const QString &text)
{
    QPushButton *button = platform::namedButton(name, text);
    // The first grab button goes to index 0, the second to 1, and each pushes the dialog buttons
    // to the right.
    m_buttons->insertWidget(m_grabButtons++, button);
    return button;
}

// accept(), reject() and the title bar's close button all end here, so the capture window goes
// before the dialog hides.
void VideoForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void VideoForm::FormShow()
{
    m_video.SetCapturePanel(VideoArea);
    m_video.SetStatusLabel(VideoLabel);
    // Without a capture window there is no preview, and the dialog buttons keep their state.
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

void VideoForm::FormClose()
{
    m_video.DestroyCaptureWindow();
}

void VideoForm::VideoSourceBtnClick()
{
    m_video.ShowSourceDialog();
}

void VideoForm::VideoFormatBtnClick()
{
    m_video.ShowFormatDialog();
}

void VideoForm::VideoDisplayBtnClick()
{
    m_video.ShowDisplayDialog();
}

void VideoForm::CancelBtnClick()
{
    // reject() then leads to done(), which calls DestroyCaptureWindow() once more.
    m_video.DestroyCaptureWindow();
    reject();
}

} // namespace shared
