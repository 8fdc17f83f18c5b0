/*
 * Checks the way from Kolvar's menu item to the plant window, on a fixture folder of its own.
 * Triggering the item blocks while the modal window is open, so a timer set beforehand looks at
 * the window from inside its event loop, notes its title and closes it; the comparisons follow
 * once the trigger returns.
 */
#include "tests/refs/silvarium/PlantFixture.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"
#include "refs/reference/TPlantes.h"

#include "platform/messages/Messages.h"
#include "shared/TZm1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

using testsupport::child;

// Kolvar's "Plantas Medicinales" opens the plant window in Kolvar's variant
// on the plant folder of Kolvar's program folder.
class TestKolvarPlantMenu : public QObject
{
    Q_OBJECT

private slots:
    void menuOpensThePlantWindow()
    {
        QTemporaryDir dir;
        planttest::Fixture fixture;
        QVERIFY(planttest::writeFixture(dir.path(), &fixture));
        platform::MessageScript messages;
        kolvar::KolvarContext context(fixture.program);
        QAction *item = context.MenuP()->findChild<QAction *>(QStringLiteral("PlantasMedicinales1"));
        QVERIFY(item);
        QVERIFY(item->isEnabled());

        // Filled in by the timer. If no plant window was the active modal one, both stay empty and
        // the comparisons after the trigger fail.
        QString title;
        QString plants;
        QTimer::singleShot(0, context.MenuP(), [&] {
            auto *window = qobject_cast<silvarium::TPlantes *>(QApplication::activeModalWidget());
            if (!window)
                return;
            title = window->windowTitle();
            plants = child<QTableView>(window, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString();
            QCOMPARE(window->variant(), silvarium::TPlantes::Variant::Kolvar);
            // Ends the modal loop; without it the trigger below would not return.
            window->close();
        });
        item->trigger();
        QCOMPARE(title, QStringLiteral("PLANTAS MEDICINALES"));
        QCOMPARE(plants, QStringLiteral("5 PLANTAS"));
        QVERIFY(messages.shown().isEmpty());
        // The zoom window knows the plant window among its hosts.
        QVERIFY(context.Zm1()->hostCount() >= 3);
    }
};

QTEST_MAIN(TestKolvarPlantMenu)
#include "tst_kolvar_plantmenu.moc"
