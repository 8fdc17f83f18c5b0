#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/tirna_vole/TirnaVoleData.h"
#include "platform/messages/Messages.h"
#include "platform/table/Table.h"
#include "refs/tirna_vole/DescriptionFilter.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TForm2Host.h"
#include "refs/tirna_vole/TextSearch.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

using namespace tirnavole;
using testsupport::child;

namespace {

class Host : public TForm2Host
{
public:
    bool askAgreement() override { return true; }
    void showAbout() override { ++shown; }
    int shown = 0;
};

void typeAndEnter(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// The shipped materia medica: written from the content files, read by the
// program's own classes, and shown in the window.
class TirnaVoleContentTest : public QObject
{
    Q_OBJECT

private:
    testsupport::ProgramFolder m_folder;
    QString data() const { return m_folder.filePath("DatosH"); }

private slots:
    void initTestCase()
    {
        datagen::ShippedTree tree(m_folder.path());
        datagen::ContentFolder content(datagen::defaultContentFolder());
        datagen::writeTirnaVoleData(tree, content);
        QVERIFY(tree.commit());
        QVERIFY2(tree.errors().isEmpty(), qPrintable(tree.errors().join('\n')));
    }

    void tablesAndCounts()
    {
        RemedyTables tables;
        QVERIFY(tables.open(data()));
        const int remedies = tables.remedies()->recordCount();
        qInfo("%d remedies", remedies);
        QVERIFY(remedies >= 120);
        QCOMPARE(tables.tally()->recordCount(), 0);
        int descriptions = 0;
        for (int kind = 0; kind < 4; ++kind) {
            QVERIFY(tables.openDescriptions(kind));
            descriptions += tables.descriptions()->recordCount();
            // Every description names a remedy of the table.
            platform::Table *d = tables.descriptions();
            for (d->first(); !d->eof(); d->next())
                QVERIFY2(tables.findRemedy(d->asString("ELEMENTO")), qPrintable(d->asString("ELEMENTO")));
        }
        qInfo("%d descriptions", descriptions);
        QVERIFY(descriptions >= 5000);
        // Every remedy has its four memos, each line graded.
        platform::Table *r = tables.remedies();
        for (r->first(); !r->eof(); r->next()) {
            for (int kind = 0; kind < 4; ++kind) {
                const QString memo = tables.memo(kind);
                QVERIFY2(!memo.isEmpty(), qPrintable(r->asString("NOM")));
                QVERIFY(memo.startsWith("- ") && memo.endsWith('*'));
            }
        }
        QCOMPARE(searchRemedies(tables, "DESEOS").size(), remedies);
    }

    void pagesAndRemedyList()
    {
        for (const char *page : {"ayuda/Homeopatia-0.htm", "ayuda/Homeopatia-1.htm"})
            QVERIFY(QFileInfo(m_folder.filePath(page)).size() > 500);
        QFile pdf(m_folder.filePath("ayuda/LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 5000);
        // Written again, the list is the same file: an unchanged version is
        // never shipped as a new one.
        QTemporaryDir again;
        datagen::ShippedTree tree(again.path());
        datagen::ContentFolder content(datagen::defaultContentFolder());
        datagen::writeTirnaVoleData(tree, content);
        QVERIFY(tree.commit());
        QFile second(QDir(again.path()).filePath("ayuda/LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf"));
        QVERIFY(second.open(QIODevice::ReadOnly));
        QVERIFY(pdf.seek(0));
        QVERIFY(second.readAll() == pdf.readAll());
    }

    // The screenshots a reviewer looks at: search, filter and tally.
    void windowOverShippedData()
    {
        RemedyTables tables;
        Host host;
        TForm2 form(tables, host, m_folder.path() + "/");
        form.resize(1100, 760);
        form.show();
        QTRY_COMPARE(host.shown, 1);
        {
            platform::MessageScript script;
            typeAndEnter(child<QLineEdit>(&form, "Edit1"), "sed");
            QVERIFY(script.texts().first().startsWith("Fin de busqueda. "));
        }
        QVERIFY(child<QListWidget>(&form, "ListBox1")->count() > 5);
        testsupport::saveShot(&form, "tirnavole-shipped-search");

        child<QAction>(&form, "Sintomasparticulares1")->trigger();
        typeAndEnter(child<QLineEdit>(&form, "Edit3"), "Dolor");
        auto *grid = child<QTableView>(&form, "DBGrid2");
        QVERIFY(grid->model()->rowCount() > 5);
        testsupport::saveShot(&form, "tirnavole-shipped-filter");
        for (int row : {0, 1, 2, 0, 3, 1, 0}) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QVERIFY(tables.tally()->recordCount() >= 1);
        testsupport::saveShot(&form, "tirnavole-shipped-tally");
    }
};

QTEST_MAIN(TirnaVoleContentTest)
#include "tst_tirnavole_content.moc"
