#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace platform {
class VideoCap;
}

namespace shared {

// The frame the capture windows share: the black panel `VideoArea` that
// hosts the capture window, the status label `VideoLabel` under it and a
// row of buttons (the window's own grab buttons, the driver's dialogs
// "Video - …" and the cancel button). Every showing makes a new capture
// window in `VideoArea`; closing the window, in any way, destroys it.
class VideoForm : public platform::Form
{
    Q_OBJECT
public:
    // The captions of the driver's dialog buttons and of the cancel button.
    struct Captions
    {
        QString source;
        QString format;
        QString display;
        QString cancel;
    };

    // Said when a grab wrote no picture; what was shown stays as it was.
    static QString captureFailedText();

    void done(int result) override;

protected:
    VideoForm(platform::VideoCap &video, const Captions &captions, QWidget *parent);

    // A grab button, placed after the earlier ones, before the dialogs.
    QPushButton *addGrabButton(const char *name, const QString &text);

    // Places the capture window, starts the preview and disables the
    // dialog buttons the driver lacks.
    void FormShow() override;

    platform::VideoCap &m_video;
    QFrame *VideoArea;
    QLabel *VideoLabel;

private slots:
    void FormClose();
    void VideoSourceBtnClick();
    void VideoFormatBtnClick();
    void VideoDisplayBtnClick();
    void CancelBtnClick();

private:
    QHBoxLayout *m_buttons;
    int m_grabButtons = 0;
    QPushButton *VideoSourceBtn;
    QPushButton *VideoFormatBtn;
    QPushButton *VideoDisplayBtn;
    QPushButton *CancelBtn;
};

} // namespace shared
