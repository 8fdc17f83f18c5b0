// Cautions a practitioner relies on, read from the shipped tree the build
// wrote: the tables through an independent dBase reader, the texts as shipped.
#include "tests/support/DbfRead.h"
#include "tests/support/TestSupport.h"
#include "platform/encoding/Cp1252.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Checks the wording and the links of the shipped data, one fact per row, so that a failure names
// the plant, point or phrase it concerns. Each slot ending in _data fills the rows, and Qt Test
// runs the slot of the same name once for each. The table tests go through records() and are
// skipped when the dBase reader is missing, while textsSay opens its files directly and still
// runs. All of them share one copied folder, which initTestCase checks first.
class TestShippedSafety : public QObject
{
    Q_OBJECT

private:
    // The shipped tree the build wrote, copied.
    testsupport::ProgramFolder m_dir{testsupport::ProgramFolder::Contents::Shipped};
    testsupport::DbfRead m_dbf;

    // Takes a path relative to the program folder. A result without "records" gives an empty
    // array, not an error, so a caller must also check that it found something, or its loop passes
    // over nothing.
    QJsonArray records(const QString &relative) const
    {
        return m_dbf.table(m_dir.filePath(relative)).value("records").toArray();
    }

private slots:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the other tests, so the reason is shown once.
        QVERIFY2(m_dir.isReady(), qPrintable(m_dir.whyNot()));
    }

    // Browsing an indication never offers a plant that must not be used at home.
    void dangerousPlantsServeNoIndication_data()
    {
        QTest::addColumn<QString>("plant");
        for (const char *plant : {"Mandrágora", "Digital", "Adelfa", "Cicuta", "Acónito", "Toloache", "Chicalote",
                                  "Belladona", "Beleño", "Ipecacuana"})
            QTest::newRow(plant) << QString::fromUtf8(plant);
    }

    void dangerousPlantsServeNoIndication()
    {
        QFETCH(QString, plant);
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        // Zero stands for not found. toInt() also gives 0 for a value that is not a number, so the
        // check after the loop catches a missing plant and an unreadable code alike.
        int code = 0;
        for (const QJsonValue &record : records("plantas/Dades/Plantes.DBF")) {
            // dBase pads character fields with blanks, hence the trimming. The rest must match
            // exactly, accents and capitals included.
            if (record.toObject().value("PL_CASTEL").toString().trimmed() == plant) {
                code = record.toObject().value("PL_CODIGO").toInt();
                QCOMPARE(record.toObject().value("PL_TOX").toInt(), 3);
            }
        }
        QVERIFY2(code > 0, qPrintable(plant));
        const QJsonArray links = records("plantas/Dades/Alter1.DBF");
        // With no links the loop below would pass without having compared anything.
        QVERIFY(!links.isEmpty());
        for (const QJsonValue &link : links)
            QVERIFY2(link.toObject().value("PL_CODIGO").toInt() != code,
                     qPrintable(link.toObject().value("PL_ACCION").toString()));
    }

    // A table record, found by its key field, says what it must.
    void recordsSayIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const QString points = QStringLiteral("Kolvar/Dades/Pbase.DBF");
        const QString pregnancy = QStringLiteral("No se punciona en el embarazo.");
        // Each point is a record of its own and must carry the full sentence: dV23 having it does
        // not cover iV23.
        for (const char *point : {"RM4", "RM6", "DM4", "dIG4", "iIG4", "dBP6", "iBP6", "dV67", "iV67", "dV23", "iV23"})
            QTest::newRow(point) << points << "NOMA" << point << "INDIC" << pregnancy;
        // The key is compared as text, so "061.0" needs its leading zero and its decimal; "61"
        // would find nothing.
        QTest::newRow("rectum on the helix above the supratragic notch")
            << "Dades/punts2.DBF" << "NUM" << "061.0" << "DES_ZONA"
            << QString::fromUtf8("Hélix, justo por encima de la escotadura supratrágica");
        // Serious conditions send the reader to a doctor.
        const QString medical = QStringLiteral("m\u00e9dic");
        // Each point has its own phrase because the wording differs: "oftalmólogo", for one, does
        // not contain the stem "médic" that the diseases below are searched for.
        const std::pair<const char *, const char *> serious[] = {
            {"092.C", "urgencias m\u00e9dicas"}, {"092.E", "se llama a urgencias"}, {"169.C", "seguimiento m\u00e9dico"},
            {"170.C", "atenci\u00f3n m\u00e9dica"}, {"177.C", "oftalm\u00f3logo"}};
        for (const auto &[point, phrase] : serious)
            QTest::newRow(point) << "Dades/punts2.DBF" << "NUM" << point << "FUNCION" << QString::fromUtf8(phrase);
        for (const char *disease : {"Hipertensión arterial", "Palpitaciones", "Alcoholismo"})
            QTest::newRow(disease) << "Dades/enferm2.DBF" << "ENF" << QString::fromUtf8(disease) << "DESC" << medical;
        // The elixir bears the name of a plant listed as dangerous above, so its text must keep
        // the two apart.
        QTest::newRow("oleander elixir")
            << "Tolcana/Dades/Tolcana.DBF" << "NOM" << "Adelfa" << "INDICACION"
            << QString::fromUtf8("no es la planta, que es muy venenosa, y nunca debe prepararse con ella");
    }

    void recordsSayIt()
    {
        QFETCH(QString, file);
        QFETCH(QString, keyField);
        QFETCH(QString, key);
        QFETCH(QString, field);
        QFETCH(QString, text);
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        int found = 0;
        for (const QJsonValue &record : records(file)) {
            if (record.toObject().value(keyField).toString().trimmed() != key)
                continue;
            // Counted so that the test fails both when no record has the key, as after a renaming,
            // and when two share it.
            ++found;
            const QString value = record.toObject().value(field).toString();
            // A missing field or one that is not text reads as an empty string, which fails here.
            // The search is case-sensitive.
            QVERIFY2(value.contains(text), qPrintable(value));
        }
        QCOMPARE(found, 1);
    }

    // The five flowers of the emergency mix each name the mix and all five,
    // in the texts of the flower's main record or of its further texts.
    void emergencyMixNamedOnItsFlowers_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("Cherry Plum") << 6;
        QTest::newRow("Clematis") << 9;
        QTest::newRow("Impatiens") << 18;
        QTest::newRow("Rock Rose") << 26;
        QTest::newRow("Star of Bethlehem") << 29;
    }

    void emergencyMixNamedOnItsFlowers()
    {
        QFETCH(int, code);
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        // Gathered from both tables before anything is checked, since a name may stand in either
        // one.
        QStringList texts;
        for (const char *table : {"bach/Dades/flors4.DBF", "bach/Dades/flors4a.DBF"}) {
            for (const QJsonValue &record : records(QString::fromLatin1(table))) {
                const QJsonObject fields = record.toObject();
                if (fields.value("CODI").toInt() != code)
                    continue;
                // Numbers and other values that are not text add just an empty string.
                for (const QJsonValue &value : fields)
                    texts << value.toString();
            }
        }
        // The space keeps the last word of one field from running into the first of the next. If
        // no record has the code, the first name below already fails.
        const QString all = texts.join(u' ');
        // The flower's own name is among these, so its texts must give that too. Case is ignored
        // because a name may open a sentence.
        for (const char *name : {"remedio de urgencia", "Leche de gallina", "Heliantemo", "Impaciencia",
                                 "Cerasífera", "Clemátide"})
            QVERIFY2(all.contains(QString::fromUtf8(name), Qt::CaseInsensitive), name);
    }

    // A shipped text says what it must.
    void textsSay_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // Accented letters are escaped in RTF, so its phrases have none.
        QTest::newRow("reactive terrain tired on waking") << "Kolvar/Odades/D1.RTF" << "que se levanta cansada, va ganando";
        QTest::newRow("hyposthenic terrain worse in the evening")
            << "Kolvar/Odades/D2.RTF" << "llega enseguida con el esfuerzo y empeora al caer la tarde";
        const QString dosage = QStringLiteral("bach/ayuda/BACH-07.htm");
        QTest::newRow("stock bottles hold brandy") << dosage << "los frascos de reserva contienen brandy";
        QTest::newRow("not so in pregnancy") << dosage << "No se toman as\u00ed durante el embarazo";
        QTest::newRow("nor for children") << dosage << "ni en ni\u00f1os";
        QTest::newRow("nor with alcohol dependence") << dosage << "ni en personas con dependencia del alcohol";
        for (const char *name : {"remedio de urgencia", "Leche de gallina", "Heliantemo", "Impaciencia",
                                 "Cerasífera", "Clemátide"})
            QTest::newRow(name) << dosage << QString::fromUtf8(name);
        QTest::newRow("nor with interacting medicines")
            << dosage << "ni junto con medicamentos que no se deben mezclar con alcohol";
    }

    void textsSay()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFile shipped(m_dir.filePath(file));
        QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(file));
        // The bytes are Windows-1252, where "í" is the single byte ED, so reading them as UTF-8
        // would lose the accented phrases. The search runs over the raw source: a tag or a line
        // break inside a phrase makes it fail.
        QVERIFY(platform::decodeCp1252(shipped.readAll()).contains(text));
    }
};

QTEST_MAIN(TestShippedSafety)
#include "tst_shippedsafety.moc"
