/*
 * Builds a frameless dialog of fixed size from a painted shape, a picture and a link label, and
 * turns mouse releases into its actions. Releases on the three child widgets pass through
 * eventFilter(), while those on the bare background arrive at mouseReleaseEvent(). A timer started
 * in the constructor closes the dialog once, whether or not it is showing by then.
 */
#include "ciclomat/TAboutBox1.h"

#include "platform/launcher/Launcher.h"
#include "platform/placement/WindowPlacement.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace ciclomat {
namespace {

class Shape : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x20, 0x00, 0x30), 2));
        p.setBrush(QColor(0x80, 0x00, 0x80));
        // Drawn one pixel inside the edge, so that the two-pixel outline is not cut off by the
        // widget's border.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPointSize(20);
        font.setBold(true);
        p.setFont(font);
        p.drawText(rect().adjusted(0, 14, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Ciclomat"));
        font.setPointSize(10);
        font.setBold(false);
        p.setFont(font);
        p.drawText(rect().adjusted(0, 0, 0, -14), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Cálculo de biorritmos"));
    }
};

// Four waves in the colours of the cycles.
QPixmap cyclesPicture()
{
    QPixmap pixmap(220, 90);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(0, 45, 220, 45);
    const QColor colors[] = {Qt::red, Qt::blue, QColor(0, 200, 0), QColor(255, 0, 255)};
    const int periods[] = {23, 28, 33, 38};
    for (int c = 0; c < 4; ++c) {
        QPainterPath path;
        for (int x = 0; x <= 220; ++x) {
            // Four pixels stand for one day, so the 23-day wave is 92 pixels long. At x = 23 the
            // sine is 1 and y is 45 - 38 = 7; the minus puts positive values above the middle
            // line, as y grows downwards.
            const double y = 45 - 38 * std::sin(2 * std::numbers::pi * x / (periods[c] * 4.0));
            x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
        }
        p.setPen(QPen(colors[c], 2));
        p.drawPath(path);
    }
    return pixmap;
}

} // namespace

TAboutBox1::TAboutBox1(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("AboutBox1"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(300, 300);
    platform::keepCentredOnScreen(this);

    Shape1 = new Shape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(20, 16, 260, 150);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(40, 176, 220, 90);
    Label1 = new QLabel(kWebAddress, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setGeometry(0, 270, 300, 22);
    // The casts give the list a single element type, without which the loop would not compile.
    for (QWidget *w : {Shape1, static_cast<QWidget *>(Image1), static_cast<QWidget *>(Label1)})
        w->installEventFilter(this);

    // Runs from the program's start: a box opened in the first five seconds
    // closes at the tick, later ones stay until clicked.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox1::Timer1Timer);
    Timer1->start();
}

void TAboutBox1::showEvent(QShowEvent *event)
{
    // Drawn at the first showing: the box is made at every start, and
    // seldom shown.
    if (Image1->pixmap().isNull())
        Image1->setPixmap(cyclesPicture());
    QDialog::showEvent(event);
}

void TAboutBox1::Timer1Timer()
{
    // A QTimer repeats by default; stopping it at the first tick keeps it from closing a box
    // opened later.
    Timer1->stop();
    close();
}

void TAboutBox1::Shape1MouseUp()
{
    close();
}

void TAboutBox1::Image1Click()
{
    close();
}

void TAboutBox1::Label1Click()
{
    // Unlike the shape and the picture, the address leaves the box open.
    platform::Launcher::openWebAddress(kWebAddress);
}

void TAboutBox1::FormClick()
{
    Label1Click();
}

bool TAboutBox1::eventFilter(QObject *watched, QEvent *event)
{
    // Other events, presses included, go on to their widgets; the releases handled below end here.
    if (event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    // Handled here, so the release does not reach the background as well.
    if (watched == Shape1)
        Shape1MouseUp();
    else if (watched == Image1)
        Image1Click();
    else if (watched == Label1)
        Label1Click();
    else
        return QDialog::eventFilter(watched, event);
    return true;
}

void TAboutBox1::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    // Reached by a release of any mouse button on the background, which then acts as a click on
    // the address.
    FormClick();
}

} // namespace ciclomat
