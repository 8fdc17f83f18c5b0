#include "kolvar/TCentre1.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolvar {

namespace {

const QSize kLogoSize(200, 85);

struct EditSpec
{
    const char *name;
    const char *field;
    const char *label;
};

// In the order of the Enter-key chain.
const EditSpec kEdits[] = {
    {"EditNOMC", "NOMC", "Nombre Comercial"},
    {"EditDESC", "DESC1", "Descripción"},
    {"EditDESC2", "DESC2", ""},
    {"EditNOMP", "NOMP", "Nombre empresario/a  "},
    {"EditCALLE", "CALLE", "Calle"},
    {"EditPOB", "POB", "Población"},
    {"EditCP", "CP", "Cp"},
    {"EditPROV", "PROV", "Provincia"},
    {"EditNIF", "NIF", "Nif"},
    {"EditTELF", "TELF", "Telefonos"},
    {"EditFAX", "FAX", "Fax"},
};

QString chooseWithDialog(QWidget *parent, const QString &title, const QString &initialName)
{
    return QFileDialog::getOpenFileName(parent, title, initialName,
                                        QStringLiteral("Imágenes (*.bmp *.jpg *.jpeg *.png);;Todos (*)"));
}

} // namespace

TCentre1::TCentre1(TBases &bases, const KolvarSettings &settings, QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_bases(bases)
    , m_settings(settings)
    , m_chooser(chooseWithDialog)
{
    setObjectName(QStringLiteral("Centre1"));
    setWindowTitle(QStringLiteral("DATOS DE LA EMPRESA"));
    setModal(true);

    // Created after the data module, so the edits bind at once.
    platform::DataSource *source = m_bases.practiceSource();
    auto *form = new QGridLayout;
    int row = 0;
    for (const EditSpec &spec : kEdits) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.name));
        edit->installEventFilter(this);
        new platform::FieldBinding(source, QString::fromLatin1(spec.field), edit, edit);
        form->addWidget(new QLabel(QString::fromUtf8(spec.label), this), row, 0);
        form->addWidget(edit, row++, 1);
        m_edits << edit;
    }
    m_edits.first()->setMinimumWidth(320);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Logotipo"));
    Image1->setFixedSize(kLogoSize);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    auto *logoColumn = new QVBoxLayout;
    logoColumn->addWidget(new QLabel(QStringLiteral("Logotipo"), this));
    logoColumn->addWidget(Image1);
    logoColumn->addWidget(new QLabel(QStringLiteral("Formato de la imagen: 200 x 85 pixels."), this));
    logoColumn->addStretch(1);

    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Cancelar = new QPushButton(QStringLiteral("Salir"), this);
    Copiar = new QPushButton(QStringLiteral("Añadir logotipo"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Copiar->setObjectName(QStringLiteral("Copiar"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Copiar);
    buttons->addStretch(1);
    for (QPushButton *button : {Aceptar, Cancelar, Copiar}) {
        // Enter belongs to the edits' chain, never to a button.
        button->setAutoDefault(false);
        if (button != Copiar)
            buttons->addWidget(button);
    }
    connect(Aceptar, &QPushButton::clicked, this, &TCentre1::AceptarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TCentre1::CancelarClick);
    connect(Copiar, &QPushButton::clicked, this, &TCentre1::CopiarClick);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addSpacing(16);
    top->addLayout(logoColumn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TCentre1::programFile(const char *name) const
{
    return platform::resolvePath(
        platform::joinPath(m_settings.programFolder(), QString::fromLatin1(name)));
}

void TCentre1::FormShow()
{
    centreOnScreen();
    m_initialName.clear();
    platform::Table *centro = m_bases.practice();
    if (!centro->isActive() && !centro->open())
        platform::Messages::error(centro->errorString(), this);
    const platform::PictureResult logo = platform::loadPictureIfExists(programFile("LOGO.JPG"));
    if (!logo.ok())
        platform::Messages::error(logo.error, this);
    else if (!logo.image.isNull())
        showLogo(logo.image);
    m_edits.first()->setFocus();
}

void TCentre1::showLogo(const QImage &image)
{
    m_logo = image;
    Image1->setPixmap(QPixmap::fromImage(image));
}

void TCentre1::AceptarClick()
{
    platform::Table *centro = m_bases.practice();
    if (!centro->edit() || !centro->post()) {
        platform::Messages::error(centro->errorString(), this);
        return;
    }
    accept();
}

void TCentre1::CancelarClick()
{
    reject();
}

void TCentre1::done(int result)
{
    // Leaving without "&Aceptar" drops what was typed, so that a later post
    // of Centro by a settings item does not store it unasked.
    platform::Table *centro = m_bases.practice();
    if (result != Accepted && (centro->state() == platform::Table::State::Edit
                               || centro->state() == platform::Table::State::Insert)) {
        centro->cancel();
    }
    QDialog::done(result);
}

void TCentre1::CopiarClick()
{
    const QString chosen = m_chooser(this, QStringLiteral("Añadir imagen Logotipo formato BMP"), m_initialName);
    if (chosen.isEmpty())
        return;
    const platform::PictureResult picture = platform::loadPicture(chosen);
    if (!picture.ok()) {
        platform::Messages::error(picture.error, this);
        return;
    }
    // The main window shows "LOGO.JPG"; the printouts read "logo.bmp".
    for (const char *name : {"LOGO.JPG", "logo.bmp"}) {
        const QString error = platform::savePicture(picture.image, programFile(name));
        if (!error.isEmpty()) {
            platform::Messages::error(error, this);
            return;
        }
    }
    showLogo(picture.image);
    platform::IniFile ini(programFile("Reg.INI"));
    if (!ini.writeString(QStringLiteral("Logo"), QStringLiteral("path"), chosen))
        platform::Messages::error(ini.errorString(), this);
}

bool TCentre1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int at = int(m_edits.indexOf(watched));
        if (at >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (at + 1 < m_edits.size())
                m_edits[at + 1]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kolvar
