/*
 * Starts the TIRNA_VOLE windows in a temporary program folder and checks which modal dialogs come
 * up, and in what order. A test first lays out the folder, its DatosH data and, where wanted, the
 * settings file, then builds the context on that path. Showing Form2 sets the rest going: the
 * driver answers each modal it is handed and notes its class name, while the QTRY checks keep the
 * event loop turning until the expected names are there.
 */
#include "tests/refs/tirna_vole/TirnaVoleFixture.h"

#include "platform/settings/IniFile.h"
#include "refs/tirna_vole/TForm1.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TirnaVoleContext.h"
#include "shared/TIns2.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tirnavole;
using testsupport::child;

// TIRNA_VOLE as it starts: the program's windows made by its context.
class TirnaVoleStartTest : public QObject
{
    Q_OBJECT

private:
    // A member so that dataFolder() can reach it. The context in a test is a local, so it is gone
    // before the next test replaces the folder.
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    QString dataFolder() const { return m_folder->filePath("DatosH"); }
    static QString header(QTableView *grid) { return grid->model()->headerData(0, Qt::Horizontal).toString(); }

private slots:
    // The program's own start: agreement, then the about box as a splash.
    void programStart()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY(QDir(m_folder->path()).mkpath("DatosH"));
        tirnavolefixture::make(dataFolder());
        TirnaVoleContext context(m_folder->path() + "/");
        // Declared before the driver, whose callback holds it by reference, so that it outlives
        // the driver.
        QStringList seen;
        const testsupport::ModalDriver driver([&](QWidget *modal) {
            seen << modal->metaObject()->className();
            if (qobject_cast<shared::TIns2 *>(modal))
                QTest::mouseClick(modal->findChild<QPushButton *>("Si"), Qt::LeftButton);
            else if (qobject_cast<TForm1 *>(modal))
                QTest::mouseClick(child<QPushButton>(modal, "Button1"), Qt::LeftButton);
        });
        context.Form2()->show();
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen, (QStringList{"shared::TIns2", "tirnavole::TForm1"}));
        QCOMPARE(platform::IniFile(m_folder->filePath("Reg_Homeo.INI")).readString("Clau", "Acord"), QStringLiteral("oK"));
        QCOMPARE(child<QLabel>(context.Form1(), "Label1")->text(), QStringLiteral("TIRNA-VOLE"));
        QCOMPARE(child<QLabel>(context.Form1(), "Label2")->text(), QStringLiteral("1.5"));
        // Polled, as the grid may get its heading on a later turn of the event loop.
        QTRY_COMPARE(header(child<QTableView>(context.Form2(), "DBGrid1")), QStringLiteral("4 - ELEMENTOS"));
    }

    // The splash comes over the main window once that is painted.
    void splashOverThePaintedWindow()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY(QDir(m_folder->path()).mkpath("DatosH"));
        tirnavolefixture::make(dataFolder());
        // With Acord already "oK" the agreement is not asked for, so TForm1 is the one modal
        // expected below.
        QVERIFY(testsupport::writeFile(m_folder->filePath("Reg_Homeo.INI"), "[Clau]\r\nAcord=oK\r\n"));
        TirnaVoleContext context(m_folder->path() + "/");
        const testsupport::WindowOrder order;
        QStringList seen;
        const testsupport::ModalDriver driver([&](QWidget *modal) {
            seen << modal->metaObject()->className();
            QTest::mouseClick(child<QPushButton>(modal, "Button1"), Qt::LeftButton);
        });
        context.Form2()->show();
        QTRY_COMPARE(seen, QStringList{"tirnavole::TForm1"});
        QVERIFY(order.paintedBefore("Form2", "Form1"));
    }
};

SUITE_TEST_MAIN_ON_SCREEN(TirnaVoleStartTest, 1366, 768)
#include "tst_tirnavole_start.moc"
