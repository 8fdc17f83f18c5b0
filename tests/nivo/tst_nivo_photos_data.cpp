/*
 * Tests how a client's two ear photos are stored, as bitmap files plus one record in the photo
 * table, and the texts made for them: date stamp, report path and report heading. Before each test
 * a temporary program folder is built, the tables are connected in it and a store is set up on top
 * of both. The store tests save or find through the store and then compare with the files and rows
 * read back from the folder. The heading tests plant a practice and a client row instead and
 * compare the lines. Teardown reverses the setup.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/nivo/tst_nivo_photos_support.h"
#include "tests/support/TestSupport.h"

#include "nivo/EarPhotos.h"
#include "nivo/EarPhotosReport.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <QTemporaryDir>
#include <QTest>

using namespace nivo;
using nivotest::filled;
using nivotest::onDisk;

class TestNivoPhotosData : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after the folder and before the store, because members are destroyed in reverse
    // order: store first, folder last, even if cleanup did not run.
    std::unique_ptr<TBases> m_bases;
    std::unique_ptr<EarPhotoStore> m_store;

    QString data() const { return nivotest::dataFolder(m_dir->path()); }
    // Reads the rows from the folder rather than through m_store, so a save is judged by what
    // reached the table.
    QList<QVariantMap> photoRows() const { return nivotest::photoRows(m_dir->path()); }
    // Builds on the same Img_cli/ folder that init hands to the store; findReadsTheRecord compares
    // both paths as text, so the two must stay alike.
    QString clientImage(const QString &name) const { return m_dir->filePath(QStringLiteral("Img_cli/") + name); }

private slots:
    void init()
    {
        // QtTest calls init before every test function and every data row, so no case sees the
        // photos or records of another.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(nivotest::createTree(m_dir->path()));
        m_bases = std::make_unique<TBases>();
        QVERIFY(m_bases->connectDatabase(data()));
        m_store = std::make_unique<EarPhotoStore>(*m_bases, m_dir->filePath(QStringLiteral("Img_cli/")));
    }

    void cleanup()
    {
        // The order matters: the store was built on the bases, and the bases work in the folder,
        // which QTemporaryDir deletes when it is destroyed.
        m_store.reset();
        m_bases.reset();
        m_dir.reset();
    }

    void fileNames()
    {
        QCOMPARE(EarPhotoStore::photoFileName(QStringLiteral("12"), EarSide::Right), QStringLiteral("12D.bmp"));
        QCOMPARE(EarPhotoStore::photoFileName(QStringLiteral("12"), EarSide::Left), QStringLiteral("12I.bmp"));
    }

    void saveWritesBothPhotosAndOneRecordThenEditsIt()
    {
        const QDate first(2026, 3, 4);
        QVERIFY(m_store->save(12, filled(Qt::red), filled(Qt::blue), first));
        // Whole images can be compared because a bitmap loses no pixels and onDisk converts to the
        // 24-bit format that filled uses; QImage treats pictures of different formats as unequal.
        QCOMPARE(onDisk(clientImage("12D.bmp")), filled(Qt::red));
        QCOMPARE(onDisk(clientImage("12I.bmp")), filled(Qt::blue));
        QList<QVariantMap> rows = photoRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Codi").toInt(), 12);
        QCOMPARE(rows[0].value("Data").toDate(), first);
        QCOMPARE(rows[0].value("Or_D").toString(), QStringLiteral("12D.bmp"));
        QCOMPARE(rows[0].value("Or_I").toString(), QStringLiteral("12I.bmp"));

        const QDate second(2026, 5, 6);
        EarPhotoRecord record;
        // The second save for client 12 has to replace both files and edit the record in place:
        // still one row, now with the second date. The optional last argument receives the record
        // that results.
        QVERIFY(m_store->save(12, filled(Qt::green), filled(Qt::yellow), second, &record));
        QCOMPARE(onDisk(clientImage("12D.bmp")), filled(Qt::green));
        QCOMPARE(onDisk(clientImage("12I.bmp")), filled(Qt::yellow));
        rows = photoRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Data").toDate(), second);
        QVERIFY(record.found);
        QCOMPARE(record.rightFile, QStringLiteral("12D.bmp"));
        QCOMPARE(record.leftFile, QStringLiteral("12I.bmp"));
    }

    void otherClientsKeepTheirRecords()
    {
        QVERIFY(m_store->save(3, filled(Qt::red), filled(Qt::red), QDate(2026, 1, 1)));
        QVERIFY(m_store->save(12, filled(Qt::blue), filled(Qt::blue), QDate(2026, 1, 2)));
        // Client 3 is saved again after client 12 was added, so the store must go back to the
        // right record: two rows, not three, and client 12 keeps its date and its blue photo.
        QVERIFY(m_store->save(3, filled(Qt::green), QImage(), QDate(2026, 1, 3)));
        const QList<QVariantMap> rows = photoRows();
        QCOMPARE(rows.size(), 2);
        EarPhotoRecord twelve;
        QVERIFY(m_store->find(12, &twelve));
        QVERIFY(twelve.found);
        QCOMPARE(twelve.date, QDate(2026, 1, 2));
        QCOMPARE(onDisk(clientImage("12D.bmp")), filled(Qt::blue));
    }

    // A side without a photo of the client is not written; the record keeps
    // the file it named before.
    void onlyTheSidesGivenAreStored()
    {
        QVERIFY(m_store->save(12, filled(Qt::red), QImage(), QDate(2026, 3, 4)));
        QVERIFY(QFileInfo::exists(clientImage("12D.bmp")));
        QVERIFY(!QFileInfo::exists(clientImage("12I.bmp")));
        QCOMPARE(photoRows().value(0).value("Or_I").toString(), QString());

        // Now only the left photo is given. The red right photo of the first save must survive,
        // and the single record ends up naming both files.
        QVERIFY(m_store->save(12, QImage(), filled(Qt::blue), QDate(2026, 3, 5)));
        QCOMPARE(onDisk(clientImage("12D.bmp")), filled(Qt::red));
        QCOMPARE(onDisk(clientImage("12I.bmp")), filled(Qt::blue));
        const QList<QVariantMap> rows = photoRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Or_D").toString(), QStringLiteral("12D.bmp"));
        QCOMPARE(rows[0].value("Or_I").toString(), QStringLiteral("12I.bmp"));
    }

    void nothingIsWrittenWithoutClientOrPhoto()
    {
        // Client 0 means no client: save reports success but writes nothing. A real client with
        // two null images is refused with a text instead. The checks on table and folder come last
        // so that they cover both calls.
        QVERIFY(m_store->save(0, filled(Qt::red), filled(Qt::red), QDate(2026, 3, 4)));
        const RecordResult empty = m_store->save(12, QImage(), QImage(), QDate(2026, 3, 4));
        QVERIFY(!empty);
        QCOMPARE(empty.error, EarPhotoStore::nothingToSaveText());
        QVERIFY(photoRows().isEmpty());
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("Img_cli"))).entryList(QDir::Files).isEmpty());
    }

    void findReadsTheRecord()
    {
        // The row is planted directly, without save, and no picture files exist; find works from
        // the table alone.
        const QVariantMap row{{"Codi", 7}, {"Data", QDate(2025, 9, 1)}, {"Or_D", "7D.bmp"}, {"Or_I", "7I.bmp"}};
        QVERIFY(testsupport::fillTable(data(), QLatin1String(TableName::Photos), {row}));
        EarPhotoRecord record;
        // A client without a record is no error: find succeeds and leaves found false. The same
        // record is then reused for client 7, so find must set every field it reports.
        QVERIFY(m_store->find(8, &record));
        QVERIFY(!record.found);
        QVERIFY(m_store->find(7, &record));
        QVERIFY(record.found);
        QCOMPARE(record.rightFile, QStringLiteral("7D.bmp"));
        QCOMPARE(record.leftFile, QStringLiteral("7I.bmp"));
        QCOMPARE(record.date, QDate(2025, 9, 1));
        QCOMPARE(m_store->photoPath(record.leftFile), clientImage("7I.bmp"));
    }

    void dateStamp_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("right, today") << int(EarSide::Right) << QDate(2026, 12, 17)
                                      << QStringLiteral("NIVO D 17/12/2026 09:05:03");
        QTest::newRow("left, today") << int(EarSide::Left) << QDate(2026, 12, 17)
                                     << QStringLiteral("NIVO I 17/12/2026 09:05:03");
        // The time is added only when the chosen date equals the date of now. An earlier day and,
        // in the next row, a later one both give the date alone, day first and padded with zeros.
        QTest::newRow("right, another day") << int(EarSide::Right) << QDate(2026, 2, 1)
                                            << QStringLiteral("NIVO D 01/02/2026");
        QTest::newRow("left, another day") << int(EarSide::Left) << QDate(2027, 1, 9)
                                           << QStringLiteral("NIVO I 09/01/2027");
    }

    void dateStamp()
    {
        QFETCH(int, side);
        QFETCH(QDate, chosen);
        QFETCH(QString, stamp);
        // A fixed moment keeps the expected text independent of the clock, and its single digits
        // show the padding, 09:05:03.
        const QDateTime now(QDate(2026, 12, 17), QTime(9, 5, 3));
        QCOMPARE(earPhotoStamp(EarSide(side), chosen, now), stamp);
    }

    void reportPath()
    {
        // The number is joined to the path without a separator: folder Informes and client 7 give
        // Informes7 beside it, not an entry inside it.
        QCOMPARE(earReportPath(m_dir->filePath(QStringLiteral("Informes")), QStringLiteral("7")),
                 QDir(m_dir->path()).filePath(QStringLiteral("Informes7")));
    }

    void reportHeading_data()
    {
        QTest::addColumn<QVariantMap>("centro");
        QTest::addColumn<QVariantMap>("client");
        QTest::addColumn<QStringList>("lines");
        const QString rule(200, u'-');
        const QStringList ears{"PABELLON AURICULAR DERECHO:", "", "PABELLON AURICULAR IZQUIERDO:", ""};

        // Lines are compared character by character, so spacing counts: Telf. follows the
        // practice's tax number directly, and three spaces part phone, fax, web and email.
        QTest::newRow("everything filled")
            << QVariantMap{{"NOMC", "Centro Nivo"}, {"DESC1", "Auriculoterapia"}, {"NOMP", "Ana Ruiz"},
                           {"CALLE", "Mayor 3"}, {"POB", "Lleida"}, {"CP", "25001"}, {"PROV", "Lleida"},
                           {"NIF", "B1234567"}, {"TELF", "973000000"}, {"FAX", "973000001"},
                           {"WEB", "www.nivo.es"}, {"EMAIL", "info@nivo.es"}}
            << QVariantMap{{"CODI", 7}, {"NOM", "Pere Vila"}, {"CARR", "Nou 5"}, {"POB", "Balaguer"},
                           {"CP", "25600"}, {"PRO", "Lleida"}, {"NIF", "4000000X"}, {"TELF", "600111222"},
                           {"FAX", "973111"}, {"EMAIL", "pere@mail.es"}, {"DATA", QDate(1970, 5, 4)},
                           {"SEX", "H"}, {"GRUPS", "A+"}}
            << QStringList{"Centro Nivo - Auriculoterapia - Ana Ruiz",
                           "c/. Mayor 3 - Lleida - 25001 - Lleida",
                           " - B1234567Telf. 973000000   Fax.973000001   www.nivo.es   email:  info@nivo.es",
                           rule,
                           "7 - Pere Vila - c/ - Nou 5 - Balaguer - 25600 - Lleida",
                           "Tel. 600111222 - Fax. 973111 - email: pere@mail.es",
                           "Nif: 4000000X - Fecha Nac.  04/05/1970 - Sexo: H - Grupo Sang.  A+",
                           rule} + ears;
        // Empty practice parts keep their separators; the contact line
        // stays though empty; the client's empty lines go.
        QTest::newRow("little filled")
            << QVariantMap{{"NOMC", "Centro Nivo"}}
            << QVariantMap{{"CODI", 12}, {"NOM", "Marta Puig"}, {"POB", "Tremp"}, {"SEX", "M"}}
            << QStringList{"Centro Nivo -  - ", "c/.  -  -  - ", "", rule, "12 - Marta Puig - Tremp",
                           " - Sexo: M", rule} + ears;
        // Without a fax its label goes, but the three spaces after the phone stay. The client's
        // lines carry no such remainder: "1 - N" ends at the name, and the line for tax number,
        // birth date and sex is dropped.
        QTest::newRow("tax number and phone only")
            << QVariantMap{{"NOMC", "C"}, {"DESC1", "D"}, {"NOMP", "P"}, {"NIF", "X1"}, {"TELF", "91"}}
            << QVariantMap{{"CODI", 1}, {"NOM", "N"}, {"TELF", "62"}}
            << QStringList{"C - D - P", "c/.  -  -  - ", " - X1Telf. 91   ", rule, "1 - N", "Tel. 62", rule}
                   + ears;
    }

    void reportHeading()
    {
        QFETCH(QVariantMap, centro);
        QFETCH(QVariantMap, client);
        QFETCH(QStringList, lines);
        QVERIFY(m_bases->practice()->open());
        QVERIFY(m_bases->practice()->edit());
        // Every practice field is written, the missing ones as empty text, so nothing the new
        // folder may already hold can show up in the heading.
        for (const char *field : {"NOMC", "DESC1", "NOMP", "CALLE", "POB", "CP", "PROV", "NIF", "TELF", "FAX",
                                  "WEB", "EMAIL"})
            QVERIFY(m_bases->practice()->setValue(field, centro.value(field, QString())));
        QVERIFY(m_bases->practice()->post());
        // Planted before the client table is opened, so that the table stands on this row when the
        // heading is made.
        QVERIFY(testsupport::fillTable(data(), QLatin1String(TableName::Clientes), {client}));
        platform::Table *clients = m_bases->clients();
        QVERIFY(clients->open());
        QCOMPARE(earReportHeading(*m_bases->practice(), *clients), lines);
    }
};

// No GUI application is started; QImage works without one. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestNivoPhotosData)
#include "tst_nivo_photos_data.moc"
