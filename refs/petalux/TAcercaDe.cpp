/*
 * Builds the modal about box in code: a drawn blossom beside three lines of text, with the closing
 * button below. The host is asked for the web address during construction and is not kept
 * afterwards.
 */
#include "refs/petalux/TAcercaDe.h"

#include "refs/reference/Blossom.h"

#include "shared/SharedHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace petalux {

TAcercaDe::TAcercaDe(const shared::SharedHost &host, QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AcercaDe"));
    setModal(true);
    keepCentredOnScreen();
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    BlossomLook look;
    look.petal = QColor(120, 160, 230);
    look.centre = QColor(250, 230, 120);
    picture->setPixmap(QPixmap::fromImage(drawBlossom(QSize(120, 150), look)));
    // Makes one named text label; the size is in points. The font is changed on a copy and set
    // back, since font() gives no way to change it in place.
    auto label = [this](const char *name, const QString &text, int size) {
        auto *created = new QLabel(text, this);
        created->setObjectName(QString::fromLatin1(name));
        QFont font = created->font();
        font.setPointSize(size);
        created->setFont(font);
        return created;
    };
    Button1 = new QPushButton(QStringLiteral("Salir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TAcercaDe::Button1Click);

    auto *layout = new QGridLayout(this);
    // The picture spans rows 0 to 2 beside the three labels, and the button spans both columns in
    // row 3.
    layout->addWidget(picture, 0, 0, 3, 1);
    layout->addWidget(label("Label1", QStringLiteral("Petalux"), 20), 0, 1);
    layout->addWidget(label("Label2", QStringLiteral("1.0"), 12), 1, 1);
    layout->addWidget(label("Label3", host.makerWebAddress(), 9), 2, 1);
    layout->addWidget(Button1, 3, 0, 1, 2, Qt::AlignHCenter);
    setFixedSize(360, 220);
}

void TAcercaDe::Button1Click()
{
    // Ends the exec() that showed the box.
    accept();
}

} // namespace petalux
