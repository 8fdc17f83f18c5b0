#pragma once

#include "platform/forms/Form.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Gauge;
}

namespace shared {

class SharedHost;

// Edits the full-scale value `Val1` of section `Clau` of the host's
// settings file, mirrored in the host's `ReadingScale`. Enter tries a value
// for the rest of the run; "Confirmar" also stores it.
class TValorIndice : public platform::Form
{
    Q_OBJECT
public:
    explicit TValorIndice(SharedHost &host, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormShow() override;
    void Edit1KeyPress();
    void Button1Click();

private:
    // The full-scale value typed, or nothing (after telling the user) when
    // it is not a whole number above 0: a scale of 0 or less breaks every
    // reading scaled against it.
    std::optional<int> typedValue();

    SharedHost &m_host;
    platform::Gauge *Gauge1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
};

} // namespace shared
