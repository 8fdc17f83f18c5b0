/*
 * Builds a modal about box in one go: a raised frame holding a heading, a flower painted in code,
 * two texts and a closing button. Every widget is given a Qt parent, directly or through a layout,
 * so nothing here has to be deleted by hand. The button's click runs the one slot, which ends the
 * dialog as accepted.
 */
#include "refs/reference/TAcer.h"

#include "refs/reference/Blossom.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace petalux {

namespace {

QPlainTextEdit *readOnlyText(QWidget *parent, const char *name, const QString &text)
{
    auto *memo = new QPlainTextEdit(text, parent);
    // Read-only rather than disabled, so the reader can still select and copy the text.
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    return memo;
}

} // namespace

TAcer::TAcer(QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Acer"));
    // Set here so that the box is modal even when it is opened with show() instead of exec().
    setModal(true);
    keepCentredOnScreen();
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto *title = new QLabel(QStringLiteral("ELIXIRES TOLCANAS 1.0"), frame);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("Image1"));
    BlossomLook look;
    look.petals = 6;
    look.petal = QColor(200, 120, 200);
    look.heads = 3;
    // The label keeps its own pixmap, so the painted image may go once the constructor ends; no
    // picture file is needed.
    picture->setPixmap(QPixmap::fromImage(drawBlossom(QSize(140, 140), look)));

    auto *credits = readOnlyText(
        frame, "Memo1",
        QStringLiteral("Los Elixires Tolcanas nacen del trabajo de observación y elaboración del equipo de "
                       "Laboratorios Tolcana, que prepara cada elixir a partir de flores recogidas en su "
                       "ambiente natural y estudia su relación con las flores del Dr. Bach.\n"
                       "La investigación y las fichas de cada elixir son obra de ese equipo."));
    auto *contacts = readOnlyText(
        frame, "Memo2",
        QStringLiteral("Cursos, formación y venta:\n"
                       "Laboratorios Tolcana\n"
                       "Calle Ejemplo, 0 - 00000 Ciudad (dirección de muestra)\n"
                       "Tel. 000 000 000 - info@tolcana.example - www.tolcana.example"));
    Button1 = new QPushButton(QStringLiteral("Cerrar"), frame);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TAcer::Button1Click);

    auto *texts = new QVBoxLayout;
    texts->addWidget(credits);
    texts->addWidget(contacts);
    auto *middle = new QHBoxLayout;
    // Stretch 0 leaves the picture its own width, and the texts with stretch 1 take the extra
    // room.
    middle->addWidget(picture, 0, Qt::AlignTop);
    middle->addLayout(texts, 1);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(title, 0, Qt::AlignHCenter);
    frameLayout->addLayout(middle, 1);
    frameLayout->addWidget(Button1, 0, Qt::AlignHCenter);
    auto *layout = new QVBoxLayout(this);
    // Without margins the raised frame reaches the window's edge and serves as its border.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    resize(520, 300);
}

void TAcer::Button1Click()
{
    accept();
}

} // namespace petalux
