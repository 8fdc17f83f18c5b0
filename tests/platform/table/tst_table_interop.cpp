/*
 * Exchanges table files with two Python libraries, dbf and dbfread, in both directions. One test
 * writes a table here and compares what each library reports as JSON; the other has dbf create the
 * file, reads it with Table, edits a memo and lets the libraries read it again. Both directions
 * use the same three rows, the second one deleted, covering accents, a euro sign, a negative
 * number, empty dates and a long memo. The scripts run in a child interpreter chosen by
 * initTestCase, and without a suitable one the whole class is skipped.
 */
#include "tests/platform/table/TableFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using tablefixture::field;

namespace {

// Both independent libraries read the table; one line of JSON each.
const char *kReadScript = R"(
import sys, json, datetime, dbf, dbfread
def plain(v):
    if isinstance(v, (datetime.date,)):
        return v.isoformat()
    if isinstance(v, float) and v == int(v):
        return int(v)
    return v
path = sys.argv[1]
t = dbfread.DBF(path, load=True)
print(json.dumps({"live": [{k: plain(v) for k, v in r.items()} for r in t.records],
                  "deleted": [r["NOM"] for r in t.deleted]}))
d = dbf.Table(path)
d.open(dbf.READ_ONLY)
rows = []
for r in d:
    rows.append({"NOM": r.nom.rstrip(), "deleted": dbf.is_deleted(r), "NOTA": r.nota})
d.close()
print(json.dumps(rows))
)";

// The rows must stay equal to those of oursReadByThem and to m_memo, because theirsReadByUs
// compares against the same values. Record 1, counted from zero, is only marked as deleted and
// remains in the file.
const char *kWriteScript = R"(
import sys, datetime, dbf
t = dbf.Table(sys.argv[1], 'NOM C(20); CODI N(6,0); PESO N(7,2); DATA D; FLAG L; NOTA M',
              dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Peña Ñandú €', 7, 12.5, datetime.date(2020, 1, 2), True, 'x' * 1200 + ' acción'))
t.append(('Borrado', 1, 0, None, False, 'no'))
t.append(('Zoë', -3, 0.25, None, False, ''))
with t[1] as r:
    dbf.delete(r)
t.close()
)";

} // namespace

class TableInteropTest : public QObject
{
    Q_OBJECT

private:
    QString m_python;
    QTemporaryDir m_dir;

    // Runs the script with -c, so the argument reaches it as sys.argv[1], and returns its standard
    // output. A non-zero exit only logs the error text; the test itself fails later, when the
    // output or the file is not what it expects.
    QByteArray python(const char *script, const QString &argument)
    {
        QProcess process;
        // fromUtf8 keeps the accented letters in the script intact.
        process.start(m_python, {QStringLiteral("-c"), QString::fromUtf8(script), argument});
        process.waitForFinished(60000);
        if (process.exitCode() != 0)
            qWarning("%s", process.readAllStandardError().constData());
        return process.readAllStandardOutput();
    }

    // 1207 characters, the same text that kWriteScript builds; its length makes the memo span
    // several 512-byte blocks of a dBase III memo file.
    const QString m_memo = QString(1200, QLatin1Char('x')) + QStringLiteral(" acción");

private slots:
    void initTestCase()
    {
        // The system interpreter is tried first, then whichever python3 the PATH gives. The first
        // that can import both modules wins, since the read script needs them together.
        for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbf, dbfread")});
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
                m_python = candidate;
                return;
            }
        }
        // Skipping in initTestCase makes QTest skip all the tests of the class.
        QSKIP("python3 with the dbf and dbfread modules is not installed");
    }

    void oursReadByThem()
    {
        auto t = tablefixture::make(m_dir.path(), QStringLiteral("ours.dbf"),
                                    {field("NOM", 'C', 20), field("CODI", 'N', 6), field("PESO", 'N', 7, 2),
                                     field("DATA", 'D'), field("FLAG", 'L'), field("NOTA", 'M')},
                                    {{QStringLiteral("Peña Ñandú €"), 7, 12.5, QDate(2020, 1, 2), true, m_memo},
                                     {"Borrado", 1, 0, QVariant(), false, "no"},
                                     {QStringLiteral("Zoë"), -3, 0.25, QVariant(), false, QString()}});
        // One step from the first record lands on Borrado, the row to delete.
        t->next();
        QVERIFY(t->remove());
        t->close();

        // Each print ends in a newline, so two lines of JSON split into three parts, the last one
        // empty.
        const QList<QByteArray> lines = python(kReadScript, t->filePath()).split('\n');
        QVERIFY(lines.size() >= 2);
        const QJsonObject read = QJsonDocument::fromJson(lines[0]).object();
        const QJsonArray live = read[QStringLiteral("live")].toArray();
        // dbfread keeps deleted records in a list apart, so Zoë is live[1] although it is the
        // third record in the file.
        QCOMPARE(live.size(), 2);
        const QJsonObject first = live[0].toObject();
        QCOMPARE(first[QStringLiteral("NOM")].toString(), QStringLiteral("Peña Ñandú €"));
        QCOMPARE(first[QStringLiteral("CODI")].toInt(), 7);
        QCOMPARE(first[QStringLiteral("PESO")].toDouble(), 12.5);
        QCOMPARE(first[QStringLiteral("DATA")].toString(), QStringLiteral("2020-01-02"));
        QCOMPARE(first[QStringLiteral("FLAG")].toBool(), true);
        QCOMPARE(first[QStringLiteral("NOTA")].toString(), m_memo);
        const QJsonObject last = live[1].toObject();
        QCOMPARE(last[QStringLiteral("NOM")].toString(), QStringLiteral("Zoë"));
        QCOMPARE(last[QStringLiteral("CODI")].toInt(), -3);
        QCOMPARE(last[QStringLiteral("PESO")].toDouble(), 0.25);
        // An absent key would give an undefined value, not null, so this also proves that the
        // field was reported.
        QVERIFY(last[QStringLiteral("DATA")].isNull());
        QCOMPARE(read[QStringLiteral("deleted")].toArray(), QJsonArray{QStringLiteral("Borrado")});

        const QJsonArray other = QJsonDocument::fromJson(lines[1]).array();
        // dbf walks deleted records too: all three rows come back, with Borrado flagged at its
        // place in the file.
        QCOMPARE(other.size(), 3);
        QCOMPARE(other[0].toObject()[QStringLiteral("NOTA")].toString(), m_memo);
        QCOMPARE(other[1].toObject()[QStringLiteral("deleted")].toBool(), true);
        QCOMPARE(other[2].toObject()[QStringLiteral("NOM")].toString(), QStringLiteral("Zoë"));
    }

    void theirsReadByUs()
    {
        const QString path = m_dir.filePath(QStringLiteral("theirs.dbf"));
        python(kWriteScript, path);
        Table t;
        t.setTableName(path);
        QVERIFY2(t.open(), qPrintable(t.errorString()));
        // Three records were appended and one deleted; only the live ones count.
        QCOMPARE(t.recordCount(), 2);
        // The lower-case name finds the field NOM, as lookup ignores case.
        QCOMPARE(t.asString("nom"), QStringLiteral("Peña Ñandú €"));
        QCOMPARE(t.value("CODI"), QVariant(7));
        QCOMPARE(t.asDouble("PESO"), 12.5);
        QCOMPARE(t.asDate("DATA"), QDate(2020, 1, 2));
        QVERIFY(t.asBool("FLAG"));
        QCOMPARE(t.asString("NOTA"), m_memo);
        // Passes over the deleted Borrado straight to Zoë.
        t.next();
        QCOMPARE(t.asString("NOM"), QStringLiteral("Zoë"));
        QCOMPARE(t.asInteger("CODI"), -3);
        QVERIFY(!t.asDate("DATA").isValid());

        // Our changes to their file stay readable by them.
        QVERIFY(t.edit());
        // Zoë's memo was empty, so this gives text to a record that had none.
        QVERIFY(t.setValue("NOTA", QStringLiteral("cambiada ñ")));
        QVERIFY(t.post());
        t.close();
        const QList<QByteArray> lines = python(kReadScript, path).split('\n');
        const QJsonArray live = QJsonDocument::fromJson(lines[0]).object()[QStringLiteral("live")].toArray();
        QCOMPARE(live.size(), 2);
        // Still the second live row, now read by dbfread with the new memo, its ñ included.
        QCOMPARE(live[1].toObject()[QStringLiteral("NOTA")].toString(), QStringLiteral("cambiada ñ"));
    }
};

// A main without a GUI application is enough here. The moc file is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TableInteropTest)
#include "tst_table_interop.moc"
