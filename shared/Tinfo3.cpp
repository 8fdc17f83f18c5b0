/*
 * Builds a modal, always-on-top box with a memo and a Cerrar button, and fills the memo from a
 * Windows-1252 file when the caller uses loadFile().
 */
#include "shared/Tinfo3.h"

#include "platform/encoding/Cp1252.h"
#include "platform/paths/Paths.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

Tinfo3::Tinfo3(QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , Memo1(new QPlainTextEdit(this))
    , Button1(new QPushButton(QStringLiteral("Cerrar"), this))
{
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);
    keepCentredOnScreen();
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(520, 420);

    // The button takes the same close() route as the window's own close box, so both end the modal
    // loop alike.
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

bool Tinfo3::loadFile(const QString &path)
{
    // Cleared before the file is opened, so a failed load cannot leave the text of an earlier file
    // on show.
    Memo1->clear();
    QFile file(platform::resolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Memo1->setPlainText(platform::decodeCp1252(file.readAll()));
    return true;
}

QString Tinfo3::text() const
{
    return Memo1->toPlainText();
}

} // namespace shared
