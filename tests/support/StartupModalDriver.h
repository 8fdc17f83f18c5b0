#pragma once

#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TsWeb.h"

#include <QPushButton>
#include <QTest>

namespace testsupport {

// Answers the modal windows of a program's start-up and menu as a user
// would: the agreement with its button, the splash and about box with a
// click, the help browser by closing it after noting its page; any other
// window is closed. Tests that link the shared windows include it.
class StartupModalDriver : public ModalDriver
{
public:
    bool acceptAgreement = true;
    QStringList helpPages; // pages the help browser was opened on
    QString browserShot;   // screenshot name of the help browser, if wanted

protected:
    void answer(QWidget *modal) override
    {
        if (qobject_cast<shared::TIns2 *>(modal)) {
            QTest::mouseClick(modal->findChild<QPushButton *>(acceptAgreement ? "Si" : "No"), Qt::LeftButton);
        } else if (qobject_cast<shared::TAboutBox1 *>(modal)) {
            QTest::mouseClick(modal->findChild<QWidget *>("Panel1"), Qt::LeftButton);
        } else if (auto *browser = qobject_cast<shared::TsWeb *>(modal)) {
            helpPages << browser->currentPage();
            if (!browserShot.isEmpty())
                saveShot(browser, browserShot);
            browser->close();
        } else {
            modal->close();
        }
    }
};

} // namespace testsupport
