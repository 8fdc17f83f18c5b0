// A table, memo file, picture or report that is a symbolic link leading
// outside the program folder is refused, for reading and for writing, with
// a message naming it; nothing outside changes. A link inside still works.
#include "tests/support/TestSupport.h"
#include "platform/files/InsideFolder.h"
#include "platform/pictures/Pictures.h"
#include "platform/rtf/RichTextFile.h"
#include "platform/table/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

enum class Kind { Table, Memo, Picture, Report };

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const platform::FieldList kClientFields{{QStringLiteral("CODI"), 'N', 6}, {QStringLiteral("NOTAS"), 'M'}};

// Opens the file as the programs do, reads it, and writes it when that
// works; returns the message of the first refusal, empty when all worked.
QString useFile(Kind kind, const QString &folder)
{
    switch (kind) {
    case Kind::Table:
    case Kind::Memo: {
        platform::Table table;
        table.setDatabaseName(folder);
        table.setTableName(QStringLiteral("CLIENTES"));
        if (!table.open())
            return table.errorString();
        table.first();
        if (!table.edit() || !table.setValue(QStringLiteral("NOTAS"), QStringLiteral("escrito")) || !table.post())
            return table.errorString();
        return {};
    }
    case Kind::Picture: {
        const QString path = QDir(folder).filePath(QStringLiteral("1.bmp"));
        const platform::PictureResult read = platform::loadPicture(path);
        if (!read.ok())
            return read.error;
        return platform::savePicture(QImage(2, 2, QImage::Format_RGB32), path);
    }
    case Kind::Report: {
        const QString path = QDir(folder).filePath(QStringLiteral("1.rtf"));
        QTextDocument document;
        QString error;
        if (!platform::loadRichOrPlainText(path, &document, &error))
            return error;
        if (!platform::saveRichText(path, document, &error))
            return error;
        return {};
    }
    }
    return {};
}

// The file of each kind, as the program folder holds it before a link
// replaces one: its name and the bytes the link's target gets.
struct Fixture
{
    QString name;
    QByteArray bytes;
};

} // namespace

// The program folder is the folder of the executable: each test's folder is
// made there, the outside files in the system's temporary folder.
class TestOutsideLinks : public QObject
{
    Q_OBJECT

private:
    static Fixture prepare(Kind kind, const QString &folder)
    {
        QString error;
        if (!platform::Table::create(QDir(folder).filePath(QStringLiteral("CLIENTES.DBF")), kClientFields, &error))
            qFatal("%s", qPrintable(error));
        if (!testsupport::fillTable(folder, QStringLiteral("CLIENTES"), {{{"CODI", 1}, {"NOTAS", "notas"}}}, &error))
            qFatal("%s", qPrintable(error));
        QTextDocument document(QStringLiteral("informe"));
        if (!platform::saveRichText(QDir(folder).filePath(QStringLiteral("1.rtf")), document, &error))
            qFatal("%s", qPrintable(error));
        if (!platform::savePicture(QImage(4, 4, QImage::Format_RGB32), QDir(folder).filePath(QStringLiteral("1.bmp")))
                 .isEmpty())
            qFatal("picture");
        const QString name = kind == Kind::Table ? QStringLiteral("CLIENTES.DBF")
                             : kind == Kind::Memo ? QStringLiteral("CLIENTES.DBT")
                             : kind == Kind::Picture ? QStringLiteral("1.bmp")
                                                     : QStringLiteral("1.rtf");
        return {name, contents(QDir(folder).filePath(name))};
    }

private slots:
    void fileKinds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("table") << Kind::Table;
        QTest::newRow("memo file") << Kind::Memo;
        QTest::newRow("picture") << Kind::Picture;
        QTest::newRow("report") << Kind::Report;
    }

    void linkOutsideIsRefused_data() { fileKinds_data(); }

    void linkOutsideIsRefused()
    {
        QFETCH(Kind, kind);
        QTemporaryDir program(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("links-XXXXXX")));
        QTemporaryDir outside;
        QVERIFY(program.isValid() && outside.isValid());
        const Fixture file = prepare(kind, program.path());
        const QString target = outside.filePath(file.name);
        const QString link = program.filePath(file.name);
        QVERIFY(QFile::rename(link, target));
        QVERIFY(QFile::link(target, link));

        const QString message = useFile(kind, program.path());
        QCOMPARE(message, QStringLiteral("No se puede usar %1: es un enlace que lleva fuera de la carpeta del programa")
                              .arg(QDir::toNativeSeparators(link)));
        QCOMPARE(contents(target), file.bytes);
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void linkInsideWorks_data() { fileKinds_data(); }

    void linkInsideWorks()
    {
        QFETCH(Kind, kind);
        QTemporaryDir program(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("links-XXXXXX")));
        QVERIFY(program.isValid());
        const Fixture file = prepare(kind, program.path());
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Copias")));
        const QString target = program.filePath(QStringLiteral("Copias/") + file.name);
        const QString link = program.filePath(file.name);
        QVERIFY(QFile::rename(link, target));
        QVERIFY(QFile::link(QStringLiteral("Copias/") + file.name, link));
        QCOMPARE(useFile(kind, program.path()), QString());
    }

    // A link that leads nowhere yet is judged by where a write would go.
    void danglingLinkOutside()
    {
        QTemporaryDir program(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("links-XXXXXX")));
        QTemporaryDir outside;
        const QString link = program.filePath(QStringLiteral("2.rtf"));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("nuevo.rtf")), link));
        QVERIFY(!platform::outsideLinkRefusal(link).isEmpty());
        QVERIFY(platform::outsideLinkRefusal(program.filePath(QStringLiteral("3.rtf"))).isEmpty());
    }
};

QTEST_MAIN(TestOutsideLinks)
#include "tst_outsidelinks.moc"
