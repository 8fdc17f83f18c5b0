#pragma once

#include <QImage>
#include <QWidget>

namespace shared {

// A picture control: shows one picture inside its rectangle, stretched to
// it (keeping the picture's proportions or not) and centred or placed at
// the top left. The picture itself is kept as given, so copying, printing
// and zooming use the original pixels.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    struct Fit
    {
        bool proportional = true;
        bool center = false;
    };

    explicit PictureBox(Fit fit, QWidget *parent = nullptr);
    PictureBox(QWidget *parent = nullptr);

    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void clear() { setPicture(QImage()); }
    bool isEmpty() const { return m_picture.isNull(); }
    // Where the picture is drawn inside the control.
    QRect pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Fit m_fit;
    QImage m_picture;
};

} // namespace shared
