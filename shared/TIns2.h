#pragma once

#include "platform/forms/Form.h"

class QPushButton;
class QTextEdit;

namespace shared {

class SharedHost;

// The user agreement shown at start-up until it has been accepted. "Si"
// records the acceptance as `Acord` = "oK" in section `Clau` of the host's
// settings file; "No", like any other way out (its close box), declines it
// and ends the program.
class TIns2 : public platform::Form
{
    Q_OBJECT
public:
    explicit TIns2(SharedHost &host, QWidget *parent = nullptr);

    // Whether the agreement is recorded as accepted in the host's settings.
    static bool isAccepted(const SharedHost &host);
    // True once declined: the host must not go on with its start-up.
    bool refused() const { return m_refused; }

public slots:
    // Declines the agreement.
    void reject() override;

private slots:
    void SiClick();
    void NoClick();

private:
    SharedHost &m_host;
    QTextEdit *Memo1;
    QPushButton *Si;
    QPushButton *No;
    bool m_refused = false;
};

} // namespace shared
