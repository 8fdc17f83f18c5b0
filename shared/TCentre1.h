#pragma once

#include "platform/forms/Form.h"

#include <QImage>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataSource;
}

namespace shared {

// The practice-data window: edits the one record of `Centro` through the
// host's data source and shows the practice logo. Typed changes are stored
// by "&Aceptar", or by Sí to the question of the close box; any other way
// out drops them, so that a later post of `Centro` (a settings item, say)
// never stores them unasked.
class TCentre1 : public platform::Form
{
    Q_OBJECT
public:
    struct Config
    {
        QString logoPath; // found without regard to case when the window opens
        QString cancelCaption = QStringLiteral("&Cancelar");
    };

    TCentre1(platform::DataSource *practice, Config config, QWidget *parent = nullptr);

    // A program's own button, placed at the left of the button row.
    void addButton(QPushButton *button);
    // What the logo frame shows (null when nothing).
    QImage logo() const { return m_logo; }
    void showLogo(const QImage &image);

    void AceptarClick();
    void CancelarClick();

    void done(int result) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    UnsavedWork unsavedWork() const override;
    QString unsavedWorkText() const override;
    bool saveWork() override;

private:
    platform::DataSource *m_practice = nullptr;
    Config m_config;
    QImage m_logo;

    QList<QLineEdit *> m_edits; // in the order of the Enter-key chain
    QHBoxLayout *m_buttons = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *Aceptar = nullptr;
    QPushButton *Cancelar = nullptr;
};

} // namespace shared
