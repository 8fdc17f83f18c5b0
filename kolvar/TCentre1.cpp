/*
 * Adds a logo button to the shared practice window. A click asks for a picture, decodes it, writes
 * it to two logo files in the program folder, shows it and stores where it came from. The steps
 * depend on that order: an error while loading or saving ends the click before the preview
 * changes.
 */
#include "kolvar/TCentre1.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"

#include <QFileDialog>
#include <QPushButton>

namespace kolvar {

namespace {

QString chooseWithDialog(QWidget *parent, const QString &title, const QString &initialName)
{
    return QFileDialog::getOpenFileName(parent, title, initialName,
                                        QStringLiteral("Imágenes (*.bmp *.jpg *.jpeg *.png);;Todos (*)"));
}

} // namespace

TCentre1::TCentre1(TBases &bases, KolvarSettings &settings, QWidget *parent)
    : shared::TCentre1(bases.practiceSource(),
                       {platform::joinPath(settings.programFolder(), QStringLiteral("LOGO.JPG")), QStringLiteral("Salir")},
                       parent)
    , m_settings(settings)
    , m_chooser(chooseWithDialog)
{
    Copiar = new QPushButton(QStringLiteral("Añadir logotipo"), this);
    Copiar->setObjectName(QStringLiteral("Copiar"));
    addButton(Copiar);
    connect(Copiar, &QPushButton::clicked, this, &TCentre1::CopiarClick);
}

QString TCentre1::programFile(const char *name) const
{
    return platform::resolvePath(platform::joinPath(m_settings.programFolder(), QString::fromLatin1(name)));
}

void TCentre1::CopiarClick()
{
    const QString chosen = m_chooser(this, QStringLiteral("Añadir imagen Logotipo formato BMP"), QString());
    if (chosen.isEmpty())
        return;
    // Decoded before anything is written, so an unreadable picture leaves both logo files as they
    // were.
    const platform::PictureResult picture = platform::loadPicture(chosen);
    if (!picture.ok()) {
        platform::Messages::error(picture.error, this);
        return;
    }
    // The main window shows "LOGO.JPG"; the printouts read "logo.bmp".
    for (const char *name : {"LOGO.JPG", "logo.bmp"}) {
        const QString error = platform::savePicture(picture.image, programFile(name));
        // Either failed save stops here, so the new logo is shown only once both files are
        // written.
        if (!error.isEmpty()) {
            platform::Messages::error(error, this);
            return;
        }
    }
    showLogo(picture.image);
    // By now the logo is in place; a failure here concerns the stored path alone.
    if (!m_settings.storeLogoSource(chosen))
        platform::Messages::error(m_settings.errorString(), this);
}

} // namespace kolvar
