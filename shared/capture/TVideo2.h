#pragma once

#include "shared/capture/VideoForm.h"

class QPushButton;

namespace shared {

class CaptureHost;

// Captures a still photo of the host's current client from the video
// device, stores it as the client's photo file and shows it at once in the
// client window.
class TVideo2 : public VideoForm
{
    Q_OBJECT
public:
    TVideo2(CaptureHost &host, platform::VideoCap &video, QWidget *parent = nullptr);

private slots:
    void SingleImageBtnClick();

private:
    bool grabToPhoto(const QString &photo, QString *error);

    CaptureHost &m_host;
    QPushButton *SingleImageBtn;
};

} // namespace shared
