/*
 * Checks a dBase table engine by round trips through real files in a temporary folder. A typical
 * case builds a small table with tablefixture::make(), acts on it, and then reads it back through
 * a second Table or looks at the raw bytes. Some cases run the other way: they close the table,
 * patch header or record bytes at known offsets, and check what opening and reading make of the
 * result. init() renews the folder before each test function and each data row, so file names can
 * be reused freely. The last case forks a writer process and kills it, which is why the POSIX
 * headers are needed.
 */
#include "tests/platform/table/TableFixture.h"

#include "platform/table/Database.h"
#include "platform/table/Table.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using tablefixture::column;
using tablefixture::field;

// Private slots are run by Qt Test as test functions. A slot ending in _data fills the rows for
// the slot of the same name, which then runs once per row and takes its values with QFETCH.
class TableTest : public QObject
{
    Q_OBJECT

private:
    // Needs init() to have run, since it goes through m_dir. The name is joined as given, so its
    // case has to match the file on disk, unlike the names passed to a Table.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Opens the table through a fresh Table object, so that what is checked comes from the file
    // and not from the state of the object that wrote it. A failure ends the whole run through
    // qFatal, because QVERIFY can only leave a function that returns void.
    std::unique_ptr<Table> reopen(const QString &name)
    {
        auto t = std::make_unique<Table>();
        t->setDatabaseName(m_dir->path());
        t->setTableName(name);
        if (!t->open())
            qFatal("%s", qPrintable(t->errorString()));
        return t;
    }
    // Returns the whole file. A file that can't be opened gives an empty array, which then shows
    // up as a failed comparison in the caller.
    static QByteArray readFile(const QString &file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // WriteOnly truncates, so the file ends up holding exactly these bytes. They are flushed when
    // f goes out of scope, before the caller opens the table again.
    static void writeFile(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // Readings with several rows per key, record order mixed.
    std::unique_ptr<Table> readings()
    {
        return tablefixture::make(m_dir->path(), QStringLiteral("readings.dbf"),
                                  {field("LECT", 'N', 6), field("NOMA", 'C', 10), field("VAL", 'N', 5, 1)},
                                  {{3, "c1", 1.5}, {1, "a1", 2.0}, {2, "b1", 3.0}, {1, "a2", 4.0},
                                   {3, "c2", 5.0}, {1, "a3", 6.0}, {2, "b2", 7.5}});
    }

    // Owns the folder. Replacing the object removes the previous folder with its files, so a test
    // must not keep a path from one data row to the next.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // Called by Qt Test before each test function, and again before each data row of it.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void typesRoundTrip()
    {
        // Longer than two 512-byte memo blocks, so reading it back has to go across block borders.
        // The ñ at the end shows that the code page conversion reaches the last character.
        const QString memo = QString(1500, QLatin1Char('x')) + QStringLiteral(" fin ñ");
        {
            // The inner scope destroys the writing table before the file is opened again. The
            // second row leaves its number and date fields without a value, to check how blanks
            // are read back.
            auto t = tablefixture::make(m_dir->path(), QStringLiteral("tipos.dbf"),
                                        {field("NOM", 'C', 20), field("CODI", 'N', 6), field("PESO", 'N', 7, 2),
                                         field("ALT", 'F', 10, 3), field("DATA", 'D'), field("EGESTAR", 'L'),
                                         field("NOT", 'M')},
                                        {{QStringLiteral("José Núñez"), 42, 71.256, 1.5, QDate(1970, 2, 28), true, memo},
                                         {QString(), QVariant(), QVariant(), QVariant(), QVariant(), false, QString()}});
        }
        // Neither the case nor the missing extension matches the tipos.dbf on disk, so opening it
        // also checks how names are resolved.
        auto t = reopen(QStringLiteral("TIPOS"));
        QCOMPARE(t->recordCount(), 2);
        QCOMPARE(t->value("nom").toString(), QStringLiteral("José Núñez"));
        QCOMPARE(t->value("CODI"), QVariant(42));
        // The field has two decimals, so 71.256 was rounded when stored and comes back as 71.26.
        QCOMPARE(t->asDouble("peso"), 71.26);
        QCOMPARE(t->asString("PESO"), QStringLiteral("71.26"));
        QCOMPARE(t->asDouble("ALT"), 1.5);
        QCOMPARE(t->asDate("DATA"), QDate(1970, 2, 28));
        QCOMPARE(t->asString("DATA"), QStringLiteral("28/02/1970"));
        QVERIFY(t->asBool("EGESTAR"));
        QCOMPARE(t->value("NOT").toString(), memo);
        t->next();
        // A blank text or number is null, and asInteger() turns the null number into 0. The
        // logical field is different: false was stored, so it reads as a real false and not as a
        // missing value.
        QVERIFY(t->isNull("NOM"));
        QVERIFY(t->isNull("CODI"));
        QCOMPARE(t->asInteger("CODI"), 0);
        QVERIFY(!t->value("DATA").isValid());
        QCOMPARE(t->value("EGESTAR"), QVariant(false));
        QCOMPARE(t->value("NOT").toString(), QString());

        // Windows-1252 bytes in the file, blanks padding the text field.
        const QByteArray bytes = readFile(path(QStringLiteral("tipos.dbf")));
        // The literal is split after \xF1 because a hex escape takes in all the hex digits that
        // follow, and the e of "ez" is one. The text has ten characters, so blanks fill the rest
        // of the twenty-byte field.
        QVERIFY(bytes.contains(QByteArray("Jos\xE9 N\xFA\xF1""ez      ")));
        // Byte 29 of the header names the code page, here 0x57 for Windows ANSI. Byte 0 is the
        // file type, and 0x83 marks a table that has a memo file.
        QCOMPARE(quint8(bytes[29]), quint8(0x57));
        QCOMPARE(quint8(bytes[0]), quint8(0x83));
    }

    // Whole-number fields as other writers leave them: blanks on either
    // side, NUL padding, signs, leading zeros, more digits than an int holds.
    void storedWholeNumbersRead_data()
    {
        QTest::addColumn<QByteArray>("stored"); // the field's ten bytes
        // The typed value and the integer are listed apart because they can differ: a blank has no
        // value but counts as 0, and a number past the int range is still a value.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("integer");
        QTest::newRow("right-aligned") << QByteArray("      1234") << QVariant(1234) << 1234;
        QTest::newRow("left-aligned") << QByteArray("1234      ") << QVariant(1234) << 1234;
        // The length has to be given. Built from the pointer alone, the array would end at the
        // first NUL and be two bytes long, and the patch would then land on the wrong bytes.
        QTest::newRow("NUL padded") << QByteArray("42\0\0\0\0\0\0\0\0", 10) << QVariant(42) << 42;
        QTest::newRow("negative") << QByteArray("       -17") << QVariant(-17) << -17;
        QTest::newRow("plus sign") << QByteArray("        +5") << QVariant(5) << 5;
        QTest::newRow("leading zeros") << QByteArray("0000000007") << QVariant(7) << 7;
        QTest::newRow("nine digits") << QByteArray(" 999999999") << QVariant(999999999) << 999999999;
        // This is the largest 32-bit int. It has ten digits like the next row, so the digit count
        // alone can't decide whether a number fits.
        QTest::newRow("ten digits") << QByteArray("2147483647") << QVariant(2147483647) << 2147483647;
        // Too big for an int, so the value comes back as a double and keeps the number, while
        // asInteger() gives 0 rather than a wrapped result.
        QTest::newRow("past an int") << QByteArray("9999999999") << QVariant(9999999999.0) << 0;
        // The field is declared without decimals, so reading stops at the point: 12.50 gives 12,
        // neither rounded to 13 nor refused.
        QTest::newRow("decimals written anyway") << QByteArray("     12.50") << QVariant(12) << 12;
        QTest::newRow("blank") << QByteArray("          ") << QVariant() << 0;
        // A sign without digits reads as the number 0, whereas a blank field has no value at all.
        QTest::newRow("minus alone") << QByteArray("         -") << QVariant(0) << 0;
        QTest::newRow("blank inside") << QByteArray("    12 34 ") << QVariant(12) << 12;
    }

    void storedWholeNumbersRead()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QVariant, value);
        QFETCH(int, integer);
        // The returned table is a temporary and is destroyed at the end of this statement, so the
        // file is closed before its bytes are read and patched.
        tablefixture::make(m_dir->path(), QStringLiteral("n.dbf"), {field("ENTERO", 'N', 10)}, {{1}});
        QByteArray bytes = readFile(path(QStringLiteral("n.dbf")));
        // The one record is a deletion flag and ten bytes, followed by one end mark byte. Counting
        // back 1 + 10 from the end gives the start of the field whatever the header length. The
        // stored text has to be exactly ten bytes, or it would overwrite the flag or leave part of
        // the old value.
        bytes.replace(bytes.size() - 1 - stored.size(), stored.size(), stored); // the last record, before the end mark
        writeFile(path(QStringLiteral("n.dbf")), bytes);
        auto t = reopen(QStringLiteral("n.dbf"));
        QCOMPARE(t->value(0), value);
        QCOMPARE(t->asInteger(0), integer);
    }

    // Text fields as stored: padding of blanks and NULs is dropped, blanks
    // inside or before the text are kept.
    void storedTextsRead_data()
    {
        // As with the numbers, each entry has to fill the field exactly, because the patch is
        // placed by its own size.
        QTest::addColumn<QByteArray>("stored"); // the field's twenty bytes
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << QByteArray("abc                 ") << QStringLiteral("abc");
        QTest::newRow("whole field") << QByteArray("abcdefghijklmnopqrst") << QStringLiteral("abcdefghijklmnopqrst");
        QTest::newRow("long blank inside") << QByteArray("a          b        ") << QStringLiteral("a          b");
        // Padding may mix blanks and NULs in either order, so trimming has to drop both kinds
        // together. Stripping the NULs first and the blanks second would do for this row but not
        // for the next.
        QTest::newRow("NULs after blanks") << QByteArray("abc         \0\0\0\0\0\0\0\0", 20) << QStringLiteral("abc");
        QTest::newRow("blanks after NULs") << QByteArray("abc\0\0\0\0             ", 20) << QStringLiteral("abc");
        QTest::newRow("leading blanks") << QByteArray("   x                ") << QStringLiteral("   x");
        QTest::newRow("blank") << QByteArray("                    ") << QString();
    }

    void storedTextsRead()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        tablefixture::make(m_dir->path(), QStringLiteral("c.dbf"), {field("TEXTO", 'C', 20)}, {{QStringLiteral("x")}});
        QByteArray bytes = readFile(path(QStringLiteral("c.dbf")));
        bytes.replace(bytes.size() - 1 - stored.size(), stored.size(), stored); // the last record, before the end mark
        writeFile(path(QStringLiteral("c.dbf")), bytes);
        auto t = reopen(QStringLiteral("c.dbf"));
        // Even a blank text field gives a value of type string, unlike a blank number or date,
        // which gives an invalid value. Callers can rely on the type without a check for null.
        QCOMPARE(t->value(0).typeId(), QMetaType::QString);
        QCOMPARE(t->value(0).toString(), text);
        QCOMPARE(t->asString(0), text);
    }

    void valuesThatDoNotFit_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QVariant>("value");
        // Seven digits for a field of six.
        QTest::newRow("number too wide") << "CODI" << QVariant(1234567);
        QTest::newRow("not a number") << "CODI" << QVariant(QStringLiteral("doce"));
        // The form is right but February has no day 31, so matching the pattern isn't enough to
        // accept it.
        QTest::newRow("not a date") << "DATA" << QVariant(QStringLiteral("31/02/2020"));
        QTest::newRow("unknown field") << "NADA" << QVariant(1);
    }

    void valuesThatDoNotFit()
    {
        QFETCH(QString, fieldName);
        QFETCH(QVariant, value);
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("t.dbf"), {field("CODI", 'N', 6), field("DATA", 'D')});
        // In browse state any value would be refused. That is why the same call is repeated after
        // append(), where only the value or the field name can be the cause.
        QVERIFY(!t->setValue(fieldName, value)); // not in edit mode
        QVERIFY(t->append());
        QVERIFY(!t->setValue(fieldName, value));
        QVERIFY(!t->errorString().isEmpty());
    }

    // Numbers out of range are refused with a message and never reach the
    // file; those that fit are stored as dBase writes them.
    void numbersOutOfRange_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QVariant>("value");
        // Doubles as the expected result of setValue(): an empty text means refusal, and anything
        // else is the exact text read back.
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("1e300 in N(20)") << "ENTERO" << QVariant(1e300) << QString();
        // Written out, 1e19 has twenty digits and would fill the field exactly, but it lies beyond
        // a signed 64-bit integer, whose limit is about 9.22e18. It has to be refused before a
        // conversion to such a type could overflow.
        QTest::newRow("1e19 in N(20)") << "ENTERO" << QVariant(1e19) << QString();
        QTest::newRow("-1e19 in N(20)") << "ENTERO" << QVariant(-1e19) << QString();
        QTest::newRow("NaN") << "ENTERO" << QVariant(qQNaN()) << QString();
        QTest::newRow("infinity") << "DECIMAL" << QVariant(qInf()) << QString();
        QTest::newRow("minus infinity") << "ENTERO" << QVariant(-qInf()) << QString();
        // Text input goes through the same limits as numbers, because text such as nan or 1e300
        // may parse as a double.
        QTest::newRow("text nan") << "ENTERO" << QVariant(QStringLiteral("nan")) << QString();
        QTest::newRow("text 1e300 in N(20,4)") << "DECIMAL" << QVariant(QStringLiteral("1e300")) << QString();
        // 1e16 has seventeen digits, and the point with four decimals makes 22 characters, two
        // more than the field holds. The same number would fit the field without decimals.
        QTest::newRow("whole part too wide for the decimals") << "DECIMAL" << QVariant(1e16) << QString();
        QTest::newRow("15 digits") << "ENTERO" << QVariant(123456789012345.0) << "123456789012345";
        // -2.5 lies halfway between -3 and -2, and the even neighbour wins. Rounding halves away
        // from zero would store -3.
        QTest::newRow("half rounds to even") << "ENTERO" << QVariant(-2.5) << "-2";
        QTest::newRow("decimals rounded") << "DECIMAL" << QVariant(-1234.56789) << "-1234.5679";
    }

    void numbersOutOfRange()
    {
        QFETCH(QString, fieldName);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("n.dbf"),
                                    {field("ENTERO", 'N', 20), field("DECIMAL", 'N', 20, 4)});
        QVERIFY(t->append());
        QCOMPARE(t->setValue(fieldName, value), !stored.isEmpty());
        if (stored.isEmpty())
            QVERIFY2(t->errorString().contains(fieldName), qPrintable(t->errorString()));
        // A refused value leaves the new record in insert state with the field still blank, so it
        // can be posted, and the blank reads back as the empty text expected.
        QVERIFY(t->post());
        // The right-hand side runs first, so the second Table opens the file while the first one
        // still has it open. The first is closed only when the pointer is assigned.
        t = reopen(QStringLiteral("n.dbf"));
        QCOMPARE(t->asString(fieldName), stored);
    }

    // Texts are stored whole or refused with a message naming the field:
    // nothing is cut or replaced by '?'. The record keeps what it held.
    void textsThatDoNotFit_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal"); // part of the message; empty: stored as given
        QTest::newRow("fits exactly") << "NOM" << "abcdefghij" << QString();
        QTest::newRow("empty") << "NOM" << "" << QString();
        // Thirteen characters, but only blanks lie past the tenth. Blanks at the end would be lost
        // in the padding anyway, so this isn't counted as too long.
        QTest::newRow("blanks past the width") << "NOM" << "abcdefghij   " << QString();
        QTest::newRow("code page letters") << "NOM" << QString::fromUtf8("Año € ñ") << QString();
        // The message gives both the width and the length of the text, and the test compares it
        // word for word.
        QTest::newRow("too long") << "NOM" << "abcdefghijk" << QStringLiteral("El campo NOM admite como máximo 10 caracteres; el texto tiene 11");
        QTest::newRow("Greek letter") << "NOM" << QString::fromUtf8("Hierba αβ")
                                      << QString::fromUtf8("El carácter \"α\" no se puede guardar en el campo NOM");
        // This character takes two UTF-16 units in a QString. The message has to quote the pair as
        // one character, since half of it would not be readable.
        QTest::newRow("outside the plane") << "NOM" << QString::fromUtf8("a\U0001F33F")
                                           << QString::fromUtf8("El carácter \"\U0001F33F\" no se puede guardar en el campo NOM");
        // A memo has no width limit, so only the character check can refuse one.
        QTest::newRow("long memo") << "NOTA" << QString(5000, u'x') << QString();
        QTest::newRow("memo character") << "NOTA" << QString::fromUtf8("bien ✓")
                                        << QString::fromUtf8("El carácter \"✓\" no se puede guardar en el campo NOTA");
    }

    void textsThatDoNotFit()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("t.dbf"), {field("NOM", 'C', 10), field("NOTA", 'M')},
                                    {{QStringLiteral("previo"), QStringLiteral("nota previa")}});
        QVERIFY(t->edit());
        QCOMPARE(t->setValue(fieldName, value), refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(t->errorString(), refusal);
        // The edit survives the refusal, and posting it must write back the values the record had
        // before.
        QVERIFY(t->post());
        t = reopen(QStringLiteral("t.dbf"));
        const QString previous = fieldName == u"NOM" ? QStringLiteral("previo") : QStringLiteral("nota previa");
        // The stored text comes back without its trailing blanks, so the given value is trimmed
        // before comparing. After a refusal, the text from the fixture row has to be there
        // instead.
        QCOMPARE(t->asString(fieldName), refusal.isEmpty() ? value.trimmed() : previous);
    }

    // A memo pointer is digits only; anything else leaves the field without
    // a value and says why, as a pointer past the end does.
    void badMemoPointers_data()
    {
        // Each pointer is ten bytes, the width of a memo field. A shorter one would shift the
        // bytes after it when it replaces the old pointer.
        QTest::addColumn<QByteArray>("pointer");
        QTest::addColumn<QString>("message"); // empty: a valid pointer
        QTest::newRow("nan") << QByteArray("       nan") << "no tiene un puntero de memo válido";
        QTest::newRow("negative") << QByteArray("        -5") << "no tiene un puntero de memo válido";
        QTest::newRow("exponent") << QByteArray("       1e3") << "no tiene un puntero de memo válido";
        QTest::newRow("digits then text") << QByteArray("     1abc ") << "no tiene un puntero de memo válido";
        // Digits only, but more than 4294967295, the largest block number 32 bits can hold. It is
        // refused as malformed, while 999999 in the next row is well formed and only points
        // outside the file.
        QTest::newRow("past 32 bits") << QByteArray("9999999999") << "no tiene un puntero de memo válido";
        QTest::newRow("past the end") << QByteArray("    999999") << "fuera del fichero";
        QTest::newRow("blank") << QByteArray("          ") << "";
        // Leading zeros and a trailing blank are allowed. Block 0 holds the memo file's header, so
        // the first memo starts at block 1.
        QTest::newRow("first block") << QByteArray("000000001 ") << "";
    }

    void badMemoPointers()
    {
        QFETCH(QByteArray, pointer);
        QFETCH(QString, message);
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("mp.dbf"), {field("M", 'M')}, {{"hola"}});
        t->close();
        QByteArray bytes = readFile(path(QStringLiteral("mp.dbf")));
        // Bytes 8 and 9 of the header hold its length, low byte first, and the first record starts
        // there. The 1 skips the deletion flag, so the ten bytes replaced are the pointer.
        bytes.replace(qFromLittleEndian<quint16>(bytes.constData() + 8) + 1, 10, pointer);
        writeFile(path(QStringLiteral("mp.dbf")), bytes);
        // Opening does not fail on a bad pointer. The error appears only when the field is read,
        // so the rest of the table stays usable.
        QVERIFY(t->open());
        if (message.isEmpty()) {
            // A blank pointer counts as an empty memo, which is still a valid value. Only a bad
            // pointer makes the value invalid.
            QVERIFY(t->value("M").isValid());
            return;
        }
        QVERIFY(!t->value("M").isValid());
        QVERIFY2(t->errorString().contains(message), qPrintable(t->errorString()));
        QVERIFY(t->asString("M").isEmpty());
    }

    void namesResolvedWithoutCase()
    {
        tablefixture::make(m_dir->path(), QStringLiteral("Clientes.dbf"), {field("NOM", 'C', 10)}, {{"Ana"}});
        // The first part names a connected Database where other tests give a folder path. The
        // table asks for it in lower case, so this lookup ignores case too.
        Database db(QStringLiteral("QZV3"));
        db.setFolder(m_dir->path());
        QVERIFY(db.connect());
        Table t;
        t.setDatabaseName(QStringLiteral("qzv3"));
        t.setTableName(QStringLiteral("CLIENTES"));
        QVERIFY2(t.open(), qPrintable(t.errorString()));
        // The path shows the name as it is on disk, not as it was asked for.
        QCOMPARE(QFileInfo(t.filePath()).fileName(), QStringLiteral("Clientes.dbf"));
        QCOMPARE(t.asString("nOm"), QStringLiteral("Ana"));
        QCOMPARE(t.fieldIndex("nom"), 0);
        QCOMPARE(db.tableNames(), QStringList{QStringLiteral("Clientes.dbf")});

        Table missing;
        missing.setDatabaseName(m_dir->path());
        missing.setTableName(QStringLiteral("NOEXISTE"));
        QVERIFY(!missing.open());
        // The extension was added by the table, so the message shows the file name it really
        // looked for.
        QVERIFY(missing.errorString().contains(QStringLiteral("NOEXISTE.DBF")));
    }

    void navigation()
    {
        auto t = readings();
        QVERIFY(t->bof());
        QVERIFY(!t->eof());
        QCOMPARE(t->recNo(), 1);
        // Stepping back from the first record stays there and keeps bof() set.
        t->prior();
        QVERIFY(t->bof());
        QCOMPARE(t->recNo(), 1);
        QCOMPARE(t->moveBy(3), 3);
        QCOMPARE(t->recNo(), 4);
        // Only three records follow record 4, so the move stops at record 7 and returns the
        // distance covered, not the one asked for.
        QCOMPARE(t->moveBy(10), 3);
        QVERIFY(t->eof());
        QCOMPARE(t->recNo(), 6 + 1);
        t->next();
        QVERIFY(t->eof());
        // From record 7 there are six steps back to record 1. The sign of the result gives the
        // direction.
        QCOMPARE(t->moveBy(-100), -6);
        QVERIFY(t->bof());
        t->last();
        // last() sets eof() although the current record is still readable, so a loop that tests
        // eof() after last() would not run even once.
        QVERIFY(t->eof());
        QCOMPARE(t->asString("NOMA"), QStringLiteral("b2"));
        QCOMPARE(t->recordCount(), 7);

        auto empty = tablefixture::make(m_dir->path(), QStringLiteral("e.dbf"), {field("A", 'C', 2)});
        // With no rows both ends are reached at once, the record number is 0 and moves cover no
        // distance.
        QVERIFY(empty->bof() && empty->eof() && empty->isEmpty());
        QCOMPARE(empty->recNo(), 0);
        QCOMPARE(empty->moveBy(1), 0);
    }

    void editingAndAutoPost()
    {
        auto t = readings();
        QSignalSpy state(t.get(), &Table::stateChanged);
        QVERIFY(t->edit());
        QCOMPARE(t->state(), Table::State::Edit);
        QVERIFY(t->setValue("NOMA", "cambiado"));
        // While editing, reads show the pending value, not the one in the file.
        QCOMPARE(t->asString("NOMA"), QStringLiteral("cambiado"));
        t->cancel();
        QCOMPARE(t->asString("NOMA"), QStringLiteral("c1"));

        QVERIFY(t->edit());
        QVERIFY(t->setValue("NOMA", "movido"));
        t->next(); // posts
        QCOMPARE(t->state(), Table::State::Browse);
        // Entering and leaving an edit each change the state, and two edits have come and gone by
        // now. The count is a lower bound, so extra signals do not fail the test.
        QVERIFY(state.count() >= 3);
        QVERIFY(t->insert());
        QVERIFY(t->setValue("LECT", 9));
        QVERIFY(t->setValue("NOMA", "nuevo"));
        // An inserted record has no number until it is posted. It then gets 8, because it is
        // written after the seven existing records even though insert() was called further up.
        QCOMPARE(t->recNo(), 0);
        QVERIFY(t->post());
        QCOMPARE(t->recNo(), 8);
        t->close(); // drops what is not posted
        auto again = reopen(QStringLiteral("readings"));
        QCOMPARE(again->asString("NOMA"), QStringLiteral("movido"));
        QCOMPARE(again->recordCount(), 8);
        again->last();
        QCOMPARE(again->asInteger("LECT"), 9);
    }

    void editOnEmptyTableAppends()
    {
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("d.dbf"), {field("A", 'C', 4)});
        QVERIFY(t->edit());
        // With no record to edit, edit() starts a new one instead of failing, so callers need not
        // test for an empty table first.
        QCOMPARE(t->state(), Table::State::Insert);
        QVERIFY(t->setValue("A", "x"));
        QVERIFY(t->post());
        QCOMPARE(t->recordCount(), 1);
    }

    void deletedRecordsAreHidden()
    {
        auto t = readings();
        t->moveBy(1); // a1
        QVERIFY(t->remove());
        QCOMPARE(t->asString("NOMA"), QStringLiteral("b1")); // the next one
        QCOMPARE(t->recordCount(), 6);
        t->last();
        QVERIFY(t->remove());
        // The last row has no next one, so the position falls back to the row before it.
        QCOMPARE(t->asString("NOMA"), QStringLiteral("a3"));
        QCOMPARE(column(*t, "NOMA"), (QVariantList{"c1", "b1", "a2", "c2", "a3"}));
        // A field name serves as an index without a call to addIndex(). The two deleted rows stay
        // out of this view as well.
        QVERIFY(t->setIndexName(QStringLiteral("LECT")));
        QCOMPARE(column(*t, "NOMA"), (QVariantList{"a2", "a3", "b1", "c1", "c2"}));
        t->close();
        const QByteArray bytes = readFile(path(QStringLiteral("readings.dbf")));
        // Bytes 4 to 7 of the header count the records, deleted ones included. remove() only marks
        // a record, and pack() is what takes it out.
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), 7u); // still in the file
        auto again = reopen(QStringLiteral("readings.dbf"));
        QCOMPARE(again->recordCount(), 5);
        // Records are addressed by their number in the file. Number 2 is deleted and can't be
        // reached, and number 3 has kept its number despite the gap.
        QVERIFY(!again->goToRecord(2));
        QVERIFY(again->goToRecord(3));
        QCOMPARE(again->asString("NOMA"), QStringLiteral("b1"));
    }

    void indexChangeKeepsCurrentRecord()
    {
        auto t = readings();
        QVERIFY(t->setIndexName(QStringLiteral("NOMA")));
        QVERIFY(t->findKey(QStringLiteral("b2")));
        const int record = t->recNo();
        QVERIFY(t->setIndexName(QStringLiteral("LECT")));
        QCOMPARE(t->recNo(), record);
        QCOMPARE(t->asString("NOMA"), QStringLiteral("b2"));
        // In key order b2 is the fifth of seven rows. It was found again by record, and the end
        // flags have to follow its place in the new order.
        QVERIFY(!t->bof() && !t->eof());
        // An empty name returns to record order, where the same record is the last of seven.
        QVERIFY(t->setIndexName(QString()));
        QCOMPARE(t->asString("NOMA"), QStringLiteral("b2"));
    }

    void equalKeysKeepRecordOrder()
    {
        auto t = readings();
        QVERIFY(t->setIndexName(QStringLiteral("lect")));
        // Equal keys follow their record numbers: key 1 gives records 2, 4 and 6, which are a1, a2
        // and a3.
        QCOMPARE(column(*t, "NOMA"), (QVariantList{"a1", "a2", "a3", "b1", "b2", "c1", "c2"}));
        // A changed key takes its place among equal keys by record number.
        QVERIFY(t->findKey(3));
        QVERIFY(t->edit());
        QVERIFY(t->setValue("LECT", 1));
        QVERIFY(t->post());
        // findKey(3) stops at the first of the equal keys, record 1. With key 1 it goes before
        // records 2, 4 and 6, so its row becomes 0, and the current position follows it there.
        QCOMPARE(t->row(), 0);
        QCOMPARE(column(*t, "NOMA"), (QVariantList{"c1", "a1", "a2", "a3", "b1", "b2", "c2"}));
    }

    void expressionIndexes_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariantList>("order");
        // Text keys compare by character code, so capitals come before small letters: Bea goes
        // before ana.
        QTest::newRow("concatenation") << "NOM+CIUDAD" << QVariantList{"Ana", "Bea", "ana", "bea", "luis"};
        // Upper case makes ana and Ana equal, and the number decides. STR pads on the left, so 5
        // becomes "  5" and sorts before " 10".
        QTest::newRow("upper") << "UPPER(NOM)+STR(N,3)" << QVariantList{"ana", "Ana", "bea", "Bea", "luis"};
        // The position counts from 1, so Cadiz gives "adi", Zamora "amo", Vigo "igo", Lugo "ugo"
        // and Avila "vil".
        QTest::newRow("substr") << "SUBSTR(CIUDAD,2,3)" << QVariantList{"ana", "Bea", "luis", "bea", "Ana"};
        QTest::newRow("left") << "LEFT(CIUDAD,1)+NOM" << QVariantList{"Ana", "ana", "bea", "luis", "Bea"};
        QTest::newRow("str") << "STR(N,5,1)" << QVariantList{"bea", "ana", "Ana", "Bea", "luis"};
        QTest::newRow("dtos") << "DTOS(F)+NOM" << QVariantList{"Bea", "luis", "Ana", "bea", "ana"};
        // Only luis has no small a, so it alone gets -1 and comes first. The others share key 1
        // and stay in record order.
        QTest::newRow("iif at") << "IIF(AT(\"a\",NOM)>0,1,-1)" << QVariantList{"luis", "Bea", "Ana", "bea", "ana"};
        QTest::newRow("numeric minus") << "-N" << QVariantList{"luis", "Bea", "Ana", "ana", "bea"};
    }

    void expressionIndexes()
    {
        QFETCH(QString, expression);
        QFETCH(QVariantList, order);
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("x.dbf"),
                                    {field("NOM", 'C', 8), field("CIUDAD", 'C', 10), field("N", 'N', 4), field("F", 'D')},
                                    {{"Bea", "Zamora", 20, QDate(2001, 1, 1)},
                                     {"luis", "Vigo", 30, QDate(2001, 1, 1)},
                                     {"Ana", "Avila", 10, QDate(2003, 5, 1)},
                                     {"bea", "Lugo", 1, QDate(2003, 5, 1)},
                                     {"ana", "Cadiz", 5, QDate(2004, 1, 1)}});
        QVERIFY2(t->addIndex(QStringLiteral("TAG"), expression), qPrintable(t->errorString()));
        QVERIFY2(t->setIndexName(QStringLiteral("tag")), qPrintable(t->errorString()));
        QCOMPARE(column(*t, "NOM"), order);
    }

    void badExpressionsAreRefused_data()
    {
        // The first row names a field that isn't there, the next a function the parser doesn't
        // know, and the last has a bracket left over after a complete expression. The two branches
        // of an IIF must have the same type, as must the two sides of +.
        QTest::addColumn<QString>("expression");
        QTest::newRow("unknown field") << "NADA";
        QTest::newRow("unknown function") << "SOUNDEX(NOM)";
        QTest::newRow("mixed types") << "NOM+N";
        QTest::newRow("open text") << "\"abc";
        QTest::newRow("iif branches") << "IIF(N>1,NOM,2)";
        QTest::newRow("trailing") << "NOM)";
    }

    void badExpressionsAreRefused()
    {
        QFETCH(QString, expression);
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("x.dbf"), {field("NOM", 'C', 8), field("N", 'N', 4)});
        QVERIFY(!t->addIndex(QStringLiteral("TAG"), expression));
        QVERIFY(t->errorString().contains(QStringLiteral("Expresión")));
        // A refused expression leaves no entry behind, so the tag is still free for another
        // attempt.
        QVERIFY(!t->hasIndex(QStringLiteral("TAG")));
    }

    void searches()
    {
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("s.dbf"),
                                    {field("NOM", 'C', 12), field("CODI", 'N', 4), field("DATA", 'D')},
                                    {{"Pérez", 7, QDate(2020, 1, 3)}, {"Alba", 3, QDate(2019, 6, 1)},
                                     {"Mora", 12, QDate(2021, 2, 2)}, {"Moral", 5, QDate(2018, 1, 1)}});
        // A search needs an index. Without one it fails rather than reading through the records.
        QVERIFY(!t->findKey("Mora")); // no index yet
        QVERIFY(t->setIndexName(QStringLiteral("NOM")));
        QVERIFY(t->findKey(QStringLiteral("Mora")));
        QCOMPARE(t->asInteger("CODI"), 12);
        // findKey() needs the whole key, so the beginning of Mora is not a match.
        QVERIFY(!t->findKey(QStringLiteral("Mor")));
        QCOMPARE(t->asInteger("CODI"), 12); // a failed search does not move
        // findNearest() goes to the first key not below the text. "Mor" comes before Mora, and
        // "Morb" comes after Moral, so the next one is Pérez.
        QVERIFY(t->findNearest(QStringLiteral("Mor")));
        QCOMPARE(t->asString("NOM"), QStringLiteral("Mora"));
        QVERIFY(t->findNearest(QStringLiteral("Morb")));
        QCOMPARE(t->asString("NOM"), QStringLiteral("Pérez"));
        QVERIFY(t->findNearest(QStringLiteral("Zz")));
        QCOMPARE(t->asString("NOM"), QStringLiteral("Pérez")); // past the end: the last row
        QVERIFY(t->findKey(QStringLiteral("Pérez")));

        QVERIFY(t->setIndexFieldName(QStringLiteral("codi")));
        QVERIFY(t->findKey(5));
        QCOMPARE(t->asString("NOM"), QStringLiteral("Moral"));
        // The codes in order are 3, 5, 7 and 12, so the first one not below 6 is 7.
        QVERIFY(t->findNearest(6));
        QCOMPARE(t->asInteger("CODI"), 7);

        QVERIFY(t->setIndexName(QStringLiteral("DATA")));
        QVERIFY(t->findKey(QDate(2019, 6, 1)));
        QCOMPARE(t->asString("NOM"), QStringLiteral("Alba"));
    }

    void ranges()
    {
        auto t = readings();
        QVERIFY(t->setIndexName(QStringLiteral("LECT")));
        // Both bounds belong to the range, so equal bounds select all the rows with that key. The
        // row count, the ends and the searches then refer to the range alone.
        QVERIFY(t->setRange(2, 2));
        QCOMPARE(t->recordCount(), 2);
        QCOMPARE(column(*t, "NOMA"), (QVariantList{"b1", "b2"}));
        QVERIFY(t->setRange(1, 2));
        QCOMPARE(t->recordCount(), 5);
        QVERIFY(!t->findKey(3)); // outside the range
        // A range without rows is still set successfully. The result tells whether the range was
        // accepted, not whether it holds anything.
        QVERIFY(t->setRange(4, 9));
        QVERIFY(t->isEmpty());
        QVERIFY(t->eof() && t->bof());
        QVERIFY(t->setRange(3, 3));
        t->cancelRange();
        QCOMPARE(t->recordCount(), 7);
        QVERIFY(t->setRange(3, 3));
        QVERIFY(t->setIndexName(QStringLiteral("NOMA"))); // a new index drops the range
        QVERIFY(!t->hasRange());
        QCOMPARE(t->recordCount(), 7);
        QVERIFY(t->setRange(QStringLiteral("a1"), QStringLiteral("a3")));
        QCOMPARE(t->recordCount(), 3);
    }

    // A key record built from the search text, as the description filter does.
    void rangeOnExpressionKey()
    {
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("sint.dbf"),
                                    {field("DESCRIPCIO", 'C', 40), field("ELEMENTO", 'C', 20)},
                                    {{"Dolor de cabeza", "Belladona"}, {"Fiebre alta", "Aconitum"},
                                     {"Cabeza pesada", "Gelsemium"}, {"dolor de muelas", "Chamomilla"}});
        const QString text = QStringLiteral("ol");
        t->close();
        // AT gives the position of the text, or 0 if it isn't there, so rows containing "ol" get
        // key 1 and the others -1. The index is defined and chosen while the table is closed, and
        // takes effect on opening.
        QVERIFY(t->addIndex(QStringLiteral("DESCP"), QStringLiteral("iif(at(\"%1\",DESCRIPCIO)>0,1,-1)").arg(text)));
        QVERIFY(t->setIndexName(QStringLiteral("DESCP")));
        QVERIFY(t->open());
        // keyFor() works out the index expression on a record made of the given values. The text
        // is found in itself, so the key is 1, the same as for every matching row.
        const QVariant key = t->keyFor({{QStringLiteral("DESCRIPCIO"), text}});
        QCOMPARE(key.toDouble(), 1.0);
        QVERIFY(t->setRange(key, key));
        QCOMPARE(column(*t, "ELEMENTO"), (QVariantList{"Belladona", "Chamomilla"}));
        t->cancelRange();
        // Without the range the rows with key -1 come first, and record order holds within each
        // group.
        QCOMPARE(column(*t, "ELEMENTO"), (QVariantList{"Aconitum", "Gelsemium", "Belladona", "Chamomilla"}));
        QCOMPARE(t->indexNames(), QStringList{QStringLiteral("DESCP")});
        QVERIFY(t->deleteIndex(QStringLiteral("descp")));
        // Deleting the index in use also deselects it, so the table isn't left ordered by a tag
        // that no longer exists.
        QVERIFY(t->indexName().isEmpty());
    }

    void masterDetail_data()
    {
        QTest::addColumn<char>("keyType");
        QTest::newRow("integer key") << 'N';
        QTest::newRow("text key") << 'C';
    }

    void masterDetail()
    {
        QFETCH(char, keyType);
        const int width = keyType == 'N' ? 5 : 6;
        // The same three keys as numbers or as texts such as K1, so one body covers both field
        // types.
        auto key = [&](int k) { return keyType == 'N' ? QVariant(k) : QVariant(QStringLiteral("K%1").arg(k)); };
        auto master = tablefixture::make(m_dir->path(), QStringLiteral("plantes.dbf"),
                                         {field("PL_CODIGO", keyType, width), field("NOM", 'C', 10)},
                                         {{key(2), "Salvia"}, {key(1), "Tila"}, {key(3), "Ruda"}});
        auto detail = tablefixture::make(m_dir->path(), QStringLiteral("alter3.dbf"),
                                         {field("PL_CODIGO", keyType, width), field("PL_PRECA", 'C', 10)},
                                         {{key(1), "t1"}, {key(2), "s1"}, {key(1), "t2"}});
        // The filter applies at once: the master stands on its first row, with key 2, and only s1
        // matches. The detail needs no setIndexName() call beforehand.
        QVERIFY2(detail->setMasterLink(master.get(), QStringLiteral("pl_codigo"), QStringLiteral("PL_CODIGO")),
                 qPrintable(detail->errorString()));
        QCOMPARE(column(*detail, "PL_PRECA"), (QVariantList{"s1"}));
        QSignalSpy rows(detail.get(), &Table::rowsChanged);
        master->next();
        QVERIFY(rows.count() > 0);
        QCOMPARE(detail->recordCount(), 2);
        QCOMPARE(column(*detail, "PL_PRECA"), (QVariantList{"t1", "t2"}));
        master->next();
        QVERIFY(detail->isEmpty());
        // A new detail row takes the master's key.
        QVERIFY(detail->edit());
        QVERIFY(detail->setValue("PL_PRECA", "r1"));
        QVERIFY(detail->post());
        QCOMPARE(detail->value("PL_CODIGO"), key(3));
        QCOMPARE(detail->recordCount(), 1);
        // Moving the master while its signals are off still moves the detail.
        master->disableControls();
        master->first();
        QCOMPARE(detail->asString("PL_PRECA"), QStringLiteral("s1"));
        master->enableControls();
        detail->clearMasterLink();
        // The three rows from the start and the one added through the link.
        QCOMPARE(detail->recordCount(), 4);
    }

    void batchMoveByPosition()
    {
        auto source = tablefixture::make(m_dir->path(), QStringLiteral("tpunt.dbf"),
                                         {field("COD_CLI", 'N', 6), field("NOMA", 'C', 8), field("DATA", 'D'),
                                          field("NOTA", 'M')},
                                         {{5, "P", QDate(2024, 1, 2), "nota larga"}, {5, "MC", QDate(2024, 1, 2), QString()}});
        // Other names and a wider text column: positions and types decide.
        auto dest = tablefixture::make(m_dir->path(), QStringLiteral("tclient.dbf"),
                                       {field("CODI_CLI", 'F', 10, 0), field("NOMBRE", 'C', 12), field("DIA", 'D'),
                                        field("OBS", 'M')},
                                       {{1, "viejo", QDate(2020, 1, 1), QString()}});
        QVERIFY2(dest->appendFrom(*source), qPrintable(dest->errorString()));
        QCOMPARE(dest->recordCount(), 3);
        QCOMPARE(column(*dest, "NOMBRE"), (QVariantList{"viejo", "P", "MC"}));
        dest->last();
        dest->prior();
        QCOMPARE(dest->asInteger("CODI_CLI"), 5);
        QCOMPARE(dest->asDate("DIA"), QDate(2024, 1, 2));
        // The text itself has to arrive. A copied block pointer would refer to the destination's
        // own memo file, where it means something else.
        QCOMPARE(dest->asString("OBS"), QStringLiteral("nota larga"));
    }

    void batchMoveRefusesOtherLayouts_data()
    {
        QTest::addColumn<platform::FieldList>("destFields");
        QTest::newRow("columns swapped") << FieldList{field("NOMA", 'C', 8), field("COD_CLI", 'N', 6)};
        QTest::newRow("column missing") << FieldList{field("COD_CLI", 'N', 6)};
        // A destination with an extra column is refused too, even though the columns before it
        // match.
        QTest::newRow("column more") << FieldList{field("COD_CLI", 'N', 6), field("NOMA", 'C', 8), field("X", 'L')};
        QTest::newRow("date for text") << FieldList{field("COD_CLI", 'N', 6), field("NOMA", 'D')};
    }

    void batchMoveRefusesOtherLayouts()
    {
        QFETCH(platform::FieldList, destFields);
        auto source = tablefixture::make(m_dir->path(), QStringLiteral("a.dbf"),
                                         {field("COD_CLI", 'N', 6), field("NOMA", 'C', 8)}, {{1, "P"}, {2, "C"}});
        auto dest = tablefixture::make(m_dir->path(), QStringLiteral("b.dbf"), destFields);
        const QByteArray before = readFile(path(QStringLiteral("b.dbf")));
        QVERIFY(!dest->appendFrom(*source));
        QVERIFY(dest->errorString().contains(QStringLiteral("No se pueden copiar")));
        // The comparison covers the header as well as the records, so the layouts must be checked
        // before the first write.
        QCOMPARE(readFile(path(QStringLiteral("b.dbf"))), before);
        QCOMPARE(dest->recordCount(), 0);
    }

    void packAndEmpty()
    {
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("p.dbf"), {field("N", 'N', 3), field("M", 'M')},
                                    {{1, "uno"}, {2, "dos"}, {3, QString(3000, QLatin1Char('t'))}, {4, "cuatro"}});
        QVERIFY(t->setIndexName(QStringLiteral("N")));
        QVERIFY(t->findKey(2));
        // Removes records 2 and 4, one in the middle and one at the end. The long memo in record 3
        // has to survive while its record moves.
        QVERIFY(t->remove());
        QVERIFY(t->findKey(4));
        QVERIFY(t->remove());
        const qint64 before = QFileInfo(path(QStringLiteral("p.dbf"))).size();
        QVERIFY2(t->pack(), qPrintable(t->errorString()));
        QVERIFY(QFileInfo(path(QStringLiteral("p.dbf"))).size() < before);
        QCOMPARE(t->indexName(), QStringLiteral("N"));
        QCOMPARE(column(*t, "N"), (QVariantList{1, 3}));
        // column() leaves the table on its last row, N = 3. That was record 3 and is now record 2,
        // so record numbers kept from before a pack are no longer valid.
        QCOMPARE(t->recNo(), 2);
        QCOMPARE(t->asString("M").size(), 3000);
        t->close();
        {
            auto again = reopen(QStringLiteral("p.dbf"));
            QCOMPARE(again->recordCount(), 2);
            QCOMPARE(qFromLittleEndian<quint32>(readFile(path(QStringLiteral("p.dbf"))).constData() + 4), 2u);
            QVERIFY(again->emptyTable());
            QVERIFY(again->isEmpty());
        }
        // 512 bytes is the header block alone, so emptying the table drops the memos as well as
        // the rows.
        QCOMPARE(QFileInfo(path(QStringLiteral("p.dbt"))).size(), 512);
        // A closed table can be emptied too; the file stays.
        auto again = reopen(QStringLiteral("p.dbf"));
        QVERIFY(again->append());
        QVERIFY(again->setValue("N", 8));
        QVERIFY(again->post());
        again->close();
        QVERIFY(again->emptyTable());
        QVERIFY(QFileInfo::exists(path(QStringLiteral("p.dbf"))));
        QVERIFY(again->open());
        QCOMPARE(again->recordCount(), 0);
    }

    void exclusiveOpen()
    {
        auto shared = tablefixture::make(m_dir->path(), QStringLiteral("x.dbf"), {field("A", 'C', 2)}, {{"a"}});
        Table exclusive;
        exclusive.setDatabaseName(m_dir->path());
        exclusive.setTableName(QStringLiteral("x"));
        exclusive.setExclusive(true);
        // Both tables live in one process, so the lock has to hold between two objects of the same
        // program and not only between programs.
        QVERIFY(!exclusive.open());
        QVERIFY(exclusive.errorString().contains(QStringLiteral("en uso")));
        shared->close();
        QVERIFY(exclusive.open());
        // An exclusive table keeps out later opens, including those that only ask to share it.
        QVERIFY(!shared->open());
        Table second;
        second.setDatabaseName(m_dir->path());
        second.setTableName(QStringLiteral("x"));
        QVERIFY(!second.open());
        QVERIFY(!second.isActive());
    }

    void otherCodePages_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        // The same letter has a different byte in each page: Á is 0xB5 in page 850 and 0xC1 in
        // Windows ANSI. With no page marked, byte 0x80 reads as the euro sign, which is its
        // meaning in Windows-1252.
        QTest::newRow("437") << 0x01 << QByteArray("Ni\xA4o \x82") << QStringLiteral("Niño é");
        QTest::newRow("850") << 0x02 << QByteArray("\xB5rbol") << QStringLiteral("Árbol");
        QTest::newRow("ANSI") << 0x57 << QByteArray("\xC1rbol") << QStringLiteral("Árbol");
        QTest::newRow("none") << 0x00 << QByteArray("\x80") << QStringLiteral("€");
    }

    void otherCodePages()
    {
        QFETCH(int, driver);
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("cp.dbf"), {field("T", 'C', 10)}, {{"x"}});
        t->close();
        QByteArray bytes = readFile(path(QStringLiteral("cp.dbf")));
        bytes[29] = char(driver);
        const int header = qFromLittleEndian<quint16>(bytes.constData() + 8);
        // The text is shorter than the field and covers the x and some of the blanks after it. The
        // rest stays as padding, and the file keeps its length.
        bytes.replace(header + 1, stored.size(), stored);
        writeFile(path(QStringLiteral("cp.dbf")), bytes);
        QVERIFY(t->open());
        QCOMPARE(t->asString("T"), text);
        // Written back in the same page.
        QVERIFY(t->edit());
        QVERIFY(t->setValue("T", text + QStringLiteral("!")));
        QVERIFY(t->post());
        // The table is still open, so the posted bytes have to be in the file by now. Looking for
        // the original bytes followed by "!" shows that the text was not turned into another page.
        QVERIFY(readFile(path(QStringLiteral("cp.dbf"))).contains(stored + "!"));
    }

    void productionIndexFlag()
    {
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("m.dbf"), {field("A", 'C', 2)}, {{"a"}});
        t->close();
        QByteArray bytes = readFile(path(QStringLiteral("m.dbf")));
        // Byte 28 of the header says that an .mdx index file belongs to the table.
        bytes[28] = 1;
        writeFile(path(QStringLiteral("m.dbf")), bytes);
        // The index file holds no usable data, so opening has to work without reading it.
        writeFile(path(QStringLiteral("M.MDX")), QByteArray(2048, '\x7F'));
        QVERIFY(t->open());
        QCOMPARE(t->asString("A"), QStringLiteral("a"));
        QCOMPARE(readFile(path(QStringLiteral("m.dbf")))[28], char(1)); // reading leaves it
        QVERIFY(t->edit());
        QVERIFY(t->setValue("A", "b"));
        QVERIFY(t->post());
        // The first write clears the flag, so the header no longer announces an index that may not
        // match the rows.
        QCOMPARE(readFile(path(QStringLiteral("m.dbf")))[28], char(0));
    }

    void badFiles_data()
    {
        // The table has a 32-byte header, two 32-byte field descriptors and a terminator, 97 bytes
        // in all. Its three records take 1 + 20 + 8 = 29 bytes each. The offsets below depend on
        // this layout.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        // -1 leaves the length as it is.
        QTest::addColumn<int>("truncateTo");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << 0 << QByteArray() << 0 << "corto";
        QTest::newRow("unknown version") << 0 << QByteArray("\x42") << -1 << "tipo desconocido";
        // Cutting at 100 bytes leaves the whole header and three bytes of the first record, so the
        // header is sound and only the records are missing.
        QTest::newRow("truncated records") << 0 << QByteArray() << 100 << "truncado";
        // Sets the count to 2147483647. Multiplied by the record length this goes past 32 bits, so
        // the size check has to be done in a wider type.
        QTest::newRow("record count") << 4 << QByteArray("\xFF\xFF\xFF\x7F") << -1 << "truncado";
        QTest::newRow("header length") << 8 << QByteArray("\xFF\xFF") << -1 << "cabecera";
        QTest::newRow("record length") << 10 << QByteArray("\x01\x00", 2) << -1 << "registro";
        // Byte 96 is the terminator after the second descriptor. With an X there, it looks like
        // the start of another field.
        QTest::newRow("no terminator") << 96 << QByteArray("X") << -1 << "campo";
        // Skips the header and the first descriptor and lands on the length byte of the second,
        // the date. A date takes eight bytes, and this says nine.
        QTest::newRow("date width") << 32 + 16 + 32 << QByteArray("\x09") << -1 << "tamaño";
    }

    void badFiles()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(int, truncateTo);
        QFETCH(QString, message);
        tablefixture::make(m_dir->path(), QStringLiteral("bad.dbf"), {field("A", 'C', 20), field("D", 'D')},
                           {{"uno", QDate(2000, 1, 1)}, {"dos", QDate(2000, 1, 1)}, {"tres", QDate(2000, 1, 1)}});
        QByteArray bytes = readFile(path(QStringLiteral("bad.dbf")));
        bytes.replace(offset, patch.size(), patch);
        if (truncateTo >= 0)
            bytes.truncate(truncateTo);
        writeFile(path(QStringLiteral("bad.dbf")), bytes);
        Table t;
        // A full path works as the table name without a database name.
        t.setTableName(path(QStringLiteral("bad.dbf")));
        QVERIFY(!t.open());
        QVERIFY2(t.errorString().contains(message), qPrintable(t.errorString()));
        QVERIFY(!t.isActive());
    }

    void memoPointerPastTheEnd()
    {
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("mm.dbf"), {field("M", 'M')}, {{"hola"}});
        t->close();
        QByteArray bytes = readFile(path(QStringLiteral("mm.dbf")));
        const int header = qFromLittleEndian<quint16>(bytes.constData() + 8);
        bytes.replace(header + 1, 10, "    999999");
        writeFile(path(QStringLiteral("mm.dbf")), bytes);
        QVERIFY(t->open());
        QVERIFY(!t->value("M").isValid());
        QVERIFY(t->errorString().contains(QStringLiteral("fuera del fichero")));

        // The file is removed while the table is still open. The next open has to fail, because
        // the header still says that the table has memos.
        QFile::remove(path(QStringLiteral("mm.dbt")));
        t->close();
        QVERIFY(!t->open());
        QVERIFY(t->errorString().contains(QStringLiteral("memos")));
    }

    // Memos held in memory read as from the file, and a memo written while
    // they are held (at the file's end) is read from the file.
    void heldMemosReadAsFromTheFile()
    {
        const QString longMemo = QString(1500, QLatin1Char('x')) + QStringLiteral(" fin ñ");
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("held.dbf"), {field("N", 'N', 4), field("M", 'M')},
                                    {{1, "hola"}, {2, longMemo}, {3, QString()}, {4, QStringLiteral("Núñez")}});
        QStringList fromFile;
        for (int row = 0; row < t->recordCount(); ++row)
            fromFile << t->valueAt(row, 1).toString();
        // From here on memos come from memory. The texts read before serve as the reference, and
        // the same rows are read again by position without moving the current record.
        QVERIFY(t->holdMemos());
        QStringList held;
        for (int row = 0; row < t->recordCount(); ++row)
            held << t->valueAt(row, 1).toString();
        QCOMPARE(held, fromFile);
        QCOMPARE(held, (QStringList{"hola", longMemo, QString(), QStringLiteral("Núñez")}));

        QVERIFY(t->append());
        QVERIFY(t->setValue("N", 5));
        QVERIFY(t->setValue("M", QStringLiteral("escrito después")));
        QVERIFY(t->post());
        t->first();
        QVERIFY(t->edit());
        QVERIFY(t->setValue("M", QStringLiteral("cambiado")));
        QVERIFY(t->post());
        // Record 1 has a held memo, "hola". The read must follow the record's new pointer, or it
        // would still give the old text.
        QCOMPARE(t->valueAt(0, 1).toString(), QStringLiteral("cambiado"));
        QCOMPARE(t->valueAt(4, 1).toString(), QStringLiteral("escrito después"));
        QCOMPARE(t->valueAt(1, 1).toString(), longMemo);
        t->releaseMemos();
        // Releasing the held memos changes where the text comes from, not what is read.
        QCOMPARE(t->valueAt(4, 1).toString(), QStringLiteral("escrito después"));
        QCOMPARE(reopen(QStringLiteral("held"))->value("M").toString(), QStringLiteral("cambiado"));
    }

    // The stored bytes of a row: text without trailing blanks and memos in
    // the table's code page, held or not, an unposted edit's memo included.
    void bytesAtAreTheStoredText()
    {
        auto t = tablefixture::make(m_dir->path(), QStringLiteral("bytes.dbf"), {field("C", 'C', 12), field("M", 'M')},
                                    {{QStringLiteral("José Núñez"), QStringLiteral("Año\nsegunda línea")},
                                     {QString(), QString()}});
        // The literals are split after \xf1 because the e that follows would be taken as part of
        // the hex number.
        const QList<QByteArray> expected{"Jos\xe9 N\xfa\xf1" "ez", "A\xf1o\nsegunda l\xed" "nea", "", ""};
        // The first pass reads from the file. The second holds the memos, and they stay held for
        // the checks after the loop.
        for (const bool held : {false, true}) {
            if (held)
                QVERIFY(t->holdMemos());
            QCOMPARE((QList<QByteArray>{t->bytesAt(0, 0), t->bytesAt(0, 1), t->bytesAt(1, 0), t->bytesAt(1, 1)}),
                     expected);
        }
        // A row or column past the end gives empty bytes, the same as an empty field.
        QCOMPARE(t->bytesAt(2, 0), QByteArray());
        QCOMPARE(t->bytesAt(0, 2), QByteArray());
        t->first();
        QVERIFY(t->edit());
        QVERIFY(t->setValue("M", QStringLiteral("sin guardar ñ")));
        QCOMPARE(t->bytesAt(0, 1), QByteArray("sin guardar \xf1"));
        t->cancel();
        QCOMPARE(t->bytesAt(0, 1), expected[1]);
    }

    void notificationsCanBeSuspended()
    {
        auto t = readings();
        QSignalSpy current(t.get(), &Table::currentChanged);
        QSignalSpy rows(t.get(), &Table::rowsChanged);
        t->disableControls();
        // next() posts the edit of the row it leaves. The loop runs in record order, because with
        // VAL as the index each raised value could move its row and disturb the walk.
        for (t->first(); !t->eof(); t->next()) {
            QVERIFY(t->edit());
            QVERIFY(t->setValue("VAL", t->asDouble("VAL") + 1));
        }
        QVERIFY(t->post());
        QCOMPARE(current.count(), 0);
        QCOMPARE(rows.count(), 0);
        t->enableControls();
        // Seven changed rows and all the moves are reported as one signal of each kind once the
        // controls are back on.
        QCOMPARE(current.count(), 1);
        QCOMPARE(rows.count(), 1);
        QVERIFY(t->setIndexName(QStringLiteral("VAL")));
        t->last();
        // The largest value was 7.5 and each row gained 1, so the index sees the posted values.
        QCOMPARE(t->asDouble("VAL"), 8.5);
    }

    // A writer killed at an arbitrary point: the table still opens and keeps
    // every row the writer had reported as posted.
    void killedWriterLeavesUsableTable()
    {
        tablefixture::make(m_dir->path(), QStringLiteral("k.dbf"), {field("N", 'N', 8), field("M", 'M')}, {});
        // Each round goes on with the file the killed writer left, so damage from one round would
        // also show up in the next.
        for (int round = 0; round < 3; ++round) {
            int pipeFds[2];
            QVERIFY(::pipe(pipeFds) == 0);
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(pipeFds[0]);
                // The child opens its own Table after the fork and shares no open file of the
                // table with the parent.
                Table t;
                t.setTableName(path(QStringLiteral("k.dbf")));
                QVERIFY(t.open());
                for (int n = 1;; ++n) {
                    QVERIFY(t.append());
                    // Each round has its own block of numbers, such as 200001 onwards in the
                    // third, so a row left by an earlier round can't pass for one of this round.
                    QVERIFY(t.setValue("N", n + round * 100000));
                    QVERIFY(t.setValue("M", QString(n % 700, QLatin1Char('m'))));
                    if (!t.post())
                        ::_exit(1);
                    // pack() rewrites the files, so a kill can also fall in the middle of that.
                    // The pack is done before the row is reported, and a reported row must have
                    // come through it.
                    if (n % 25 == 0) { // pack now and then, with a deleted row to remove
                        QVERIFY(t.append());
                        QVERIFY(t.setValue("N", -1));
                        QVERIFY(t.post());
                        QVERIFY(t.remove());
                        QVERIFY(t.pack());
                    }
                    // Reported only after post() has succeeded. A row that is posted but not yet
                    // reported may be there or not, and the parent makes no claim about it.
                    const int posted = n;
                    if (::write(pipeFds[1], &posted, sizeof posted) != sizeof posted)
                        ::_exit(0);
                }
            }
            ::close(pipeFds[1]);
            int posted = 0;
            // Waits for 150, 187 and 224 reports, so the kill falls at a different point in each
            // round. The child does not wait for the parent and may be some rows ahead. The parent
            // has closed its own writing end, so if the child dies early the read ends and the
            // test fails instead of hanging.
            for (int i = 0; i < 150 + round * 37; ++i)
                QVERIFY(::read(pipeFds[0], &posted, sizeof posted) == sizeof posted);
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(pipeFds[0]);

            // waitpid() has returned, so the child is gone and its files and locks are released
            // before the table is opened here.
            Table t;
            t.setTableName(path(QStringLiteral("k.dbf")));
            QVERIFY2(t.open(), qPrintable(t.errorString()));
            QVERIFY(t.setIndexName(QStringLiteral("N")));
            // Looks for each reported number, not just the count, so a lost row in the middle is
            // noticed.
            for (int n = 1; n <= posted; ++n)
                QVERIFY(t.findKey(n + round * 100000));
            // The last search left the table on row number posted, whose memo was written with
            // that number modulo 700 as its length. This shows that the memo file kept up with the
            // records.
            QCOMPARE(t.asString("M").size(), posted % 700);
        }
    }
};

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TableTest)
#include "tst_table.moc"
