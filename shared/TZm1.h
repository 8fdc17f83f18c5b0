#pragma once

#include "platform/forms/Form.h"

#include <QImage>
#include <QList>
#include <QPointer>

#include <functional>

namespace shared {

class PictureBox;

// The picture zoom window. It is given no picture: when shown, it takes the
// photo of whichever of its host windows is showing, a later host in the
// list winning. Each program registers its hosts, in its own order, once
// their windows exist.
class TZm1 : public platform::Form
{
    Q_OBJECT
public:
    // The window and picture layout of each program that compiles it in.
    enum class Layout { Kolvar, Silvarium, Petalux, Nivo };

    explicit TZm1(Layout layout, QWidget *parent = nullptr);

    // `window` is tested for being shown; `picture` gives its photo.
    void addHost(QWidget *window, std::function<QImage()> picture);
    int hostCount() const { return int(m_hosts.size()); }

    QImage picture() const;
    // The picture control's size and the window's client size.
    QSize pictureSize() const;

    static QString missingPhotoText(); // "Foto no existe"

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Host
    {
        QPointer<QWidget> window;
        std::function<QImage()> picture;
    };

    void FormShow() override;
    void fitToFrame() override;
    void fitToPicture();
    // The picture control's width for the picture's proportions at its
    // present height.
    int fitPictureWidth();
    void FormClose();

    Layout m_layout;
    QList<Host> m_hosts;
    PictureBox *Image1;
};

} // namespace shared
