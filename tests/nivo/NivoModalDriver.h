#pragma once

#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TsWeb.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace nivotest {

// Answers the modal windows of the start-up and the menu as a user would:
// the agreement with its button, the splash and about box with a click, the
// help browser by closing it after noting its page; any other window is
// noted and closed.
class ModalDriver : public QObject
{
public:
    ModalDriver()
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalDriver::answer);
        m_poll.start(5);
    }

    bool acceptAgreement = true;
    QStringList seen;             // object names of the modal windows, in order
    QStringList helpPages;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        seen << modal->objectName();
        if (qobject_cast<shared::TIns2 *>(modal)) {
            QTest::mouseClick(modal->findChild<QPushButton *>(acceptAgreement ? "Si" : "No"), Qt::LeftButton);
        } else if (qobject_cast<shared::TAboutBox1 *>(modal)) {
            QTest::mouseClick(modal->findChild<QWidget *>("Panel1"), Qt::LeftButton);
        } else if (auto *browser = qobject_cast<shared::TsWeb *>(modal)) {
            helpPages << browser->currentPage();
            browser->close();
        } else {
            modal->close();
        }
    }

    QTimer m_poll;
};

} // namespace nivotest
