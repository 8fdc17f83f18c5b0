/*
 * Shows a picture scaled to the widget at paint time: setPicture() stores it and asks for a
 * repaint, and paintEvent() takes the target area from pictureRect().
 */
#include "shared/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace shared {

PictureBox::PictureBox(Fit fit, QWidget *parent)
    : QWidget(parent), m_fit(fit)
{
}

PictureBox::PictureBox(QWidget *parent)
    : PictureBox(Fit{}, parent)
{
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

QRect PictureBox::pictureRect() const
{
    if (m_picture.isNull())
        return QRect();
    QSize size = m_picture.size();
    // Scales up as well as down: in a 100 x 100 box a 400 x 200 picture becomes 100 x 50 when
    // proportional and 100 x 100 otherwise.
    size.scale(this->size(), m_fit.proportional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    QRect area(QPoint(0, 0), size);
    if (m_fit.center)
        area.moveCenter(rect().center());
    return area;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_picture);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the button after dragging off the box is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace shared
