/*
 * Tests the plant and indication stores, the settings, the toxicity looks and the printouts
 * without any window. init rebuilds the fixture folder and opens new stores before each test and
 * data row, so tests may change or delete what they like. The stores work on the tables of the one
 * PlantData and share its current record, order and range, so a test often moves a table first and
 * then calls the store. Results are checked through the store and also by reading the tables from
 * disk, which shows what was really written.
 */
#include "tests/refs/silvarium/PlantFixture.h"

#include "refs/reference/IndicationStore.h"
#include "refs/reference/PlantData.h"
#include "refs/reference/PlantSettings.h"
#include "refs/reference/PlantStore.h"
#include "refs/reference/Toxicity.h"
#include "refs/silvarium/PlantPrintouts.h"

#include "platform/printing/PrintDesignPage.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace silvarium;

namespace {

// Decodes UTF-8 literals, since the names and messages compared here hold letters such as ñ and ó.
QString text(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

class TestSilvariumData : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    planttest::Fixture m_fixture;
    // Declared before the two stores that are built on it, so that it is destroyed after them.
    std::unique_ptr<PlantData> m_data;
    std::unique_ptr<PlantStore> m_store;
    std::unique_ptr<IndicationStore> m_indications;

    // Opens the tables of the fixture folder and builds both stores on them. The format decides
    // the suffix of the photos saved; tests call this again to change it or to open the tables
    // anew.
    void openStore(PhotoFormat format = PhotoFormat::Jpeg)
    {
        m_data = std::make_unique<PlantData>();
        QVERIFY(m_data->open(m_fixture.data).ok);
        m_store = std::make_unique<PlantStore>(*m_data, m_fixture.images, format);
        m_indications = std::make_unique<IndicationStore>(*m_data, *m_store);
    }

private slots:
    void init()
    {
        // The stores go before the data they work on, and all three before the folder is deleted,
        // so that no table is still open when its file disappears.
        m_indications.reset();
        m_store.reset();
        m_data.reset();
        QVERIFY(m_dir.isValid());
        // This deletes the folder itself too; writeFixture makes it again along with the paths
        // below it.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(planttest::writeFixture(m_dir.path(), &m_fixture));
        openStore();
    }

    void toxicityLooks_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<bool>>("red");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << true << QList<bool>{false, false, false} << text("Sin toxicidad");
        QTest::newRow("1") << 1 << true << QList<bool>{true, false, false} << text("Puede presentar toxicidad");
        QTest::newRow("2") << 2 << true << QList<bool>{true, true, false} << text("Toxicidad. Precaución");
        QTest::newRow("3") << 3 << true << QList<bool>{true, true, true}
                           << text("Toxicidad elevada. Margen terapéutico estrecho");
        // Grades outside 0 to 3 have no look at all, so the test returns before it would compare
        // the empty list and label.
        QTest::newRow("5") << 5 << false << QList<bool>{} << QString();
        QTest::newRow("-1") << -1 << false << QList<bool>{} << QString();
    }
    void toxicityLooks()
    {
        QFETCH(int, grade);
        QFETCH(bool, shown);
        QFETCH(QList<bool>, red);
        QFETCH(QString, label);
        const std::optional<ToxicityLook> look = toxicityLook(grade);
        QCOMPARE(look.has_value(), shown);
        if (!look)
            return;
        // The marks fill from the left: grade 2 gives red, red, not red.
        QCOMPARE((QList<bool>{look->red[0], look->red[1], look->red[2]}), red);
        QCOMPARE(look->text, label);
    }

    void plantSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("found");
        // The text searched has its first letter raised, because the names are stored with a
        // capital and the search minds case.
        QTest::newRow("lower case") << text("manzanilla") << text("Manzanilla") << text("Manzanilla");
        QTest::newRow("eñe") << text("ñame") << text("Ñame") << text("Ñame");
        QTest::newRow("start of a name") << text("ru") << text("Ru") << text("Ruda");
        // In Spanish order "Ñame" follows the names in N.
        QTest::newRow("between names") << text("Mb") << text("Mb") << text("Ñame");
        // Case still counts: a lower-case letter comes after every capital,
        // so no name is at or after it and the search stops at the last one.
        QTest::newRow("one letter as typed") << text("r") << text("r") << text("Ruda");
    }
    void plantSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QString, searched);
        QFETCH(QString, found);
        QCOMPARE(PlantStore::searchText(typed), searched);
        // Searches with the corrected text, as searchText and the search itself are separate
        // steps. The search lands on the first name at or after the text, so "Ru" finds "Ruda".
        QVERIFY(m_store->findNearestName(searched).ok);
        QCOMPARE(m_store->current().name, found);
    }

    void newCodes()
    {
        // One past the highest, whatever the order in use.
        QVERIFY(m_data->plants()->setIndexName(QStringLiteral("PL_castel")));
        // In name order the last record is Ruda with code 2, so a code taken from the last record
        // would be 3. The highest code is 7, hence 8.
        QCOMPARE(m_store->newCode(), 8);
        QVERIFY(m_data->plants()->emptyTable());
        // With no plant left there is no highest code, and numbering starts at 1.
        QCOMPARE(m_store->newCode(), 1);
    }

    // The printed list: every plant in the order in use, the last one current after.
    void nameListInTheOrderInUse()
    {
        // Walks the list anew on each call and joins name and Latin name, so one comparison covers
        // both texts and their order.
        auto names = [this] {
            QStringList listed;
            for (const PlantNames &plant : m_store->nameList())
                listed << plant.name + u'/' + plant.latin;
            return listed;
        };
        m_store->orderByName();
        QCOMPARE(names(), (QStringList{text("Ajo/Allium sativum"), text("Manzanilla/Matricaria chamomilla"),
                                       text("Ñame/Dioscorea alata"), text("Rara/Planta rara"),
                                       text("Ruda/Ruta graveolens")}));
        // Building the list moves the table to its end, so code that needs the earlier plant has
        // to go back to it, as goToFirst does here.
        QCOMPARE(m_store->current().name, text("Ruda"));
        m_store->goToFirst();
        QCOMPARE(m_store->current().name, text("Ajo"));
        QCOMPARE(m_store->count(), 5);
    }

    void printDialogSetting()
    {
        PlantSettings settings(m_fixture.program);
        QVERIFY(!settings.showPrintDialog());
        QVERIFY(settings.setShowPrintDialog(true));
        // A second settings object has to read the value back, which shows that it reached the
        // file and not just the first object.
        QVERIFY(PlantSettings(m_fixture.program).showPrintDialog());
        const platform::IniFile file(m_fixture.program + QStringLiteral("Reg_Plantas.INI"));
        QCOMPARE(file.readString(QStringLiteral("MenuP"), QStringLiteral("Imp")), QStringLiteral("1"));
    }

    void currentPlantWithDetails()
    {
        QVERIFY(m_store->goToCode(5));
        const PlantRecord plant = m_store->current();
        QCOMPARE(plant.name, text("Ñame"));
        QCOMPARE(plant.toxicity, 2);
        // The record gives the photo name as stored, even though the fixture has no such file.
        QCOMPARE(plant.photo, text("perdida.jpg"));
        for (int i = 0; i < DetailCount; ++i)
            QCOMPARE(plant.detail(Detail(i)), planttest::detailText(Detail(i), 5));
        QVERIFY(m_store->goToCode(3));
        // Plant 3 has no side-effects record; that reads as an empty text and not as a failure or
        // as the text of a neighbouring plant.
        QCOMPARE(m_store->current().detail(Detail::SideEffects), QString());
    }

    // The boxes hold plant 3 while a search moved the table to another one:
    // the save goes to plant 3, and no code appears twice.
    void saveWritesThePlantOfItsCode()
    {
        QVERIFY(m_store->goToCode(3));
        // The record is a copy and keeps code 3 when the search below moves the table to Ruda.
        PlantRecord plant = m_store->current();
        QVERIFY(m_store->findNearestName(text("Ruda")).ok);
        plant.latin = text("Allium sativum L.");
        plant.toxicity = 2;
        plant.details[size_t(Detail::SideEffects)] = text("Mal aliento");
        // The false says that this is an existing plant, and the null image that no new photo was
        // chosen, so the stored photo name has to stay.
        QVERIFY(m_store->save(plant, false, QImage()).ok);

        // Read from disk: still five plants, with Ajo under 3 and Ruda untouched under 2. Had the
        // save gone to the current record, Ruda would have been overwritten and code 3 stored
        // twice.
        const QMultiMap<int, QString> names = planttest::plantNames(m_fixture);
        QCOMPARE(names.size(), 5);
        QCOMPARE(names.values(3), QStringList{text("Ajo")});
        QCOMPARE(names.values(2), QStringList{text("Ruda")});
        QVERIFY(m_store->goToCode(3));
        QCOMPARE(m_store->current().latin, text("Allium sativum L."));
        QCOMPARE(m_store->current().toxicity, 2);
        QCOMPARE(m_store->current().photo, QString()); // kept
        // The missing detail record was added under the plant's code.
        QCOMPARE(m_store->current().detail(Detail::SideEffects), text("Mal aliento"));
    }

    void saveOfAPlantThatIsGone()
    {
        PlantRecord plant;
        // No plant has this code. A save that is not an addition must report that and must not
        // create the plant.
        plant.code = 42;
        plant.name = text("Nadie");
        const shared::RecordResult result = m_store->save(plant, false, QImage());
        QVERIFY(!result.ok);
        QCOMPARE(result.error, text("Planta no encontrada"));
        QCOMPARE(planttest::plantNames(m_fixture).size(), 5);
    }

    void addWithPhoto_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("photo");
        // Plant 3 already has Ajo.jpg by the time the new Ajo is saved, so the new plant's code is
        // added to the file name: Ajo-8.jpg.
        QTest::newRow("Silvarium") << int(PhotoFormat::Jpeg) << text("Ajo") << text("Ajo-8.jpg");
        // Plant 7 holds Manzanilla.jpg, but this store writes bmp files, so Manzanilla.bmp is free
        // and needs no code.
        QTest::newRow("Kolvar") << int(PhotoFormat::Bmp) << text("Manzanilla") << text("Manzanilla.bmp");
        QTest::newRow("new name") << int(PhotoFormat::Jpeg) << text("Cola de caballo") << text("Cola de caballo.jpg");
    }
    void addWithPhoto()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QString, photo);
        openStore(PhotoFormat(format));
        // Ajo.jpg is taken by no plant, but a new "Ajo" must not share a
        // file with the first once that one has a photo and another name.
        QVERIFY(m_store->goToCode(3));
        PlantRecord first = m_store->current();
        // Gives plant 3 its first photo, which takes the plain name Ajo with the suffix of the
        // format in use.
        QVERIFY(m_store->save(first, false, planttest::testPicture(Qt::red)).ok);
        QCOMPARE(m_store->current().photo, QStringLiteral("Ajo") + m_store->photoSuffix());
        // Renaming plants 3 and 7 frees the names "Ajo" and "Manzanilla"; otherwise adding a plant
        // under them would be refused. Their photos keep the old file names, which is the clash
        // under test.
        for (const int code : {3, 7}) {
            QVERIFY(m_store->goToCode(code));
            PlantRecord renamed = m_store->current();
            renamed.name += text(" silvestre");
            QVERIFY(m_store->save(renamed, false, QImage()).ok);
        }

        PlantRecord plant;
        plant.code = m_store->newCode();
        plant.name = name;
        plant.toxicity = 1;
        // Receives the code the plant was really stored under, which may differ from the one asked
        // for.
        int saved = 0;
        QVERIFY(m_store->save(plant, true, planttest::testPicture(), &saved).ok);
        QCOMPARE(saved, 8);
        QVERIFY(m_store->goToCode(8));
        QCOMPARE(m_store->current().photo, photo);
        QCOMPARE(m_store->current().name, name);
        QVERIFY(QFile::exists(m_fixture.images + photo));
        QVERIFY(!m_store->loadPhoto(photo).image.isNull());
        // Five plants and the new one make six rows in each detail table. This includes side
        // effects, which started with four: saving plant 3 above added its missing record, and the
        // new plant brings the sixth.
        for (int i = 0; i < DetailCount; ++i) // every detail record was made
            QCOMPARE(testsupport::tableRows(m_fixture.data, QString::fromLatin1(detailTable(Detail(i))),
                                            {QStringLiteral("PL_CODIGO")})
                         .size(),
                     6);
    }

    void addTakesAFreeCode()
    {
        PlantRecord plant;
        // The highest code is 7, so a plant that asks for 7 is stored under 8 and the caller
        // learns this through the last argument. Manzanilla must keep its code.
        plant.code = 7; // taken meanwhile
        plant.name = text("Tila");
        int saved = 0;
        QVERIFY(m_store->save(plant, true, QImage(), &saved).ok);
        QCOMPARE(saved, 8);
        QCOMPARE(planttest::plantNames(m_fixture).values(7), QStringList{text("Manzanilla")});
    }

    // A name identifies a plant or an indication: adding or renaming to a
    // name in use is refused and changes nothing; keeping one's own name,
    // in any case, is taken.
    void namesInUse_data()
    {
        QTest::addColumn<QString>("kind");   // "plant" or "indication"
        QTest::addColumn<QString>("edited"); // the record renamed; empty: a new one
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");  // empty: stored
        const QString plantTaken = text("Ya existe una planta llamada %1");
        const QString indicationTaken = text("Ya existe la indicación %1");
        QTest::newRow("new plant, name in use") << "plant" << QString() << text("Manzanilla") << plantTaken.arg(text("Manzanilla"));
        // Blanks around the name are dropped and case is ignored in the comparison, while the
        // message shows the name as typed without the blanks.
        QTest::newRow("new plant, other case and blanks") << "plant" << QString() << text(" manzanilla ") << plantTaken.arg(text("manzanilla"));
        QTest::newRow("new plant, new name") << "plant" << QString() << text("Tila") << QString();
        QTest::newRow("plant renamed to another's name") << "plant" << text("Ajo") << text("Ruda") << plantTaken.arg(text("Ruda"));
        QTest::newRow("plant keeps its name") << "plant" << text("Ajo") << text("Ajo") << QString();
        // A rename that changes just the case matches the plant's own record, and that must not
        // count as a name in use.
        QTest::newRow("plant's own name in capitals") << "plant" << text("Ajo") << text("AJO") << QString();
        QTest::newRow("new indication, name in use") << "indication" << QString() << text("Insomnio") << indicationTaken.arg(text("Insomnio"));
        QTest::newRow("new indication, other case") << "indication" << QString() << text("INSOMNIO") << indicationTaken.arg(text("INSOMNIO"));
        QTest::newRow("new indication, new name") << "indication" << QString() << text("Ansiedad") << QString();
        QTest::newRow("indication renamed to another's name") << "indication" << text("Digestión pesada") << text("Insomnio") << indicationTaken.arg(text("Insomnio"));
        QTest::newRow("indication's own name in capitals") << "indication" << text("Insomnio") << text("INSOMNIO") << QString();
    }
    void namesInUse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, edited);
        QFETCH(QString, name);
        QFETCH(QString, error);
        const QString plantsTable = QString::fromLatin1(PlantTable::Plants);
        const QString indicationsTable = QString::fromLatin1(PlantTable::Indications);
        const QStringList plantFields{QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_castel")};
        const QStringList indicationFields{QStringLiteral("PL_ACCION")};
        // The state on disk before the save; a refused save has to leave exactly this behind.
        const QList<QVariantMap> plantsBefore = testsupport::tableRows(m_fixture.data, plantsTable, plantFields);
        const QList<QVariantMap> indicationsBefore = testsupport::tableRows(m_fixture.data, indicationsTable, indicationFields);
        const QList<QVariantMap> linksBefore = testsupport::tableRows(m_fixture.data, QStringLiteral("Alter1.DBF"),
                                                                      {QStringLiteral("PL_ACCION"), QStringLiteral("PL_CODIGO")});
        shared::RecordResult result;
        if (kind == QLatin1String("plant")) {
            PlantRecord plant;
            if (!edited.isEmpty()) {
                QVERIFY(m_store->findName(edited));
                // Starts from the stored record, so the save carries its code and the plant counts
                // as itself when names are compared.
                plant = m_store->current();
            }
            plant.name = name;
            result = m_store->save(plant, edited.isEmpty(), QImage());
        } else {
            // The indication store renames the record the table stands on, so the table has to be
            // moved to it before the save.
            if (!edited.isEmpty())
                QVERIFY(m_data->indications()->findKey(edited));
            result = m_indications->save(name, edited.isEmpty());
        }
        QCOMPARE(result.error, error);
        QCOMPARE(result.ok, error.isEmpty());
        // Accepted or refused, a save must not leave either table in the middle of an edit or an
        // insert.
        QCOMPARE(m_data->plants()->state(), platform::Table::State::Browse);
        QCOMPARE(m_data->indications()->state(), platform::Table::State::Browse);
        // The links stay the same in each case, even when "Insomnio" is stored anew in capitals.
        QCOMPARE(testsupport::tableRows(m_fixture.data, QStringLiteral("Alter1.DBF"),
                                        {QStringLiteral("PL_ACCION"), QStringLiteral("PL_CODIGO")}),
                 linksBefore);
        if (!result.ok) {
            QCOMPARE(testsupport::tableRows(m_fixture.data, plantsTable, plantFields), plantsBefore);
            QCOMPARE(testsupport::tableRows(m_fixture.data, indicationsTable, indicationFields), indicationsBefore);
        }
    }

    // Indications stored twice before names were kept apart: deleting one
    // leaves the links, which the other still names; deleting the last
    // takes them, and only them.
    void removeIndicationStoredTwice()
    {
        QString error;
        // Written straight into the table, because the store refuses a second indication with the
        // same name. With the fixture's three this makes four.
        QVERIFY2(testsupport::fillTable(m_fixture.data, QString::fromLatin1(PlantTable::Indications),
                                        {{{QString::fromLatin1(PlantField::Indication), text("Insomnio")}}}, &error),
                 qPrintable(error));
        openStore();
        QCOMPARE(m_indications->count(), 4);
        // remove works on the record the table stands on and compares it with the name given, so
        // the table is moved to the indication before each removal.
        QVERIFY(m_data->indications()->findKey(text("Insomnio")));
        QVERIFY(m_indications->remove(text("Insomnio")).ok);
        QCOMPARE(m_indications->count(), 3);
        // All three links are still there, since the remaining "Insomnio" uses them. They go with
        // the second removal, when no indication of that name is left.
        QCOMPARE(m_indications->plantsOf(text("Insomnio")).links, 3);
        QVERIFY(m_data->indications()->findKey(text("Insomnio")));
        QVERIFY(m_indications->remove(text("Insomnio")).ok);
        QCOMPARE(m_indications->count(), 2);
        QCOMPARE(m_indications->plantsOf(text("Insomnio")).links, 0);
        QCOMPARE(m_indications->plantsOf(text("Digestión pesada")).links, 3);
    }

    // Silvarium and Kolvar's plant window add plants to one table at the
    // same time: every plant gets a code of its own, with its own details.
    void twoProgramsAddPlants()
    {
        // Each of the two writers adds this many plants, enough for their saves to overlap.
        constexpr int kPlants = 500;
        // The test's own tables are closed first, so that just the two writers have them open.
        m_indications.reset();
        m_store.reset();
        m_data.reset();
        // Runs once for each writer, with tables and a store of its own as a separate program
        // would have. Returns 0 when all plants were saved, 1 when a save failed and 2 when the
        // tables did not open.
        const auto addPlants = [this](int writer) {
            PlantData data;
            if (!data.open(m_fixture.data).ok)
                return 2;
            PlantStore store(data, m_fixture.images, PhotoFormat::Jpeg);
            for (int n = 1; n <= kPlants; ++n) {
                PlantRecord plant;
                // Both writers can be shown the same code before either has saved. The code is
                // therefore a proposal, and save has to settle on one that is free.
                plant.code = store.newCode(); // as "Añadir" shows it
                plant.name = QStringLiteral("Planta %1-%2").arg(writer).arg(n);
                plant.latin = plant.name;
                // All texts of a plant equal its name, which tells the writer and the number, so a
                // record mixed up with another plant's is seen at once.
                for (int i = 0; i < DetailCount; ++i)
                    plant.details[size_t(i)] = plant.name;
                if (const shared::RecordResult saved = store.save(plant, true, QImage()); !saved.ok) {
                    qWarning("%s: %s", qPrintable(plant.name), qPrintable(saved.error));
                    return 1;
                }
            }
            return 0;
        };
        QCOMPARE(testsupport::runAsTwoPrograms(addPlants), std::make_pair(0, 0));

        const QMultiMap<int, QString> names = planttest::plantNames(m_fixture);
        // Five from the fixture and 500 from each writer: 1005 plants, none lost.
        QCOMPARE(names.size(), 5 + 2 * kPlants);
        // The keys include repeated ones, so the set is smaller than the map as soon as two plants
        // share a code. The next line does the same for names.
        QCOMPARE(QSet<int>(names.keyBegin(), names.keyEnd()).size(), names.size());
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        const QList<QVariantMap> latin = testsupport::tableRows(
            m_fixture.data, QString::fromLatin1(PlantTable::Plants), {QStringLiteral("Pl_castel"), QStringLiteral("Pl_latin")});
        for (const QVariantMap &row : latin) {
            // None of the fixture's names begins this way, so its five plants, whose Latin names
            // differ from their names, are left out.
            if (row.value(QStringLiteral("Pl_castel")).toString().startsWith(QStringLiteral("Planta ")))
                QCOMPARE(row.value(QStringLiteral("Pl_latin")), row.value(QStringLiteral("Pl_castel")));
        }
        for (int i = 0; i < DetailCount; ++i) {
            const QString field = QString::fromLatin1(detailField(Detail(i)));
            QMap<int, QString> details;
            for (const QVariantMap &row : testsupport::tableRows(m_fixture.data, QString::fromLatin1(detailTable(Detail(i))),
                                                                 {QStringLiteral("PL_CODIGO"), field})) {
                const int code = row.value(QStringLiteral("PL_CODIGO")).toInt();
                // Checked before inserting, because the map would silently replace a first record
                // with a second one for the same code.
                QVERIFY2(!details.contains(code), qPrintable(QStringLiteral("%1 twice in %2").arg(code).arg(field)));
                details.insert(code, row.value(field).toString());
            }
            for (auto it = names.cbegin(); it != names.cend(); ++it) {
                // A code without a detail record gives an empty text here, so missing records fail
                // the comparison as well as wrong ones.
                if (it.value().startsWith(QStringLiteral("Planta ")))
                    QCOMPARE(details.value(it.key()), it.value());
            }
        }
    }

    void failedPhotoWriteChangesNothing()
    {
        // With a plain file standing where the picture folder was, no photo can be written there.
        // The path loses its final slash so that it can name a file.
        QVERIFY(QDir(m_fixture.images).removeRecursively());
        QVERIFY(QFile(m_fixture.images.chopped(1)).open(QIODevice::WriteOnly)); // a file where the folder was
        QVERIFY(m_store->goToCode(3));
        PlantRecord plant = m_store->current();
        plant.latin = text("cambiado");
        // The save brings both a changed text and a picture. As the picture fails, the changed
        // text must not be stored either.
        const shared::RecordResult result = m_store->save(plant, false, planttest::testPicture());
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        // Read from disk, because the store's current record might show values that were not
        // written.
        const QList<QVariantMap> rows = testsupport::tableRows(
            m_fixture.data, QString::fromLatin1(PlantTable::Plants), {QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_latin"), QStringLiteral("Pl_Foto")});
        for (const QVariantMap &row : rows) {
            if (row.value(QStringLiteral("Pl_Codigo")).toInt() == 3) {
                QCOMPARE(row.value(QStringLiteral("Pl_latin")).toString().trimmed(), text("Allium sativum"));
                QCOMPARE(row.value(QStringLiteral("Pl_Foto")).toString().trimmed(), QString());
            }
        }
    }

    // A plant is saved with its texts whole or not at all: a text a field
    // cannot hold writes neither the plant nor its photo, and a saved photo
    // is named by the name stored.
    void textsAreSavedWholeOrRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("synonyms");
        QTest::addColumn<QString>("refusal"); // empty: saved
        // Exactly 50 characters, the limit of the name field. With 35 more the text has 85, as the
        // refusal says; alone it is the longest name accepted, the last row.
        const QString fifty = text("Hierba de los cuatro caminos del valle alto, varie");
        QTest::newRow("name of 85") << fifty + QString(35, u'x') << QString()
                                    << text("El campo PL_CASTEL admite como máximo 50 caracteres; el texto tiene 85");
        // The message names the first letter that does not fit, α, and not the β after it.
        QTest::newRow("Greek letters") << text("Hierba αβ") << QString()
                                       << text("El carácter \"α\" no se puede guardar en el campo PL_CASTEL");
        // The name is fine here and the fault lies in a detail table. The plant must still not be
        // written, so all texts have to be checked before the first write.
        QTest::newRow("detail memo") << text("Tila") << text("tilo ✓")
                                     << text("El carácter \"✓\" no se puede guardar en el campo PL_SINONIM");
        QTest::newRow("name of 50") << fifty << text("tilo, tilera") << QString();
    }
    void textsAreSavedWholeOrRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, synonyms);
        QFETCH(QString, refusal);
        // Listed before the save, so that a photo left behind by a refused plant shows up.
        const QStringList photosBefore = QDir(m_fixture.images).entryList(QDir::Files);
        PlantRecord plant;
        plant.code = m_store->newCode();
        plant.name = name;
        plant.details[size_t(Detail::Synonyms)] = synonyms;
        int saved = 0;
        const shared::RecordResult result = m_store->save(plant, true, planttest::testPicture(), &saved);
        QCOMPARE(result.error, refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(planttest::plantNames(m_fixture).size(), 5);
            QCOMPARE(QDir(m_fixture.images).entryList(QDir::Files), photosBefore);
            return;
        }
        QVERIFY(m_store->goToCode(saved));
        const PlantRecord stored = m_store->current();
        QCOMPARE(stored.name, name);
        QCOMPARE(stored.detail(Detail::Synonyms), synonyms);
        // The file takes the full stored name and the suffix, which shows that a name of 50
        // characters reaches the photo uncut.
        QCOMPARE(stored.photo, stored.name + m_store->photoSuffix());
        QVERIFY(m_store->hasPhotoFile(stored.photo));
        QVERIFY(m_store->removePhoto(saved).ok);
    }

    // Links store the indication whole: a second link of one plant is found
    // as a duplicate, and a text longer than the field is refused.
    void longIndicationLinks()
    {
        const QString sixty = text("Dolor de cabeza tras las comidas copiosas y al cambiar el ti");
        // Guards the literal: the cases below depend on a text that exactly fills the field.
        QCOMPARE(sixty.size(), 60);
        QVERIFY(m_indications->save(sixty, true).ok);
        QVERIFY(m_indications->link(sixty, text("Ajo")).ok);
        // If the link had been stored shortened, comparing it with the full text would miss it and
        // a second link would go in.
        const shared::RecordResult again = m_indications->link(sixty, text("Ajo"));
        QCOMPARE(again.error, text("La planta ya está asociada a esta indicación"));
        const QString longer = sixty + text("empo");
        // Four letters over the limit, 60 + 4 = 64. Linking and saving must refuse the text with
        // the same message.
        const QString refusal = text("El campo PL_ACCION admite como máximo 60 caracteres; el texto tiene 64");
        QCOMPARE(m_indications->link(longer, text("Ajo")).error, refusal);
        QCOMPARE(m_indications->save(longer, true).error, refusal);
        QCOMPARE(m_indications->plantsOf(sixty).names, QStringList{text("Ajo")});
    }

    void photoNames_data()
    {
        QTest::addColumn<QString>("plantName");
        QTest::addColumn<QString>("photo");
        QTest::newRow("plain") << text("Ajo") << text("Ajo.jpg");
        QTest::newRow("eñe and blanks") << text("Ñame morado") << text("Ñame morado.jpg");
        // Folder parts and dots are dropped, so a plant's name cannot lead the file out of the
        // picture folder.
        QTest::newRow("parent folder") << text("../../Plantes") << text("Plantes.jpg");
        QTest::newRow("separators") << text("a\\b/c:d*e?f\"g<h>i|j") << text("abcdefghij.jpg");
        // Nothing usable is left of this name, so a fixed one takes its place; the empty name
        // below ends the same way.
        QTest::newRow("dots only") << text("..") << text("planta.jpg");
        QTest::newRow("empty") << QString() << text("planta.jpg");
        // The placeholder picture is shared, so a plant of that name gets its code added and does
        // not overwrite it.
        QTest::newRow("placeholder") << text("nodisp") << text("nodisp-9.jpg");
        QTest::newRow("another plant's photo") << text("Manzanilla") << text("Manzanilla-9.jpg");
    }
    void photoNames()
    {
        QFETCH(QString, plantName);
        QFETCH(QString, photo);
        // The 9 is the code of the plant to be named; it enters the file name just when the plain
        // name is taken.
        QCOMPARE(m_store->newPhotoName(plantName, 9), photo);
        // photoPath gives an empty path for names it refuses, so this checks that the names made
        // here are accepted there.
        QVERIFY(!m_store->photoPath(photo).isEmpty());
    }

    void photoPathsStayInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << text("../Dades/Plantes.DBF");
        QTest::newRow("absolute") << text("/etc/passwd");
        QTest::newRow("backslash") << text("..\\x.jpg");
        QTest::newRow("drive") << text("C:x.jpg");
        QTest::newRow("empty") << QString();
    }
    void photoPathsStayInside()
    {
        QFETCH(QString, name);
        // A refused name gives an empty path, and loading it gives a null image, so no file
        // outside the folder is read.
        QCOMPARE(m_store->photoPath(name), QString());
        QVERIFY(m_store->loadPhoto(name).image.isNull());
    }

    void removePlant_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<bool>("photoStays");
        // The last column says whether the photo file must outlive its plant: a plant's own photo
        // goes with it, the placeholder does not.
        QTest::newRow("own photo") << 7 << text("Manzanilla.jpg") << false;
        QTest::newRow("placeholder") << 2 << text("nodisp.jpg") << true;
        // Without a photo the last column is not looked at. This row checks that a missing detail
        // record does not stop the removal.
        QTest::newRow("missing side effects") << 3 << QString() << true;
    }
    void removePlant()
    {
        QFETCH(int, code);
        QFETCH(QString, photo);
        QFETCH(bool, photoStays);
        QVERIFY(m_store->remove(code).ok);
        QVERIFY(!planttest::plantNames(m_fixture).contains(code));
        for (int i = 0; i < DetailCount; ++i) {
            // Each detail table must have lost its record of the plant, or a later plant with the
            // same code would inherit the text.
            for (const QVariantMap &row : testsupport::tableRows(m_fixture.data, QString::fromLatin1(detailTable(Detail(i))),
                                                                 {QStringLiteral("PL_CODIGO")}))
                QVERIFY(row.value(QStringLiteral("PL_CODIGO")).toInt() != code);
        }
        if (!photo.isEmpty())
            QCOMPARE(QFile::exists(m_fixture.images + photo), photoStays);
        QVERIFY(QFile::exists(m_fixture.images + QStringLiteral("nodisp.bmp")));
        // Its links stay; the list skips them.
        QVERIFY(m_indications->plantsOf(text("Digestión pesada")).links == 3);
    }

    void removeSharedPhotoKeepsTheFile()
    {
        QVERIFY(m_store->goToCode(4));
        // Gives plant 4 the photo of plant 7 by writing to the table itself. The name is spelled
        // in another case, so the check for other users of a file has to ignore case.
        QVERIFY(m_data->plants()->edit());
        QVERIFY(m_data->plants()->setValue(QStringLiteral("Pl_Foto"), text("manzanilla.JPG")));
        QVERIFY(m_data->plants()->post());
        // Plant 7 still uses the file, so it stays. Once plant 4 is gone no one shares it, and
        // removing the photo of plant 7 deletes it.
        QVERIFY(m_store->remove(4).ok);
        QVERIFY(QFile::exists(m_fixture.images + QStringLiteral("Manzanilla.jpg")));
        QVERIFY(m_store->removePhoto(7).ok);
        QVERIFY(!QFile::exists(m_fixture.images + QStringLiteral("Manzanilla.jpg")));
    }

    void removePhoto_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("own photo") << 7 << QString();
        // No name stored, a name without a file and the placeholder all end in the same message,
        // as none of them is a photo that can be removed.
        QTest::newRow("no photo") << 3 << text("No existe Imagen!");
        QTest::newRow("file missing") << 5 << text("No existe Imagen!");
        QTest::newRow("placeholder") << 2 << text("No existe Imagen!");
    }
    void removePhoto()
    {
        QFETCH(int, code);
        QFETCH(QString, error);
        const shared::RecordResult result = m_store->removePhoto(code);
        QCOMPARE(result.error, error);
        // Holds for all four rows: the shared placeholder must survive, also when its own plant
        // asks for the removal.
        QVERIFY(QFile::exists(m_fixture.images + QStringLiteral("nodisp.jpg")));
        QVERIFY(m_store->goToCode(code));
        if (error.isEmpty()) {
            QCOMPARE(m_store->current().photo, QString());
            QVERIFY(!QFile::exists(m_fixture.images + QStringLiteral("Manzanilla.jpg")));
        }
    }

    void plantsOfIndications_data()
    {
        QTest::addColumn<QString>("indication");
        QTest::addColumn<int>("links");
        QTest::addColumn<QStringList>("names");
        // Links to 7, 3 and 99 count as three, but 99 is no plant, so two names are listed.
        QTest::newRow("broken link skipped") << text("Digestión pesada") << 3 << QStringList{text("Manzanilla"), text("Ajo")};
        QTest::newRow("duplicate listed twice")
            << text("Insomnio") << 3 << QStringList{text("Manzanilla"), text("Ñame"), text("Manzanilla")};
        QTest::newRow("no links") << text("Sin plantas") << 0 << QStringList{};
    }
    void plantsOfIndications()
    {
        QFETCH(QString, indication);
        QFETCH(int, links);
        QFETCH(QStringList, names);
        const IndicationPlants plants = m_indications->plantsOf(indication);
        QCOMPARE(plants.links, links);
        QCOMPARE(plants.names, names);
        // plantsOf leaves the links table limited to this indication, so its range holds the same
        // number.
        QCOMPARE(m_indications->linksInRange(), links);
        // The plants are looked up by code, and the table stays in that order afterwards; code
        // that needs the name order has to set it again.
        QCOMPARE(m_data->plants()->indexName(), QStringLiteral("PL_codigo"));
    }

    void linkAndUnlink_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("links");
        // Three links and the new one make four; the refused rows stay at three.
        QTest::newRow("new link") << text("Ruda") << QString() << 4;
        QTest::newRow("duplicate") << text("Ñame") << text("La planta ya está asociada a esta indicación") << 3;
        QTest::newRow("unknown plant") << text("Tila") << text("Planta no encontrada") << 3;
    }
    void linkAndUnlink()
    {
        QFETCH(QString, plant);
        QFETCH(QString, error);
        QFETCH(int, links);
        QCOMPARE(m_indications->link(text("Insomnio"), plant).error, error);
        QCOMPARE(m_indications->plantsOf(text("Insomnio")).links, links);
        // Unlinking a plant linked twice removes both links.
        QVERIFY(m_indications->unlink(text("Insomnio"), 7).ok);
        QVERIFY(!m_indications->plantsOf(text("Insomnio")).names.contains(text("Manzanilla")));
        QCOMPARE(m_indications->plantsOf(text("Insomnio")).links, links - 2);
    }

    void renameLeavesLinks()
    {
        // Puts the table on "Insomnio", the record that the save below renames.
        QVERIFY(m_data->indications()->findKey(text("Insomnio")));
        QVERIFY(m_indications->save(text("Sueño difícil"), false).ok);
        QCOMPARE(m_indications->count(), 3);
        // Links hold the indication's text, and the rename does not touch them: the new name has
        // none, and the three stay under the old one.
        QCOMPARE(m_indications->plantsOf(text("Sueño difícil")).links, 0);
        QCOMPARE(m_indications->plantsOf(text("Insomnio")).links, 3);
        QVERIFY(m_indications->save(text("Tos"), true).ok);
        QCOMPARE(m_indications->count(), 4);
    }

    void removeIndication_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("removed");
        QTest::newRow("the one shown") << text("Insomnio") << true;
        QTest::newRow("typed differs") << text("Digestión pesada") << false;
    }
    void removeIndication()
    {
        QFETCH(QString, typed);
        QFETCH(bool, removed);
        // The table stands on "Insomnio" in both rows. The removal goes through when the typed
        // name agrees with this record; otherwise nothing is deleted.
        QVERIFY(m_data->indications()->findKey(text("Insomnio")));
        const shared::RecordResult result = m_indications->remove(typed);
        QCOMPARE(result.ok, removed);
        QCOMPARE(m_indications->count(), removed ? 2 : 3);
        // A successful removal takes the three links along, and those of the other indication stay
        // in both cases.
        QCOMPARE(m_indications->plantsOf(text("Insomnio")).links, removed ? 0 : 3);
        QCOMPARE(m_indications->plantsOf(text("Digestión pesada")).links, 3);
    }

    void plantListPages_data()
    {
        QTest::addColumn<int>("plants");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("lastY");
        QTest::newRow("one") << 1 << 1 << 250.0;
        // The first page starts at 250 and each row takes 50, so the 56th stands at 250 + 55 × 50
        // = 3000.
        QTest::newRow("56 fill one page") << 56 << 1 << 3000.0;
        // Later pages have no column heading and start at 200. Page 2 takes rows 57 to 112, so row
        // 113 opens page 3.
        QTest::newRow("57th on page 2") << 57 << 2 << 200.0;
        QTest::newRow("113th on page 3") << 113 << 3 << 200.0;
    }
    void plantListPages()
    {
        QFETCH(int, plants);
        QFETCH(int, pages);
        QFETCH(double, lastY);
        QList<PlantNames> rows;
        for (int i = 0; i < plants; ++i)
            rows << PlantNames{QStringLiteral("Planta %1").arg(i + 1), QStringLiteral("Latina %1").arg(i + 1)};
        const QList<PrintPage> printed = silvarium::plantListPages(rows);
        QCOMPARE(printed.size(), pages);
        // The last item of the last page must be the last plant, so its number and height show
        // that no row was lost or put on a page of its own.
        const PrintItem last = printed.last().last();
        QCOMPARE(last.text, QStringLiteral("%1- Planta %1  -  Latina %1").arg(plants));
        QCOMPARE(last.from, QPointF(110, lastY));
        QCOMPARE(printed.first().at(0).text, text("Página:  1"));
        QCOMPARE(printed.last().at(0).text, QStringLiteral("Página:  %1").arg(pages));
        // The column heading on the first page only.
        const auto heading = [](const PrintPage &page) {
            // Counts the headings on a page, so that a heading printed twice is noticed as well as
            // a missing one.
            return std::count_if(page.cbegin(), page.cend(),
                                 [](const PrintItem &item) { return item.text.startsWith(QStringLiteral("Nombre castellano")); });
        };
        QCOMPARE(heading(printed.first()), 1);
        // With a single page the first and the last are the same, and the heading is expected
        // there.
        QCOMPARE(heading(printed.last()), pages == 1 ? 1 : 0);
    }

    void printedPositions()
    {
        const platform::PrintDesignPage page(QSize(4961, 7016));
        // An empty list still gives one page, whose first item is the page number.
        const PrintItem number = silvarium::plantListPages({}).first().first();
        QCOMPARE(page.point(number.from.x(), number.from.y()), QPoint(4341, 107));
        // With 57 plants the card needs a second page: 56 rows fit on the first, and the last one
        // is carried over.
        const QList<PrintPage> card = indicationCardPages(text("Insomnio"), QStringList(57, text("Tila")));
        QCOMPARE(card.size(), 2);
        QCOMPARE(card.at(0).at(2).text, text("Insomnio"));
        QCOMPARE(card.at(0).at(4).text, text("LISTADO PLANTAS"));
        // The first row stands at 280, below the indication and the list's title; on the second
        // page, which lacks both, rows start at 150.
        QCOMPARE(card.at(0).at(5).from, QPointF(110, 280));
        QCOMPARE(card.at(1).size(), 2); // the page number and the 57th row
        QCOMPARE(card.at(1).at(1).from, QPointF(110, 150));
        QCOMPARE(card.at(1).at(1).text, text("57- Tila"));
    }

    void cardHoldsTwelveHeadings()
    {
        // The order matters, since a heading's place in this list gives its line on the card.
        const QStringList headings{"PLANTA", "NOMBRE LATIN", "BOTÁNICO", "INDICACIONES", "CONTRAINDICACIONES",
                                   "DOSIFICACION", "PARTE DE LA PLANTA UTILIZADA", "PRINCIPIOS ACTIVOS",
                                   "ACCIÓN FARMACOLÓGICA", "EFECTOS SECUNDARIOS", "PRECAUCIONES", "SINONIMIA"};
        const QStringList empty = plantCardText(PlantRecord()).split(u'\n');
        // Each of the twelve headings is followed by one line of text, blank for an empty plant,
        // so nothing shifts when a text is missing.
        QCOMPARE(empty.size(), 24);
        for (int i = 0; i < headings.size(); ++i)
            QCOMPARE(empty.at(2 * i), headings.at(i));
        QVERIFY(m_store->goToCode(5));
        const QStringList card = plantCardText(m_store->current()).split(u'\n');
        QCOMPARE(card.at(1), text("Ñame"));
        QCOMPARE(card.at(9), planttest::detailText(Detail::Contraindications, 5));
        QCOMPARE(card.at(23), planttest::detailText(Detail::Synonyms, 5));
    }
};

// Runs with a core application and no GUI; the tests here use images and tables but open no
// window.
QTEST_GUILESS_MAIN(TestSilvariumData)
#include "tst_silvarium_data.moc"
