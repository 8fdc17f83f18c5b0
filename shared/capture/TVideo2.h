#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace platform {
class VideoCap;
}

namespace shared {

class CaptureHost;

// Captures a still photo of the host's current client from the video
// device, stores it as the client's photo file and shows it at once in the
// client window. Every showing makes a new capture window in `VideoArea`;
// closing the window, in any way, destroys it.
class TVideo2 : public platform::Form
{
    Q_OBJECT
public:
    TVideo2(CaptureHost &host, platform::VideoCap &video, QWidget *parent = nullptr);

    // Said when a grab wrote no picture; the client's photo stays as it was.
    static QString captureFailedText();

    void done(int result) override;

protected:

private slots:
    void FormShow() override;
    void FormClose();
    void SingleImageBtnClick();
    void VideoSourceBtnClick();
    void VideoFormatBtnClick();
    void VideoDisplayBtnClick();
    void CancelBtnClick();

private:
    bool grabToPhoto(const QString &photo, QString *error);

    CaptureHost &m_host;
    platform::VideoCap &m_video;
    QFrame *VideoArea;
    QLabel *VideoLabel;
    QPushButton *SingleImageBtn;
    QPushButton *VideoSourceBtn;
    QPushButton *VideoFormatBtn;
    QPushButton *VideoDisplayBtn;
    QPushButton *CancelBtn;
};

} // namespace shared
