/*
 * Checks the table layouts, reading order and labels, then the data module that owns the tables
 * and the batch moves between them. The layout and label tests work on plain lists and need no
 * database. Tests that touch files build a folder tree in a temporary directory and connect a
 * fresh TBases to it, which must happen before a table is opened or a move is run. The fullest
 * path follows a reading from the template into the reading in progress and on into the history.
 */
#include "tests/kolvar/KolvarFixture.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/RecordResult.h"
#include "kolvar/TBases.h"

#include "platform/table/DataSource.h"
#include "platform/table/Database.h"
#include "platform/table/Table.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;

namespace {

// Keeps the declared order, which lets the layout tests check positions as well as presence.
QStringList names(const platform::FieldList &fields)
{
    QStringList list;
    for (const platform::FieldDef &field : fields)
        list << field.name;
    return list;
}

// Fills the template with 24 rows in reading order, as the shipped one has.
bool fillTemplate(platform::Table &table)
{
    // Values differ from row to row so that a shifted row or column shows up: row 12 gets label
    // BP13, Xue 13 and VM 92, the figures the history check looks for later.
    for (int row = 0; row < ReadingPointCount; ++row) {
        const ReadingPoint point = readingPointOrder()[row];
        const QString label = meridianCode(point.meridian) + QString::number(row + 1);
        // The chain stops at the first call that fails, so post runs only when the row was
        // appended and every value was accepted. The caller has to test the returned bool, since
        // nothing in here reports the failure.
        if (!table.append() || !table.setValue("NomA", label)
            || !table.setValue("Nom_XI", QStringLiteral("Xue %1").arg(row + 1))
            || !table.setValue("NomP", label) || !table.setValue("Mod", int(ReadingKind::Ryodoraku))
            || !table.setValue("VM", 80 + row) || !table.post())
            return false;
    }
    return true;
}

} // namespace

class TestKolvarTables : public QObject
{
    Q_OBJECT
private slots:
    void clientRecordHasSixtyFieldsInOrder()
    {
        QStringList fields = names(clientesFields());
        QCOMPARE(fields.size(), 60);
        QCOMPARE(fields.first(), QStringLiteral("CODI"));
        // Positions count from zero, so DATA is the eleventh field. An absent name would give -1
        // and fail as well.
        QCOMPARE(fields.indexOf("DATA"), 10);
        QCOMPARE(fields.indexOf("GRUPS"), 15);
        QCOMPARE(fields.indexOf("M_REA"), 31);
        QCOMPARE(fields.indexOf("A_AGU"), 49);
        QCOMPARE(fields.last(), QStringLiteral("CIRUGIA"));
        // removeDuplicates changes the list and returns how many entries it dropped, so it comes
        // after the position checks and the list can't be const.
        QCOMPARE(fields.removeDuplicates(), 0);
    }

    void centroStartsWithPrintedFields()
    {
        const QStringList fields = names(centroFields());
        QCOMPARE(fields.mid(0, 4), QStringList({"NOMC", "DESC1", "DESC2", "NOMP"}));
        // The setting name doubles as the failure message, which tells which one is missing from
        // the list.
        for (const char *setting : {"Indicador", "TiempoL", "xVal", "Port", "TiempoL1", "Margen",
                                    "Cero", "pie_pie", "mano_mano"})
            QVERIFY2(fields.contains(QLatin1String(setting)), setting);
    }

    void loadedReadingIsReadingRowWithoutChineseName()
    {
        QStringList reading = names(readingRowFields());
        // A missing Nom_XI also fails here, because -1 can't equal the position of NomA plus one.
        // That matters because removeOne below does nothing when the name isn't found.
        QCOMPARE(reading.indexOf("Nom_XI"), reading.indexOf("NomA") + 1);
        reading.removeOne("Nom_XI");
        QCOMPARE(names(loadedReadingFields()), reading);
        QCOMPARE(reading,
                 QStringList({"Cod_cli", "lect", "lloc", "yin", "Data", "Time", "NomA", "NomP", "Val1",
                              "TTime", "Val2", "Mod", "VM", "peu_peu", "ma_ma"}));
    }

    // Rows are numbered from 1 as in the template labels. The samples sit at the edges of the
    // blocks: 1 to 6 left and 7 to 12 right for the first group, then the same pattern from 13 to
    // 24.
    void readingPointOrder_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("side");
        QTest::newRow("1") << 1 << "P" << "(izq)";
        QTest::newRow("6") << 6 << "IG" << "(izq)";
        QTest::newRow("7") << 7 << "P" << "(der)";
        QTest::newRow("12") << 12 << "IG" << "(der)";
        QTest::newRow("13") << 13 << "BP" << "(izq)";
        QTest::newRow("16") << 16 << "V" << "(izq)";
        QTest::newRow("19") << 19 << "BP" << "(der)";
        QTest::newRow("24") << 24 << "E" << "(der)";
    }
    void readingPointOrder()
    {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QString, side);
        // The namespace is required: inside the class the plain name finds this test slot, which
        // hides the function. Row 1 maps to index 0.
        const ReadingPoint point = kolvar::readingPointOrder()[row - 1];
        QCOMPARE(meridianCode(point.meridian), code);
        QCOMPARE(sideWord(point.side), side);
    }

    void meridianNamesAndKinds()
    {
        QCOMPARE(meridianName(Meridian::MC), QStringLiteral("MAESTRO CORAZON"));
        QCOMPARE(meridianName(Meridian::R), QStringLiteral("RIÑON"));
        QCOMPARE(meridianName(Meridian::BP), QStringLiteral("BAZO/PANCREAS"));
        QCOMPARE(readingKindLabel(75), QStringLiteral("Puntos Ryodoraku"));
        QCOMPARE(readingKindLabel(20), QStringLiteral("Puntos libres"));
        QCOMPARE(readingKindLabel(99), QStringLiteral("40 Puntos lista personal"));
        // A number that matches no kind gives an empty label rather than an error.
        QCOMPARE(readingKindLabel(0), QString());
    }

    void dataModuleComponents_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("index");
        QTest::newRow("Table1") << "Table1" << "CLIENTES" << "NOM";
        QTest::newRow("Table2") << "Table2" << "Tpunt" << "";
        QTest::newRow("Table3") << "Table3" << "Tclient" << "CODI";
        QTest::newRow("Table4") << "Table4" << "ttt" << "";
        QTest::newRow("Table5") << "Table5" << "Pbase" << "NOMP";
        QTest::newRow("Table6") << "Table6" << "Centro" << "";
        QTest::newRow("Table7") << "Table7" << "Tpunt3.DBF" << "";
        QTest::newRow("Table8") << "Table8" << "Tpunt1" << "";
        QTest::newRow("Table9") << "Table9" << "Tpunt2" << "";
        QTest::newRow("Table10") << "Table10" << "Tpunt4.DBF" << "";
        QTest::newRow("Table15") << "Table15" << "TKIR.DBF" << "";
    }
    // Runs once for each data row with a new TBases, so no row depends on another. The lookup goes
    // by object name, which makes the component names part of what must stay stable.
    void dataModuleComponents()
    {
        QFETCH(QString, component);
        QFETCH(QString, tableName);
        QFETCH(QString, index);
        TBases bases;
        auto *table = bases.findChild<platform::Table *>(component);
        QVERIFY(table);
        QCOMPARE(table->tableName(), tableName);
        QCOMPARE(table->databaseName(), QStringLiteral("QZV3"));
        QCOMPARE(table->indexName(), index);
        // Constructing the module must not open tables, since no database is connected yet.
        QVERIFY(!table->isActive());
    }

    void dataSourcesBindTheirTables()
    {
        TBases bases;
        QCOMPARE(bases.clientsSource()->table(), bases.clients());
        QCOMPARE(bases.pointReferenceSource()->table(), bases.pointReference());
        QCOMPARE(bases.practiceSource()->table(), bases.practice());
        QCOMPARE(bases.loaded2Source()->table(), bases.loaded2());
        QCOMPARE(bases.loaded1Source()->table(), bases.loaded1());
        // The destination of the first move is the source of the second, so both have to share the
        // same table object for a reading to reach the history.
        QCOMPARE(bases.templateCopy().source(), bases.readingTemplate());
        QCOMPARE(bases.templateCopy().destination(), bases.readingInProgress());
        QCOMPARE(bases.readingSave().source(), bases.readingInProgress());
        QCOMPARE(bases.readingSave().destination(), bases.history());
    }

    void connectNeedsTheDataFolder()
    {
        // Declared before the module so that it is destroyed after it, and the folder outlives the
        // tables that use it. The same order is kept in the other tests that use files.
        QTemporaryDir dir;
        TBases bases;
        // The temporary directory is still empty, so the connection has to fail with a message
        // naming the folder. The same object then connects once the tree exists, so a failed
        // attempt must not spoil a later one.
        QVERIFY(!bases.connectDatabase(dir.filePath("Kolvar/Dades/")));
        QVERIFY(bases.errorString().contains("Dades"));
        QVERIFY(kolvartest::createTree(dir.path()));
        QVERIFY(bases.connectDatabase(kolvartest::dataFolder(dir.path())));
        QVERIFY(bases.Database1()->isConnected());
        // The tables find their files through the alias, names without regard to case.
        QVERIFY2(bases.practice()->open(), qPrintable(bases.practice()->errorString()));
        QCOMPARE(bases.practice()->asString("NOMC"), QStringLiteral("Centro de prueba"));
        bases.disconnectDatabase();
        QVERIFY(!bases.Database1()->isConnected());
    }

    // The template copy and the save of a reading match columns by
    // position, so Nom_XI must arrive in Nom_XI, and every column after it
    // in its own column.
    void batchMovesCopyAReadingByPosition()
    {
        QTemporaryDir dir;
        QVERIFY(kolvartest::createTree(dir.path()));
        TBases bases;
        QVERIFY(bases.connectDatabase(kolvartest::dataFolder(dir.path())));
        bases.readingTemplate()->setTableName(TableName::Template);
        QVERIFY(bases.readingTemplate()->open());
        QVERIFY(fillTemplate(*bases.readingTemplate()));
        // The copy starts with the template closed, so the move can't rely on its caller to have
        // it open.
        bases.readingTemplate()->close();

        QVERIFY(bases.readingInProgress()->open());
        for (int pass = 0; pass < 2; ++pass) {
            // Emptying before each copy keeps the count at 24 on the second pass, as when a new
            // reading starts over an earlier one.
            QVERIFY(bases.readingInProgress()->emptyTable());
            const RecordResult copied = bases.templateCopy().execute();
            QVERIFY2(copied, qPrintable(copied.error));
            QCOMPARE(bases.readingInProgress()->recordCount(), ReadingPointCount);
        }
        // Saving twice shows that the history grows: the second save must add its 24 rows after
        // the first and leave those in place, 48 in total.
        for (int save = 0; save < 2; ++save)
        {
            const RecordResult saved = bases.readingSave().execute();
            QVERIFY2(saved, qPrintable(saved.error));
        }
        platform::Table *history = bases.history();
        QCOMPARE(history->recordCount(), 2 * ReadingPointCount);
        // Both indexes must be selectable after the saves. The index is then cleared, because the
        // row picked below is counted in the order of saving.
        QVERIFY(history->setIndexName("Lect1"));
        QVERIFY(history->setIndexName("Codi"));
        QVERIFY(history->setIndexName(QString()));
        // Row 36 from zero is the thirteenth row of the second save, since the first save fills 0
        // to 23. It carries template row 12, hence BP13 and VM 80 + 12 = 92.
        QVERIFY(history->setRow(ReadingPointCount + 12));
        QCOMPARE(history->asString("NomA"), QStringLiteral("BP13"));
        QCOMPARE(history->asString("Nom_XI"), QStringLiteral("Xue 13"));
        QCOMPARE(history->asString("NomP"), QStringLiteral("BP13"));
        QCOMPARE(history->asInteger("Mod"), 75);
        QCOMPARE(history->asInteger("VM"), 92);
    }

    // The loaded layout lacks Nom_XI, so matching by position would put every value after NomA one
    // column off. The move has to report an error instead and leave the target without rows.
    void batchMoveRefusesALoadedReadingTable()
    {
        QTemporaryDir dir;
        QVERIFY(kolvartest::createTree(dir.path()));
        TBases bases;
        QVERIFY(bases.connectDatabase(kolvartest::dataFolder(dir.path())));
        BatchMove move(bases.readingInProgress(), bases.loaded2());
        const RecordResult moved = move.execute();
        QVERIFY(!moved);
        QVERIFY(moved.error.contains("columnas"));
        QCOMPARE(bases.loaded2()->recordCount(), 0);
    }
};

// Runs the slots without a GUI application, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKolvarTables)
#include "tst_kolvar_tables.moc"
