/*
 * Asks for consent to the terms of use and keeps the answer in the host's settings file. The host
 * checks isAccepted() before showing the dialog; SiClick() writes the entry that this check reads,
 * and NoClick() goes through reject(), where the refusal ends the program.
 */
#include "shared/TIns2.h"

#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"
#include "shared/SharedHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace shared {

namespace {

const char *const kAgreement =
    "<p><b>Condiciones de uso</b></p>"
    "<p>Este programa es una herramienta de apoyo para profesionales de las "
    "terapias complementarias. Los valores, gráficos e informes que presenta "
    "son orientativos y no sustituyen el diagnóstico ni el tratamiento de un "
    "médico.</p>"
    "<p>El usuario es el único responsable del uso que haga del programa, de "
    "los datos de sus consultantes y de su custodia según la legislación de "
    "protección de datos vigente.</p>"
    "<p>El programa se entrega tal cual, sin garantía de ningún tipo.</p>"
    "<p>Pulse <b>Si</b> para aceptar estas condiciones o <b>No</b> para salir "
    "del programa.</p>";

} // namespace

TIns2::TIns2(SharedHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
    , Memo1(new QTextEdit(this))
    , Si(new QPushButton(QStringLiteral("&Si"), this))
    , No(new QPushButton(QStringLiteral("&No"), this))
{
    setWindowTitle(QStringLiteral("Acuerdo de usuario"));
    setModal(true);
    keepCentredOnScreen();
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The text is UTF-8 and uses simple HTML; it names the buttons "Si" and "No", so it must
    // change along with their captions.
    Memo1->setHtml(QString::fromUtf8(kAgreement));
    Si->setObjectName(QStringLiteral("Si"));
    No->setObjectName(QStringLiteral("No"));
    // Enter must not accept by accident.
    Si->setAutoDefault(false);
    No->setAutoDefault(false);

    auto *question = new QLabel(QStringLiteral("¿Acepta las condiciones de uso?"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(question, 1);
    buttons->addWidget(Si);
    buttons->addWidget(No);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(480, 340);

    connect(Si, &QPushButton::clicked, this, &TIns2::SiClick);
    connect(No, &QPushButton::clicked, this, &TIns2::NoClick);
}

// Whatever non-empty value the entry holds counts as accepted, not only the "oK" that SiClick()
// writes. A missing entry reads as not accepted.
bool TIns2::isAccepted(const SharedHost &host)
{
    return !platform::IniFile(host.settingsPath())
                .readString(QStringLiteral("Clau"), QStringLiteral("Acord"))
                .isEmpty();
}

void TIns2::SiClick()
{
    platform::IniFile ini(m_host.settingsPath());
    if (!ini.writeString(QStringLiteral("Clau"), QStringLiteral("Acord"), QStringLiteral("oK"))) {
        // The dialog stays open: the acceptance is not recorded yet.
        platform::Messages::error(ini.errorString(), this);
        return;
    }
    accept();
}

void TIns2::NoClick()
{
    reject();
}

// QDialog also sends Escape and the close box here, so they refuse just like "No". The flag is set
// before the dialog ends, because the caller reads refused() right after exec(). It needs that
// flag: exiting the application has no effect on an event loop that has not started yet.
void TIns2::reject()
{
    m_refused = true;
    Form::reject();
    m_host.quitApplication();
}

} // namespace shared
