#include "shared/TZm1.h"

#include "shared/PictureBox.h"

#include "formats/Formats.h"
#include "messages/Messages.h"

#include <QShowEvent>

namespace shared {

namespace {

struct LayoutSpec
{
    QSize window;  // client size at first
    QRect picture; // the picture control in it
    PictureBox::Fit fit;
    bool clearOnClose;
};

LayoutSpec layoutSpec(TZm1::Layout layout)
{
    switch (layout) {
    case TZm1::Layout::Silvarium:
        return {QSize(760, 598), QRect(0, 0, 750, 562), {false, true}, false};
    case TZm1::Layout::Petalux:
        return {QSize(434, 350), QRect(0, 0, 434, 350), {true, true}, true};
    case TZm1::Layout::Kolvar:
        break;
    }
    return {QSize(752, 564), QRect(0, 0, 752, 564), {true, false}, true};
}

} // namespace

TZm1::TZm1(Layout layout, QWidget *parent)
    : QDialog(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("Zm1"));
    setWindowTitle(QStringLiteral("IMAGEN"));
    const LayoutSpec spec = layoutSpec(layout);
    Image1 = new PictureBox(spec.fit, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(spec.picture);
    resize(spec.window);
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

void TZm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TZm1::FormShow()
{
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
    // The ratio in units of 1/10000, as the window always measured it.
    const long long ratio = platform::roundHalfEven(double(shown.width()) / shown.height() * 10000);
    const int width = int(platform::roundHalfEven(double(Image1->height()) * ratio / 10000));
    Image1->resize(width, Image1->height());
    resize(width + 2, height());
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
