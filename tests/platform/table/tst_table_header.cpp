/*
 * Checks how a table file's header is parsed and validated, working on raw bytes held in memory. A
 * real table is built once, closed and read back whole; that byte array is the common starting
 * point. The data-driven test copies it for each row, damages the copy through a small function
 * and passes it first to the header reader, then, written to disk, to Table::open. Both must fail
 * with the same text, so the wording of each message is part of what is tested.
 */
#include "tests/platform/table/TableFixture.h"

#include "platform/table/TableHeader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

using platform::TableHeader;

namespace {

using Change = std::function<void(QByteArray &)>;

// The offsets used by these three setters are those of the fixed part of the header: record count
// in bytes 4 to 7, header length in 8 and 9, record length in 10 and 11, all little-endian. The
// array must hold at least 12 bytes, since nothing here checks its size.
void setCount(QByteArray &file, quint32 count)
{
    qToLittleEndian<quint32>(count, file.data() + 4);
}

void setHeaderLength(QByteArray &file, quint16 length)
{
    qToLittleEndian<quint16>(length, file.data() + 8);
}

void setRecordLength(QByteArray &file, quint16 length)
{
    qToLittleEndian<quint16>(length, file.data() + 10);
}

} // namespace

// Lets a Change travel through a QTest data column as a metatype. The macro specialises a
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Change)

// The header reader on a table file of two fields and one record, as made,
// and changed in one place each: every flaw is refused with its reason, and
// the open of the changed file refuses it for the same reason.
class TestTableHeader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled once by initTestCase and only copied afterwards, so no row sees the damage done by
    // another.
    QByteArray m_file;

private slots:
    void initTestCase()
    {
        const auto table = tablefixture::make(m_dir.path(), QStringLiteral("base.dbf"),
                                              {tablefixture::field("NOM", 'C', 10), tablefixture::field("DATA", 'D')},
                                              {{QStringLiteral("Ana"), QDate(2001, 2, 3)}});
        // The table is closed before a separate QFile reads its bytes back.
        table->close();
        QFile file(m_dir.filePath(QStringLiteral("base.dbf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_file = file.readAll();
    }

    void madeTableIsRead()
    {
        TableHeader header;
        QString why;
        QVERIFY2(platform::readTableHeader(m_file, &header, &why), qPrintable(why));
        QCOMPARE(header.count, 1u);
        // 32 fixed bytes, two descriptors of 32 and one terminator byte: 97.
        QCOMPARE(header.headerLength, 32 + 2 * 32 + 1);
        // The extra byte is the deletion mark ahead of the fields, giving 19.
        QCOMPARE(header.recordLength, 1 + 10 + 8);
        // The last figure is the field's offset in the record, counted after the deletion mark:
        // NOM starts at 0 and DATA at 10. DATA was made without a length and still reads back as
        // 8.
        QCOMPARE(header.fields,
                 (platform::FieldList{{QStringLiteral("NOM"), 'C', 10, 0, 0}, {QStringLiteral("DATA"), 'D', 8, 0, 10}}));
        QCOMPARE(header.announcedSize(), qint64(header.headerLength + header.recordLength));
    }

    void flawsAreRefused_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("why");
        // Byte 64. Within a descriptor the name starts at 0 and the length is the byte at 16.
        constexpr int second = 32 + 32; // the second field's descriptor
        QTest::newRow("corto") << Change([](QByteArray &f) { f.truncate(20); }) << "el fichero es demasiado corto";
        QTest::newRow("tipo") << Change([](QByteArray &f) { f[0] = 0x05; }) << "cabecera de tipo desconocido (0x05)";
        // 32 bytes leave no room for a descriptor or the terminator, while the 60000 of the next
        // row reaches far beyond the end of this small file.
        QTest::newRow("cabecera corta") << Change([](QByteArray &f) { setHeaderLength(f, 32); })
                                        << "longitud de cabecera imposible";
        QTest::newRow("cabecera larga") << Change([](QByteArray &f) { setHeaderLength(f, 60000); })
                                        << "longitud de cabecera imposible";
        // One byte holds the deletion mark and no field data.
        QTest::newRow("registro") << Change([](QByteArray &f) { setRecordLength(f, 1); })
                                  << "longitud de registro imposible";
        // Nine records would need 97 + 9 * 19 = 268 bytes, and the file has data for one.
        QTest::newRow("truncado") << Change([](QByteArray &f) { setCount(f, 9); })
                                  << "el fichero está truncado (9 registros anunciados)";
        // A length of 96 takes in both descriptors but stops just before the terminator at byte
        // 96.
        QTest::newRow("sin final") << Change([](QByteArray &f) { setHeaderLength(f, 32 + 2 * 32); })
                                   << "falta el final de la lista de campos";
        // With the terminator overwritten, byte 96 looks like the start of a third descriptor, of
        // which the header holds a single byte.
        QTest::newRow("descriptor") << Change([](QByteArray &f) { f[32 + 2 * 32] = 'X'; })
                                    << "descriptor de campo truncado";
        QTest::newRow("sin nombre") << Change([](QByteArray &f) { f[second] = 0; }) << "campo 2 sin nombre o sin tamaño";
        QTest::newRow("fecha") << Change([](QByteArray &f) { f[second + 16] = 9; })
                               << "tamaño imposible en el campo DATA";
        // 12 bytes take the deletion mark and NOM (11), but not the 8 of DATA. The smaller length
        // also lowers the announced size, so the file does not count as truncated first.
        QTest::newRow("no caben") << Change([](QByteArray &f) { setRecordLength(f, 12); })
                                  << "los campos no caben en el registro";
        // A terminator where the first descriptor should begin ends the list at once.
        QTest::newRow("sin campos") << Change([](QByteArray &f) { f[32] = 0x0D; }) << "no tiene campos";
    }

    void flawsAreRefused()
    {
        QFETCH(Change, change);
        QFETCH(QString, why);
        // The copy shares its data with m_file until the change writes to it; Qt then detaches it,
        // leaving m_file as it was.
        QByteArray bytes = m_file;
        change(bytes);
        TableHeader header;
        QString found;
        QVERIFY(!platform::readTableHeader(bytes, &header, &found));
        QCOMPARE(found, why);

        const QString path = m_dir.filePath(QStringLiteral("changed.dbf"));
        QFile file(path);
        // Every row reuses the same name, so Truncate is needed to drop the bytes of a longer
        // earlier file.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        platform::Table table;
        table.setTableName(path);
        QVERIFY(!table.open());
        // The open adds only a prefix with the file's name; the reason after it must match the
        // reader's word for word.
        QCOMPARE(table.errorString(), QStringLiteral("La tabla changed.dbf no es válida: ") + why);
    }
};

QTEST_GUILESS_MAIN(TestTableHeader)
#include "tst_table_header.moc"
