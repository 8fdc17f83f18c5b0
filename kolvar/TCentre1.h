#pragma once

#include "shared/TCentre1.h"

#include <functional>

class QPushButton;

namespace kolvar {

class KolvarSettings;
class TBases;

// Kolvar's practice-data window: the shared one, leaving by "Salir", with
// the button that copies a chosen picture in as the practice logo.
class TCentre1 : public shared::TCentre1
{
    Q_OBJECT
public:
    // Asks for a picture file: parent, title, initial file name; returns the
    // chosen path, empty when cancelled.
    using PictureChooser = std::function<QString(QWidget *, const QString &, const QString &)>;

    TCentre1(TBases &bases, KolvarSettings &settings, QWidget *parent = nullptr);

    void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }

    void CopiarClick();

private:
    QString programFile(const char *name) const;

    KolvarSettings &m_settings;
    PictureChooser m_chooser;
    QPushButton *Copiar = nullptr;
};

} // namespace kolvar
