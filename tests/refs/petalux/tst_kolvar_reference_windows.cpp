/*
 * Runs a whole Kolvar on a temporary program folder and opens its flower and elixir windows from
 * the menu, while the modal driver answers what opens. One context, driver and message script
 * serve the whole class, so the tests build on what the setup leaves: the start box answered and
 * the list of seen windows emptied. The comparisons right after a trigger rely on the modal window
 * having run and closed within that call.
 */
#include "tests/kolvar/KolvarFixture.h"
#include "tests/refs/petalux/ModalDriver.h"
#include "tests/refs/petalux/PetaluxFixture.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"
#include "refs/reference/BachBrowser.h"
#include "refs/reference/TTolcan01.h"
#include "refs/reference/TflorsBach.h"

#include "platform/messages/Messages.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// Kolvar shows the same flower and elixir windows as Petalux, from its
// "Terapéutica" menu, on the folders under its own program folder.
class TestKolvarReferenceWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<kolvar::KolvarContext> m_context;
    std::unique_ptr<petaluxtest::ModalDriver> m_driver;
    std::unique_ptr<platform::MessageScript> m_messages;

    QAction *item(const char *name) const { return testsupport::child<QAction>(m_context->MenuP(), name); }

private slots:
    void initTestCase()
    {
        QVERIFY(kolvartest::createTree(m_folder.path()));
        QVERIFY(kolvartest::writeSettings(m_folder.path(), "[Clau]\r\nAcord=oK\r\nVal1=160\r\n"));
        const QStringList errors = petaluxtest::writeShippedFolders(m_folder.path());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The driver and the script stand before the program starts, since the start box needs an
        // answer as soon as it opens.
        m_driver = std::make_unique<petaluxtest::ModalDriver>();
        m_messages = std::make_unique<platform::MessageScript>();
        m_context = std::make_unique<kolvar::KolvarContext>(m_folder.path());
        m_context->MenuP()->show();
        QTRY_VERIFY(m_driver->seen.contains("AboutBox1"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Emptied so that the first test can compare the whole list without the start's AboutBox1.
        m_driver->seen.clear();
        m_driver->shotPrefix = QStringLiteral("kolvar-menu-");
    }
    void cleanupTestCase()
    {
        // The program goes first, while the driver and the message script are still there for it.
        m_context.reset();
        m_driver.reset();
        m_messages.reset();
    }

    void flowerWindowWithoutSymptomSearch()
    {
        QVERIFY(item("FloresdeBach1")->isEnabled());
        QVERIFY(!m_context->florsBach()->findChild<QLineEdit *>("Edit1"));
        item("FloresdeBach1")->trigger();
        QCOMPARE(m_driver->seen, QStringList({"florsBach", "Zm1"}));
        QVERIFY(m_driver->zoomPicture); // the window's BACH.JPG
        QVERIFY(m_context->florsBach()->browser().folders().data.startsWith(m_folder.path()));
        QVERIFY(m_messages->shown().isEmpty());
    }

    void elixirWindowWithoutAbout()
    {
        m_driver->seen.clear();
        // The about item exists here and is only hidden, whereas the search field Edit1 is not
        // created at all.
        QVERIFY(!testsupport::child<QAction>(m_context->Tolcan01(), "aCE1")->isVisible());
        item("ElixiresTolcanas1")->trigger();
        QCOMPARE(m_driver->seen, QStringList({"Tolcan01", "Zm1"}));
        QVERIFY(m_driver->zoomPicture); // the first elixir's photo
        QVERIFY(m_messages->shown().isEmpty());
    }
};

QTEST_MAIN(TestKolvarReferenceWindows)
#include "tst_kolvar_reference_windows.moc"
