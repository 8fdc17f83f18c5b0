#pragma once

#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "shared/TZm1.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace petaluxtest {

// Answers the modal windows of a program as a user would: the agreement
// with "Si", the splash boxes with their button or a click; a flower or
// elixir window is photographed, its photo clicked once (the zoom is noted
// and closed), then it is closed.
class ModalDriver : public testsupport::ModalDriver
{
public:
    QString shotPrefix;       // screenshots of the windows, when set
    bool zoomPicture = false; // the last zoom showed a picture

private:
    bool passOver(QWidget *modal) const override { return modal == m_waiting; }
    void answer(QWidget *modal) override
    {
        if (m_photoClicked.removeOne(modal)) { // back from the zoom: seen before
            seen.removeLast();
            modal->close();
            return;
        }
        const QString name = modal->objectName();
        if (auto *zoom = qobject_cast<shared::TZm1 *>(modal)) {
            zoomPicture = !zoom->picture().isNull();
            zoom->close();
            return;
        }
        if (!shotPrefix.isEmpty())
            testsupport::saveShot(modal, shotPrefix + name);
        if (name == QLatin1String("florsBach") || name == QLatin1String("Tolcan01")) {
            // The zoom opens modally from the photo, outside this poll so
            // that the poll can answer it.
            m_waiting = modal;
            QTimer::singleShot(0, modal, [this, modal] {
                m_photoClicked << modal;
                m_waiting = nullptr;
                QTest::mouseClick(testsupport::child<QWidget>(modal, "Image1"), Qt::LeftButton);
            });
            return;
        }
        const char *button = name == QLatin1String("Ins2")        ? "Si"
                             : name == QLatin1String("AboutBox1") ? "Panel1"
                                                                  : "Button1";
        if (QWidget *target = modal->findChild<QWidget *>(QString::fromLatin1(button)))
            QTest::mouseClick(target, Qt::LeftButton);
        else
            modal->close();
    }

    QWidget *m_waiting = nullptr;
    QList<QWidget *> m_photoClicked;
};

} // namespace petaluxtest
