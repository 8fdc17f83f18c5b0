#include "shared/TZm1.h"

#include "shared/PictureBox.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
#include "platform/placement/WindowPlacement.h"

namespace shared {

namespace {

struct LayoutSpec
{
    QSize window;    // size at first
    bool outerSize;  // `window` includes the title bar and borders
    QRect picture;   // a picture control of its own size; empty: it fills the window
    PictureBox::Fit fit;
    bool clearOnClose;
};

LayoutSpec layoutSpec(TZm1::Layout layout)
{
    switch (layout) {
    case TZm1::Layout::Silvarium:
        return {QSize(760, 598), true, QRect(0, 0, 750, 562), {false, true}, false};
    case TZm1::Layout::Nivo:
        return {QSize(760, 598), true, QRect(), {false, true}, true};
    case TZm1::Layout::Petalux:
        return {QSize(434, 350), true, QRect(), {true, true}, true};
    case TZm1::Layout::Kolvar:
        break;
    }
    return {QSize(752, 564), false, QRect(), {true, false}, true};
}

// A filling picture leaves the window's client width 2 pixels wider than
// itself, as the fit to the picture's proportions does.
QRect fillingPicture(QSize client)
{
    return QRect(1, 0, client.width() - 2, client.height());
}

} // namespace

TZm1::TZm1(Layout layout, QWidget *parent)
    : Form(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("Zm1"));
    setWindowTitle(QStringLiteral("IMAGEN"));
    const LayoutSpec spec = layoutSpec(layout);
    Image1 = new PictureBox(spec.fit, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(spec.picture.isEmpty() ? fillingPicture(spec.window) : spec.picture);
    resize(spec.window);
    if (layout != Layout::Nivo) // NIVO's opens maximised
        keepCentredOnScreen();
}

void TZm1::addHost(QWidget *window, std::function<QImage()> picture)
{
    m_hosts.append({window, std::move(picture)});
}

QImage TZm1::picture() const
{
    return Image1->picture();
}

QSize TZm1::pictureSize() const
{
    return Image1->size();
}

QString TZm1::missingPhotoText()
{
    return QStringLiteral("Foto no existe");
}

void TZm1::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    if (layoutSpec(m_layout).picture.isEmpty()) {
        Image1->setGeometry(fillingPicture(size()));
        // A maximised window does not follow the picture: the picture
        // follows the window, in its proportions.
        if (isMaximized() && !Image1->picture().isNull())
            fitPictureWidth();
    }
}

void TZm1::FormShow()
{
    if (m_layout == Layout::Nivo)
        setWindowState(windowState() | Qt::WindowMaximized);
    for (const Host &host : std::as_const(m_hosts)) {
        if (host.window && host.window->isVisible())
            Image1->setPicture(host.picture());
    }
    const QImage shown = Image1->picture();
    if (shown.isNull() || shown.height() == 0) {
        platform::Messages::message(missingPhotoText(), this);
        // Closed from the event loop: the modal loop may not run yet.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    fitToPicture();
}

void TZm1::fitToFrame()
{
    if (isVisible() && !Image1->picture().isNull())
        fitToPicture();
}

void TZm1::fitToPicture()
{
    const LayoutSpec spec = layoutSpec(m_layout);
    // The height is given with the frame; the width follows the picture.
    if (spec.outerSize && !isMaximized())
        resize(width(), platform::innerSize(spec.window, platform::expectedFrame(this)).height());
    const int width = fitPictureWidth();
    if (!isMaximized())
        resize(width + 2, height());
}

int TZm1::fitPictureWidth()
{
    const QImage shown = Image1->picture();
    // The ratio in units of 1/10000, as the window always measured it.
    const long long ratio = platform::roundHalfEven(double(shown.width()) / shown.height() * 10000);
    const int width = int(platform::roundHalfEven(double(Image1->height()) * ratio / 10000));
    Image1->resize(width, Image1->height());
    return width;
}

void TZm1::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TZm1::FormClose()
{
    if (layoutSpec(m_layout).clearOnClose)
        Image1->clear();
}

} // namespace shared
