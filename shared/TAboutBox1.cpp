/*
 * Builds a frameless modal box out of two ellipses, a drawn emblem and a few labels, and closes it
 * by timer or by mouse. The constructor fixes the texts for the chosen product and starts the
 * timer, so the splash time counts from creation and not from showing. showAsSplash() lets that
 * timer run or starts it again, while showFromMenu() stops it first. Mouse events on the parts
 * reach the box through eventFilter(), since the parts cover its surface.
 */
#include "shared/TAboutBox1.h"

#include "shared/SharedHost.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace shared {

namespace {

// The number in the main window's notation holds blue first: 7E is blue, D1 green and 83 red, so
// the order is turned round for QColor.
const QColor kGreen(0x83, 0xD1, 0x7E); // the main window's colour 7ED183
const QColor kDarkGreen(0x2E, 0x6B, 0x3A);

// A filled ellipse over its whole rectangle.
class Ellipse : public QWidget
{
public:
    Ellipse(const QColor &color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kDarkGreen, 2));
        painter.setBrush(m_color);
        // The 2-pixel pen is centred on the outline, so the ellipse is drawn 1 pixel inside the
        // widget; otherwise the outer half of the line would be cut off at the edges.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor m_color;
};

struct ProductText
{
    const char *title;
    const char *name;
    const char *maker;
    int splashMs;
};

ProductText productText(TAboutBox1::Product product)
{
    if (product == TAboutBox1::Product::Nivo)
        return {"Programa Test de Auriculoterapia", "Nivo-Test", "Velmora", 5000};
    return {"Programa Test de Ryodoraku", "Kolvar", "Velmora", 2000};
}

} // namespace

TAboutBox1::TAboutBox1(const SharedHost &host, QWidget *parent)
    : TAboutBox1(host, Product::Kolvar, parent)
{
}

// The parts are created in the order in which the class declares them, and later siblings lie on
// top: the two ellipses stay behind the picture, the title and the panel. The host is read only
// here, for the web address, and is not kept.
TAboutBox1::TAboutBox1(const SharedHost &host, Product product, QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Shape1(new Ellipse(kGreen, this))
    , Shape2(new Ellipse(Qt::white, this))
    , Image1(new QLabel(this))
    , Label1(new QLabel(QString::fromLatin1(productText(product).title), this))
    , Panel1(new QFrame(this))
    , Timer1(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Acerca de..."));
    setModal(true);
    keepCentredOnScreen();
    // The white background is see-through: only the shapes show.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(460, 340);
    // Without a compositor a translucent background shows black: the
    // window itself takes the shape of its outer ellipse.
    setMask(QRegion(rect(), QRegion::Ellipse));

    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 0, 460, 340);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(40, 190, 380, 120);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture(110));
    Image1->setGeometry(175, 30, 110, 110);

    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setStyleSheet(QStringLiteral("color: #2E6B3A;"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(40, 145, 380, 36);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setGeometry(90, 205, 280, 90);
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    const ProductText text = productText(product);
    for (const QString &line : {QString::fromLatin1(text.name), QString::fromLatin1(text.maker),
                                host.makerWebAddress()}) {
        auto *label = new QLabel(line, Panel1);
        label->setAlignment(Qt::AlignCenter);
        panelLayout->addWidget(label);
    }

    for (QWidget *part : {Shape1, Shape2, static_cast<QWidget *>(Image1),
                          static_cast<QWidget *>(Label1), static_cast<QWidget *>(Panel1)})
        part->installEventFilter(this);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(text.splashMs);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox1::Timer1Timer);
    Timer1->start();
}

void TAboutBox1::startSplashTimer()
{
    if (!Timer1->isActive())
        Timer1->start();
}

int TAboutBox1::showAsSplash()
{
    startSplashTimer();
    return exec();
}

int TAboutBox1::showFromMenu()
{
    // The timer has been running since construction, so without this its tick would close a box
    // opened from the menu.
    Timer1->stop();
    return exec();
}

QPixmap TAboutBox1::picture(int side)
{
    // A yin-yang ringed by the 24 measuring points.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    const double ring = side * 0.46;
    const double radius = side * 0.34;

    painter.setPen(Qt::NoPen);
    painter.setBrush(kDarkGreen);
    for (int i = 0; i < 24; ++i) {
        QTransform turn;
        // 24 steps of 15 degrees close the circle, starting with the point straight above the
        // centre.
        turn.translate(centre.x(), centre.y()).rotate(i * 15.0);
        painter.drawEllipse(turn.map(QPointF(0, -ring)), side * 0.025, side * 0.025);
    }

    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    QPainterPath dark;
    dark.moveTo(centre.x(), disc.top());
    // Qt counts arc angles anticlockwise from three o'clock. This arc runs from the top down the
    // left side to the bottom; the next returns to the centre round the left of the lower small
    // circle, leaving that lobe white; the last goes up round the right of the upper one, making
    // that lobe dark. The two dots then take the opposite colours.
    dark.arcTo(disc, 90, 180);
    dark.arcTo(QRectF(centre.x() - radius / 2, centre.y(), radius, radius), 270, -180);
    dark.arcTo(QRectF(centre.x() - radius / 2, disc.top(), radius, radius), 270, 180);
    painter.setBrush(kDarkGreen);
    painter.drawPath(dark);
    const double dot = radius / 6;
    painter.drawEllipse(QPointF(centre.x(), centre.y() + radius / 2), dot, dot);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(centre.x(), centre.y() - radius / 2), dot, dot);
    painter.setPen(QPen(kDarkGreen, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);
    return pixmap;
}

// A press closes the box only on one of the ellipses, while a release or a double click closes it
// on whichever filtered part it lands. Returning true keeps the event from the part itself.
bool TAboutBox1::eventFilter(QObject *watched, QEvent *event)
{
    const bool isShape = watched == Shape1 || watched == Shape2;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!isShape)
            break;
        close();
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        close();
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox1::Timer1Timer()
{
    // QTimer repeats by default, so it is stopped here; a later showing would otherwise be closed
    // by the next tick.
    Timer1->stop();
    close();
}

} // namespace shared

