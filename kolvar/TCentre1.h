#pragma once

#include "platform/forms/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kolvar {

class KolvarSettings;
class TBases;

// The practice-data window: edits the one record of `Centro` and the
// practice logo "LOGO.JPG" of the program folder. Typed changes are stored
// only by "&Aceptar"; any other way out drops them.
class TCentre1 : public platform::Form
{
    Q_OBJECT
public:
    // Asks for a picture file: parent, title, initial file name; returns the
    // chosen path, empty when cancelled.
    using PictureChooser = std::function<QString(QWidget *, const QString &, const QString &)>;

    TCentre1(TBases &bases, const KolvarSettings &settings, QWidget *parent = nullptr);

    void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }
    // What the logo frame shows (null when nothing).
    QImage logo() const { return m_logo; }

    void FormShow() override;
    void AceptarClick();
    void CancelarClick();
    void CopiarClick();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLogo(const QImage &image);
    QString programFile(const char *name) const;

    TBases &m_bases;
    const KolvarSettings &m_settings;
    PictureChooser m_chooser;
    QString m_initialName; // the logo dialog's initial file name
    QImage m_logo;

    QList<QLineEdit *> m_edits; // in the order of the Enter-key chain
    QLabel *Image1 = nullptr;
    QPushButton *Aceptar = nullptr;
    QPushButton *Cancelar = nullptr;
    QPushButton *Copiar = nullptr;
};

} // namespace kolvar
