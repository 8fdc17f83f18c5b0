/*
 * Edits the practice record in a form built from the kEdits table, where one row gives an edit's
 * object name, its field and its caption. The edits are bound to the data source, so typing puts
 * the table into an editing state, and that state is what unsavedWork() reports. saveWork() posts
 * the record and done() cancels what was not posted, so whichever way the window closes, the table
 * is not left half edited. The logo is only shown here and is not part of the record.
 */
#include "shared/TCentre1.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shared {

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

} // namespace

TCentre1::TCentre1(platform::DataSource *practice, Config config, QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_practice(practice)
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("Centre1"));
    setWindowTitle(QStringLiteral("DATOS DE LA EMPRESA"));
    setModal(true);
    keepCentredOnScreen();

    auto *form = new QGridLayout;
    int row = 0;
    for (const EditSpec &spec : kEdits) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.name));
        edit->installEventFilter(this);
        // The field names must match the columns of the table behind the data source.
        new platform::FieldBinding(practice, QString::fromLatin1(spec.field), edit, edit);
        // The captions hold accented letters in UTF-8, so fromLatin1() would garble them; the
        // object and field names are plain ASCII.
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
    // The caption comes from m_config because the parameter was already moved from in the
    // initialiser list.
    Cancelar = new QPushButton(m_config.cancelCaption, this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    for (QPushButton *button : {Aceptar, Cancelar}) {
        // Enter belongs to the edits' chain, never to a button.
        button->setAutoDefault(false);
        m_buttons->addWidget(button);
    }
    connect(Aceptar, &QPushButton::clicked, this, &TCentre1::AceptarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TCentre1::CancelarClick);

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addSpacing(16);
    top->addLayout(logoColumn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_buttons);
    // The window keeps the size its contents ask for, also after addButton() has widened the
    // button row.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Position 0 lies before the stretch, so the button stands at the far left, and a second one added
// later goes to the left of the first. Auto-default is switched off for the same reason as on the
// built-in buttons.
void TCentre1::addButton(QPushButton *button)
{
    button->setAutoDefault(false);
    m_buttons->insertWidget(0, button);
}

void TCentre1::FormShow()
{
    // The table may already be open in the host; it is opened here only if needed. A failure is
    // reported and the window still appears.
    platform::Table *centro = m_practice->table();
    if (!centro->isActive() && !centro->open())
        platform::Messages::error(centro->errorString(), this);
    // A missing logo leaves the frame as it was.
    const platform::PictureResult logo = platform::loadPictureIfExists(platform::resolvePath(m_config.logoPath));
    if (!logo.ok())
        platform::Messages::error(logo.error, this);
    else if (!logo.image.isNull())
        showLogo(logo.image);
    m_edits.first()->setFocus();
}

void TCentre1::showLogo(const QImage &image)
{
    // The full image is kept for logo(); the label scales only its own display to the 200 x 85
    // frame.
    m_logo = image;
    Image1->setPixmap(QPixmap::fromImage(image));
}

void TCentre1::AceptarClick()
{
    if (saveWork())
        accept();
}

platform::Form::UnsavedWork TCentre1::unsavedWork() const
{
    // Insert counts as well as Edit, so a new record not yet posted is treated as unsaved work
    // too.
    const platform::Table::State state = m_practice->table()->state();
    return state == platform::Table::State::Edit || state == platform::Table::State::Insert ? UnsavedWork::Changes
                                                                                              : UnsavedWork::None;
}

QString TCentre1::unsavedWorkText() const
{
    return m_practice->table()->asString(QStringLiteral("NOMC")).trimmed();
}

bool TCentre1::saveWork()
{
    platform::Table *centro = m_practice->table();
    // edit() comes first so that post() has an open edit even when nothing was typed. If either
    // fails, the error is shown and false keeps the window open with the typed text still there.
    if (!centro->edit() || !centro->post()) {
        platform::Messages::error(centro->errorString(), this);
        return false;
    }
    return true;
}

void TCentre1::CancelarClick()
{
    reject();
}

// The accept and reject paths of QDialog both end here. After "Aceptar" the record is already
// posted; with another result a pending edit is cancelled before the dialog closes.
void TCentre1::done(int result)
{
    platform::Table *centro = m_practice->table();
    if (result != Accepted && unsavedWork() != UnsavedWork::None)
        centro->cancel();
    QDialog::done(result);
}

bool TCentre1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // indexOf() gives -1 for a watched object that is not one of the edits. Of the 11 edits
        // the last has index 10, so Enter there moves nowhere but is still swallowed and never
        // reaches the dialog.
        const int at = int(m_edits.indexOf(watched));
        if (at >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (at + 1 < m_edits.size())
                m_edits[at + 1]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shared
