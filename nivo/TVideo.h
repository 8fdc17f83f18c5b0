#pragma once

#include "nivo/EarReadingRow.h"
#include "shared/capture/VideoForm.h"

#include <QImage>
#include <QTimer>

class QPushButton;

namespace shared {
class PictureBox;
}

namespace nivo {

// The ear-photo capture window: "Oreja Derecho" grabs the right ear to the
// capture file `capturePrefix` + "Or_Der.bmp", "Oreja Izquierdo" the left
// ear to "Or_Izq.bmp", and each grab goes at once to the reading window's
// photo of that side through photoGrabbed(). A grab button stays hidden for
// a second after its grab. A click on the picture under the capture window
// grabs to "Image1.bmp" in the capture folder.
class TVideo : public shared::VideoForm
{
    Q_OBJECT
public:
    // `capturePrefix` is the capture folder and the files' name prefix
    // ("…/usuari/ali").
    TVideo(const QString &capturePrefix, platform::VideoCap &video, QWidget *parent = nullptr);

    // The capture file of each side.
    QString captureFile(EarSide side) const;
    // The file a click on the picture under the capture window writes.
    QString pictureFile() const;

    void SingleImageBtnClick();
    void BitBtn1Click();
    void Image1Click();
    void Timer1Timer();
    void Timer2Timer();

signals:
    // A grab of this showing, read back from its capture file.
    void photoGrabbed(nivo::EarSide side, const QImage &photo);

protected:
    void FormShow() override;

private:
    // Grabs to `file`, creating the capture folder when missing. False,
    // after telling the user, when no file was written.
    bool grabTo(const QString &file);
    void grabEar(EarSide side);

    QString m_capturePrefix;
    shared::PictureBox *Image1;
    QPushButton *SingleImageBtn;
    QPushButton *BitBtn1;
    QTimer Timer1;
    QTimer Timer2;
};

} // namespace nivo
