/*
 * Checks the generated Silvarium plant folder and the windows that run on it. initTestCase writes
 * the folder once into a temporary place; two tests then examine the content, four start a whole
 * SilvariumContext with its modal boxes, and the last two open TPlantes directly on a
 * CountingHost. Qt Test runs the slots in the order they are declared, and the agreement kept in
 * Reg_Plantas.INI outlives a test. startUp therefore has to be the first to meet that file, and
 * the later context tests write or remove it before they begin.
 */
#include "tests/kolvar/GridClicks.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/silvarium/SilvariumData.h"
#include "refs/reference/PlantHost.h"
#include "refs/reference/PlantTables.h"
#include "refs/reference/TPlantes.h"
#include "refs/reference/Toxicity.h"
#include "refs/silvarium/SilvariumContext.h"
#include "refs/silvarium/TAcerP.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"
#include "shared/TIns2.h"
#include "shared/TZm1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace silvarium;
using testsupport::child;

namespace {

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Answers the modal boxes of the start as the user does: clicks the named
// button of each box that comes up, and notes which boxes came.
class ModalClicker : public testsupport::ModalDriver
{
public:
    // The names are tried in the order given, so with {"Si", "Button1"} a box that held both
    // buttons would be answered with "Si".
    explicit ModalClicker(QStringList buttons)
        : m_buttons(std::move(buttons))
    {
    }
    // Class names of the boxes that were answered, in the order they came. A box with none of the
    // named buttons is not added, so comparing the whole list checks both which boxes came and
    // their order.
    QStringList shown;

private:
    // The class name is noted before the click, because the click may close the box or bring up
    // the next one. Returning at the first button found keeps it to one click for each call.
    void answer(QWidget *box) override
    {
        for (const QString &name : std::as_const(m_buttons)) {
            if (auto *button = box->findChild<QPushButton *>(name)) {
                shown << QString::fromLatin1(box->metaObject()->className());
                button->click();
                return;
            }
        }
    }

    QStringList m_buttons;
};

// The plant window's program, with the greeting and the zoom counted
// instead of shown.
class CountingHost : public PlantHost
{
public:
    // Takes the program's folder with its closing slash, and is set before the window is built on
    // the host.
    QString folder;
    int greetings = 0;
    int zooms = 0;
    QString programFolder() const override { return folder; }
    void showZoom() override { ++zooms; }
    void greet() override { ++greetings; }
};

} // namespace

class TestSilvariumProgram : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole class: what a test leaves in it, above all Reg_Plantas.INI, is
    // there for the tests that follow.
    QTemporaryDir m_dir;
    // Ends in a slash, since the paths below are made by plain joining: m_program +
    // "plantas/Dades/".
    QString m_program;

    QString dataFolder() const { return m_program + QStringLiteral("plantas/Dades/"); }
    QList<QVariantMap> rows(const char *table, const QStringList &fields) const
    {
        return testsupport::tableRows(dataFolder(), QString::fromLatin1(table), fields);
    }

private slots:
    // Runs once, before the tests. writeSilvariumData fills the tree, and the tree is then
    // committed to the folder. If a check fails here, Qt Test skips the tests, so none of them
    // runs on a half-made folder.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_program = m_dir.path() + u'/';
        datagen::ShippedTree tree(m_program);
        datagen::ContentFolder content(datagen::defaultContentFolder());
        datagen::writeSilvariumData(tree, content);
        QVERIFY(tree.commit());
        QVERIFY2(tree.errors().isEmpty(), qPrintable(tree.errors().join(u'\n')));
    }

    void shippedContent()
    {
        // Every field asked for here has to hold text in every plant, because the loop below goes
        // through all the keys of each row. A field added to this list is thereby checked for
        // blanks as well.
        const QList<QVariantMap> plants = rows(PlantTable::Plants, {"Pl_Codigo", "Pl_castel", "Pl_latin", "Pl_botan",
                                                                    "Pl_indica", "Pl_galeni", "Pl_utiliz", "Pl_accion",
                                                                    "Pl_Tox", "Pl_Foto"});
        QVERIFY2(plants.size() >= 150, qPrintable(QString::number(plants.size())));
        // A set drops duplicates, so the comparison of its size with the number of plants further
        // down fails as soon as two plants share a code. The same set later tells whether a link
        // points to an existing plant.
        QSet<int> codes;
        for (const QVariantMap &plant : plants) {
            codes.insert(plant.value("Pl_Codigo").toInt());
            for (auto it = plant.cbegin(); it != plant.cend(); ++it)
                QVERIFY2(!it.value().toString().trimmed().isEmpty(), qPrintable(plant.value("Pl_castel").toString() + it.key()));
            // toxicityLook gives no value for a grade it has no look for, so the shipped grades
            // must all be ones that the windows can show.
            QVERIFY(toxicityLook(plant.value("Pl_Tox").toInt()).has_value());
            const QString photo = plant.value("Pl_Foto").toString().trimmed();
            QVERIFY2(platform::pathExists(m_program + QStringLiteral("plantas/Imatges/") + photo), qPrintable(photo));
        }
        QCOMPARE(codes.size(), plants.size());
        // Each detail table must have as many rows as there are plants, and none of its texts may
        // be blank. Adding a value to Detail brings its table into this loop through DetailCount.
        for (int i = 0; i < DetailCount; ++i) {
            const QList<QVariantMap> details = rows(detailTable(Detail(i)), {"PL_CODIGO", detailField(Detail(i))});
            QCOMPARE(details.size(), plants.size());
            for (const QVariantMap &detail : details)
                QVERIFY(!detail.value(detailField(Detail(i))).toString().trimmed().isEmpty());
        }
        const QList<QVariantMap> indications = rows(PlantTable::Indications, {"PL_ACCION"});
        QVERIFY(indications.size() >= 80);
        const QList<QVariantMap> links = rows(PlantTable::Links, {"PL_ACCION", "PL_CODIGO"});
        // Collects the indications that have at least one link. The links are checked in both
        // directions: each must name a known plant, and each indication must turn up here, so that
        // choosing one never gives an empty list.
        QSet<QString> linked;
        for (const QVariantMap &link : links) {
            QVERIFY(codes.contains(link.value("PL_CODIGO").toInt()));
            linked.insert(link.value("PL_ACCION").toString().trimmed());
        }
        for (const QVariantMap &indication : indications)
            QVERIFY(linked.contains(indication.value("PL_ACCION").toString().trimmed()));
        for (const char *name : {"nodisp.jpg", "nodisp.bmp"})
            QVERIFY(QFile::exists(m_program + QStringLiteral("plantas/Imatges/") + QLatin1String(name)));
        for (const char *page : {"Plantas-1-a.htm", "Plantas-2-a.htm", "Plantas-3-a.htm"})
            QVERIFY(QFile::exists(m_program + QStringLiteral("plantas/Ayuda/") + QLatin1String(page)));
        // None of the other people's documents is shipped.
        QCOMPARE(QDir(m_program + QStringLiteral("plantas/Ayuda/")).entryList(QDir::Files).size(), 3);
    }

    // A fault in the content stops the generator: nothing of the plant folder is written.
    void contentFaults()
    {
        // Works on a copy of the content, so the real content folder is not touched by the faults
        // put in below.
        QTemporaryDir content;
        const QString source = datagen::defaultContentFolder() + QStringLiteral("/silvarium/content/");
        const QString target = content.filePath(QStringLiteral("silvarium/content/"));
        // QFile::copy does not make folders, so the content folder and the help folder in it have
        // to exist before the files are copied.
        QVERIFY(QDir().mkpath(target + QStringLiteral("help")));
        for (const char *name : {"plants.tsv", "indications.tsv", "help/Plantas-1-a.html", "help/Plantas-2-a.html",
                                 "help/Plantas-3-a.html"})
            QVERIFY(QFile::copy(source + name, target + name));
        QFile plants(target + QStringLiteral("plants.tsv"));
        QVERIFY(plants.open(QIODevice::ReadOnly));
        QString tsv = QString::fromUtf8(plants.readAll());
        plants.close();
        // Manzanilla said to be toxic, and a use that is no indication.
        QStringList lines = tsv.split(u'\n');
        // The line is found by its first two columns, code and name. After the split, "1" is
        // columns[0] and "Manzanilla" is columns[1], so the two changes fall on the fifth and the
        // tenth column.
        for (QString &line : lines) {
            if (!line.startsWith(QStringLiteral("1\tManzanilla\t")))
                continue;
            QStringList columns = line.split(u'\t');
            // Adds to the uses instead of replacing them: the entries already there stay valid,
            // and "Hipo" is the one the first expected message names.
            columns[4] += QStringLiteral("; Hipo");
            columns[9] = QStringLiteral("2");
            line = columns.join(u'\t');
        }
        // QFile::copy carries the permissions over, so a copy of a read-only source could not be
        // overwritten in place; removing it first lets a new file be written.
        QVERIFY(plants.remove());
        QVERIFY(testsupport::writeFile(target + QStringLiteral("plants.tsv"), lines.join(u'\n').toUtf8()));

        QTemporaryDir program;
        // commit is not called in this test. The errors come from writeSilvariumData alone, and
        // the two checks at the end show that it put nothing on the disk by itself.
        datagen::ShippedTree tree(program.path());
        datagen::ContentFolder folder(content.path());
        datagen::writeSilvariumData(tree, folder);
        const QString errors = tree.errors().join(u'\n');
        QVERIFY2(errors.contains(text("no indication \"Hipo\" in indications.tsv")), qPrintable(errors));
        // Both faults must be in the joined errors, so the generator may not stop at the first one
        // it finds in a plant.
        QVERIFY2(errors.contains(text("toxicity 2 but the texts do not speak of it")), qPrintable(errors));
        QVERIFY(tree.written().isEmpty());
        QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("plantas"))));
    }

    // First start: agreement, then splash; the next start shows only the splash.
    void startUp()
    {
        platform::MessageScript messages;
        // The second pass builds a new context on the same folder. The agreement accepted in the
        // first pass is by then in Reg_Plantas.INI, so the list of boxes expected is shorter by
        // TIns2.
        for (const QStringList &expected : {QStringList{"shared::TIns2", "silvarium::TAcerP"}, QStringList{"silvarium::TAcerP"}}) {
            SilvariumContext context(m_program);
            // Has to exist before show, because the boxes come up while events are handled. Being
            // declared after the context, it is also destroyed before it.
            ModalClicker clicker({QStringLiteral("Si"), QStringLiteral("Button1")});
            context.Plantes()->show();
            QVERIFY(QTest::qWaitForWindowExposed(context.Plantes()));
            // The boxes come some time after the window is exposed, so the list is polled while
            // events keep running instead of being compared once.
            QTRY_COMPARE(clicker.shown, expected);
            QCOMPARE(platform::IniFile(m_program + QStringLiteral("Reg_Plantas.INI")).readString("Clau", "Acord"), text("oK"));
            QCOMPARE(child<QLabel>(context.AcerP(), "Label1")->text(), text("versión 2.3"));
            testsupport::saveShot(context.AcerP(), QStringLiteral("silvarium-splash"));
        }
    }

    void refusedAgreementEndsTheProgram()
    {
        // startUp left the agreement accepted; without this the agreement would not be asked for
        // and there would be no "No" to click.
        QFile::remove(m_program + QStringLiteral("Reg_Plantas.INI"));
        SilvariumContext context(m_program);
        ModalClicker clicker({QStringLiteral("No")});
        context.Plantes()->show();
        // The agreement's "No" ends the event loop it runs from.
        QTimer::singleShot(5000, &clicker, [] { QCoreApplication::exit(1); });
        // The two exits differ by their code: refusing the agreement ends the loop with 0, while
        // the timer ends it with 1 after five seconds, so a refusal that does nothing fails here
        // instead of hanging.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(clicker.shown, QStringList{QStringLiteral("shared::TIns2")});
        QVERIFY(!shared::TIns2::isAccepted(context));
    }

    // The zoom window of the program takes the plant window's photo.
    void zoomShowsThePlantPhoto()
    {
        // The test before this one left the agreement refused. Writing the accepted value makes
        // the splash the one box to answer.
        testsupport::writeFile(m_program + QStringLiteral("Reg_Plantas.INI"), "[Clau]\r\nAcord=oK\r\n");
        SilvariumContext context(m_program);
        ModalClicker clicker({QStringLiteral("Button1")});
        TPlantes *window = context.Plantes();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(clicker.shown, QStringList{QStringLiteral("silvarium::TAcerP")});
        auto *plants = child<QTableView>(window, "DBGrid1");
        // Clicking the row that is already current runs the window's show-plant steps, which load
        // the photo that the zoom is to take.
        kolvartest::clickRow(plants, plants->currentIndex().row());
        QVERIFY(!window->photo().isNull());
        // Has to be in place before the click on the photo, since the zoom window opens while that
        // click is still being handled.
        const testsupport::ModalDriver zoomCloser(context.Zm1(), [&context] { context.Zm1()->close(); });
        QTest::mouseClick(child<QWidget>(window, "Image1"), Qt::LeftButton);
        QCOMPARE(context.Zm1()->picture().size(), window->photo().size());
    }

    // The splash comes over the plant window once that is painted.
    void splashOverThePaintedWindow()
    {
        QVERIFY(testsupport::writeFile(m_program + QStringLiteral("Reg_Plantas.INI"), "[Clau]\r\nAcord=oK\r\n"));
        SilvariumContext context(m_program);
        // Created before the window is shown, so that the first painting of both windows falls
        // within its life.
        const testsupport::WindowOrder order;
        ModalClicker clicker({QStringLiteral("Button1")});
        context.Plantes()->show();
        QTRY_COMPARE(clicker.shown, QStringList{QStringLiteral("silvarium::TAcerP")});
        QVERIFY(order.paintedBefore("Plantes", "AcerP"));
    }

    void browseAndEditPages()
    {
        // No SilvariumContext here: the window runs on the counting host, so neither agreement nor
        // splash has to be answered.
        CountingHost host;
        host.folder = m_program;
        TPlantes window(TPlantes::Variant::Silvarium, host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(host.greetings, 1);
        auto *search = child<QLineEdit>(&window, "Edit2");
        // The name is typed in small letters and the plant is stored as "Manzanilla", so the
        // search must ignore case. It makes the plant's row current; the click on that row then
        // fills the page and loads the photo.
        QTest::keyClicks(search, "manzanilla");
        QTest::keyClick(search, Qt::Key_Return);
        auto *plants = child<QTableView>(&window, "DBGrid1");
        kolvartest::clickRow(plants, plants->currentIndex().row());
        QCOMPARE(child<QLineEdit>(&window, "PL_CASTEL")->text(), text("Manzanilla"));
        QVERIFY(!window.photo().isNull());
        testsupport::saveShot(&window, QStringLiteral("silvarium-browse"));
        QTest::mouseClick(child<QWidget>(&window, "Image1"), Qt::LeftButton);
        QCOMPARE(host.zooms, 1);

        auto *pages = child<QTabWidget>(&window, "PageControl1");
        pages->setCurrentIndex(1);
        testsupport::saveShot(&window, QStringLiteral("silvarium-edit-plant"));
        QCOMPARE(child<QLineEdit>(&window, "E_castel")->text(), text("Manzanilla"));
        pages->setCurrentIndex(2);
        // Row 30 exists and its list cannot be empty, because shippedContent asks for at least 80
        // indications, each with a link.
        kolvartest::clickRow(child<QTableView>(&window, "DBGrid2"), 30);
        QVERIFY(child<QListWidget>(&window, "ListBox1")->count() > 0);
        testsupport::saveShot(&window, QStringLiteral("silvarium-edit-indications"));
    }

    void kolvarVariant()
    {
        CountingHost host;
        host.folder = m_program;
        TPlantes window(TPlantes::Variant::Kolvar, host);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // In this variant the label ends with " Plantas" after the count, while Silvarium adds the
        // name of the indication.
        kolvartest::clickRow(child<QTableView>(&window, "DBGrid2"), 10);
        QVERIFY(child<QLabel>(&window, "Label6")->text().endsWith(text(" Plantas")));
        testsupport::saveShot(&window, QStringLiteral("kolvar-plants-browse"));
        QVERIFY(!window.findChild<QLineEdit *>(QStringLiteral("Edit1"))); // no search boxes
        // isVisible is false for a button on a tab page that is not current, so the check of
        // "Button1" needs this page in front.
        child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(2);
        testsupport::saveShot(&window, QStringLiteral("kolvar-plants-edit-indications"));
        // The plant of a link is typed, and "Añadir Planta" clears it.
        QVERIFY(!child<QLineEdit>(&window, "EPlanta")->isReadOnly());
        QVERIFY(child<QPushButton>(&window, "Button1")->isVisible());
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
QTEST_MAIN(TestSilvariumProgram)
#include "tst_silvarium_program.moc"
