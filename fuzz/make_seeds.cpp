// Writes a small seed corpus for every fuzz target into <folder>/<target>/,
// made with our own writers where we have one, so the fuzzers start from
// well-formed files and spend their time on what follows the headers.
#include "data/InstallJournal.h"
#include "platform/pictures/Pictures.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/table/MemoFile.h"
#include "platform/table/Table.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>

#include <cstdio>
#include <functional>

namespace {

using platform::FieldList;
using Seeds = QList<std::pair<QString, QByteArray>>; // file name, content

// Gives each target its own folder below the corpus and puts one file in it per seed. A file of
// the same name is replaced, files with other names stay. The first failure ends the work, so the
// folder may be left half filled.
bool writeSeeds(const QDir &corpus, const QString &target, const Seeds &seeds)
{
    if (!corpus.mkpath(target))
        return false;
    for (const auto &[name, bytes] : seeds) {
        QFile file(corpus.filePath(target + u'/' + name));
        // An empty seed counts as a failure: tableSeed and withField return nothing when they
        // could not do their work, and this is where that comes to light. A short write is caught
        // by comparing the byte counts.
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// A file that is missing or cannot be opened reads the same as an empty one. tableSeed relies on
// this: a table without a memo file simply adds nothing after its own bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    // ReadWrite keeps the rest of the file; WriteOnly alone would cut it to nothing before the few
    // bytes go in.
    if (file.open(QIODevice::ReadWrite) && file.seek(offset))
        file.write(bytes);
}

// ------------------------------------------------------------------ tables

// A table as fuzz_table takes it: the table's length in four bytes, the
// table, then its memo file. `prepare` may change the empty table's files
// before the rows go in.
QByteArray tableSeed(const QString &folder, const QString &name, const FieldList &fields,
                     const QList<QVariantList> &rows, const std::function<void(const QString &)> &prepare = {})
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".dbf"));
    const QString memoPath = QDir(folder).filePath(name + QStringLiteral(".dbt"));
    if (!platform::Table::create(path, fields))
        return {};
    // Runs between create and open, so that the table is opened with the changed bytes in place
    // and its rows are written under them.
    if (prepare)
        prepare(path);
    platform::Table table;
    table.setTableName(path);
    if (!table.open())
        return {};
    // A seed our writer could not make whole is left out; a value a field
    // refuses only leaves that field blank, which seeds may want.
    bool written = true;
    // Once a step fails, `written` stays false and short-circuits the remaining calls, so no
    // further row is added.
    for (const QVariantList &row : rows) {
        written = written && table.append();
        for (int f = 0; f < row.size() && written; ++f)
            static_cast<void>(table.setValue(f, row[f]));
        written = written && table.post();
    }
    // Tables of three rows or more also get a record removed; the empty table skips this and still
    // counts as whole.
    if (written && table.recordCount() > 2)
        written = table.goToRecord(2) && table.remove();
    // The table is closed before its files are read back from disk below.
    table.close();
    if (!written)
        return {};
    const QByteArray dbf = readAll(path);
    // The length prefix tells the fuzzer where the table ends and the memo file begins. It is
    // little-endian: a table of 500 bytes starts with F4 01 00 00.
    QByteArray seed(4, '\0');
    qToLittleEndian<quint32>(quint32(dbf.size()), seed.data());
    return seed + dbf + readAll(memoPath);
}

// Puts `bytes` into a field of a record of a table seed: what our writer
// refuses to write.
QByteArray withField(QByteArray seed, const FieldList &fields, int record, const QString &field, const QByteArray &bytes)
{
    // Sums the widths of the fields in front of the wanted one. For NOTAS that is 20 + 3 + 6 + 8 +
    // 1 = 38. A name that is not in the list would give the width of the whole record, so the
    // caller must pass an existing field.
    int offset = 0;
    for (qsizetype f = 0; f < fields.size() && fields[f].name != field; ++f)
        offset += fields[f].length;
    // Passes on the empty seed of a failed tableSeed, and keeps the two header reads below inside
    // the data.
    if (seed.size() < 16)
        return {};
    const char *dbf = seed.constData() + 4;
    const int headerLength = qFromLittleEndian<quint16>(dbf + 8);
    const int recordLength = qFromLittleEndian<quint16>(dbf + 10);
    // The position skips the 4-byte prefix, the header, the records before this one (counted from
    // 0) and the deletion mark that starts each record. As many bytes are replaced as are put in,
    // so the length prefix stays right; `bytes` must be exactly as wide as the field, or it spills
    // into its neighbour or leaves old characters behind.
    return seed.replace(4 + headerLength + record * recordLength + 1 + offset, bytes.size(), bytes);
}

Seeds tableSeeds()
{
    // The tables share this folder, so each needs a name of its own. The folder goes away on
    // return; the seeds are copies of the bytes.
    QTemporaryDir dir;
    const FieldList clients = {
        {QStringLiteral("NOMBRE"), 'C', 20, 0},  {QStringLiteral("EDAD"), 'N', 3, 0},
        {QStringLiteral("PESO"), 'N', 6, 2},     {QStringLiteral("ALTA"), 'D', 8, 0},
        {QStringLiteral("ACTIVO"), 'L', 1, 0},   {QStringLiteral("NOTAS"), 'M', 10, 0},
    };
    // Besides ordinary values these rows hold accented letters, a leap day, a memo of several
    // lines, one of 200 characters, an invalid date and an empty memo.
    const QList<QVariantList> people = {
        {QStringLiteral("Núñez Peña"), 42, 71.5, QDate(1999, 12, 31), true, QStringLiteral("Primera visita.\r\nSin alergias.")},
        {QStringLiteral("Ana"), 7, 22.25, QDate(2024, 2, 29), false, QString(200, u'x')},
        {QStringLiteral("Borrada"), 0, 0, QDate(2000, 1, 1), true, QStringLiteral("ñ")},
        {QStringLiteral("zz"), -9, -1.5, QDate(), false, QString()},
    };
    // The header byte and the memo file are changed together, so that the table and the layout of
    // its memos agree.
    const auto dBase4Memos = [](const QString &path) {
        overwrite(path, 0, QByteArray(1, char(0x8B)));
        QFile memo(QString(path).replace(QStringLiteral(".dbf"), QStringLiteral(".dbt")));
        if (memo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            memo.write(platform::MemoFile::emptyContents(true));
    };
    const auto dosPage = [](char driver) {
        // The driver byte is captured by value because the returned function runs after this call
        // has ended.
        return [driver](const QString &path) { overwrite(path, 29, QByteArray(1, driver)); };
    };
    const FieldList numbers = {
        {QStringLiteral("CODIGO"), 'N', 10, 0}, {QStringLiteral("VALOR"), 'F', 20, 8},
        {QStringLiteral("GRANDE"), 'N', 19, 0}, {QStringLiteral("TEXTO"), 'C', 1, 0},
    };
    // Values at the edge of their fields: -999999999 fills the 10 characters of CODIGO and
    // -0.00000001 uses the last of the eight decimals of VALOR. 1e11 with eight decimals would
    // need 12 + 1 + 8 = 21 characters, one more than VALOR has.
    const QList<QVariantList> numberRows = {
        {1, 3.14159265, 1234567890123LL, QStringLiteral("A")},
        {-999999999, -0.00000001, -999999999999999999LL, QStringLiteral("b")},
        {0, 1e11, 0, QString()},
    };
    // Kept in variables because they serve twice: as seeds of their own and as the base that
    // withField alters below.
    const QByteArray clientsSeed = tableSeed(dir.path(), QStringLiteral("clientes"), clients, people);
    const QByteArray numbersSeed = tableSeed(dir.path(), QStringLiteral("numeros"), numbers, numberRows);
    return {
        {QStringLiteral("clientes"), clientsSeed},
        {QStringLiteral("clientes-dbase4"), tableSeed(dir.path(), QStringLiteral("dbase4"), clients, people, dBase4Memos)},
        {QStringLiteral("clientes-dos437"), tableSeed(dir.path(), QStringLiteral("dos437"), clients, people, dosPage(0x01))},
        {QStringLiteral("clientes-dos850"), tableSeed(dir.path(), QStringLiteral("dos850"), clients, people, dosPage(0x02))},
        {QStringLiteral("numeros"), numbersSeed},
        {QStringLiteral("vacia"), tableSeed(dir.path(), QStringLiteral("vacia"), clients, {})},
        // Undefined behaviour once: a memo pointer that parsed as NaN, and
        // numbers too large for the 64-bit integer of a numeric field.
        {QStringLiteral("puntero-nan"), withField(clientsSeed, clients, 0, QStringLiteral("NOTAS"), "       nan")},
        {QStringLiteral("numeros-enormes"),
         withField(withField(numbersSeed, numbers, 2, QStringLiteral("VALOR"), "               1e300"),
                   numbers, 2, QStringLiteral("GRANDE"), "9999999999999999999")},
    };
}

// ---------------------------------------------------------------- settings

Seeds settingsSeeds()
{
    // Covers both line endings, comments, quotes closed and unclosed, a line without a key, an
    // unclosed section and names that differ only in case. Literals such as "\xF1" "ez" are split
    // on purpose: "e" is a hex digit, and in one piece the escape would swallow it.
    return {
        {QStringLiteral("programa"),
         "[MenuP]\r\nWord=abiword --nosplash\r\nColor=$00FF8040\r\nEscala=1\r\n\r\n"
         "[Clau]\r\nAcord=oK\r\n; comentario\r\n[Ventana]\r\nLeft=0x1A\r\nTop=-12\r\n"},
        {QStringLiteral("comillas"), "[A]\nx=\"con comillas\"\ny='simples'\nz=\"\n=sin clave\n[B\nw = 7 \n"},
        {QStringLiteral("utf8"), "\xEF\xBB\xBF[Sección]\r\nNombre=Núñez\r\n"},
        {QStringLiteral("cp1252"), "[Secci\xF3n]\r\nNombre=N\xFA\xF1" "ez \x80\r\nVac\xED" "a=\r\n"},
        {QStringLiteral("repetidas"), "[a]\r\nk=1\r\nK=2\r\n[A]\r\nk=3\r\n[]\r\n=\r\n"},
    };
}

// ---------------------------------------------------------------- pictures

QImage pattern(int width, int height, QImage::Format format)
{
    // Drawn in 32 bits, where setPixel takes a colour as it is, and converted at the end, so that
    // every format starts from the same picture.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Red grows with x and green with y, while blue wraps round to give fine detail: at x=3,
        // y=5 it is 555 & 0xFF = 43. The last column stays below 255; at width 16 its red is 15 *
        // 255 / 16 = 239.
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y * 37) & 0xFF));
    }
    return image.convertToFormat(format);
}

Seeds jpegSeeds()
{
    // 16x8 fills whole 8x8 blocks; 33x17, 9x9 and 1x1 leave partly used blocks at the edges. The
    // qualities run from 10 to 100.
    return {
        {QStringLiteral("color"), platform::encodeJpeg(pattern(16, 8, QImage::Format_RGB888), 90)},
        {QStringLiteral("color-q10"), platform::encodeJpeg(pattern(33, 17, QImage::Format_RGB888), 10)},
        {QStringLiteral("gris"), platform::encodeJpeg(pattern(9, 9, QImage::Format_Grayscale8), 75)},
        {QStringLiteral("pixel"), platform::encodeJpeg(pattern(1, 1, QImage::Format_RGB888), 100)},
    };
}

// A Windows bitmap with an info header; the writer only writes 24 bits, the
// reader takes more. A negative height is stored top-down.
QByteArray bmp(int bits, int width, int height, bool bitFields = false)
{
    // Up to 8 bits the pixels are indexes into a full palette: 2, 16 or 256 entries. Deeper
    // pictures have none.
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int rows = std::abs(height);
    // Rows are padded to a multiple of four bytes: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32
    // * 4 = 8 bytes.
    const int stride = (width * bits + 31) / 32 * 4;
    // File header, info header, optional masks, then four bytes per palette entry. With 8 bits
    // that is 14 + 40 + 1024 = 1078.
    const int pixelOffset = 14 + 40 + (bitFields ? 12 : 0) + colours * 4;
    // Starts as zeros, so the header fields not set below are zero, among them the palette size,
    // which then means the full palette for the depth.
    QByteArray out(pixelOffset + stride * rows, '\0');
    uchar *p = reinterpret_cast<uchar *>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(out.size()), p + 2);
    qToLittleEndian<quint32>(quint32(pixelOffset), p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    // The sign is stored as given, since it carries the row order; the sizes above use the
    // absolute value.
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(quint16(bits), p + 28);
    qToLittleEndian<quint32>(bitFields ? 3 : 0, p + 30);
    qToLittleEndian<quint32>(quint32(stride * rows), p + 34);
    qToLittleEndian<qint32>(2835, p + 38); // 72 dpi
    qToLittleEndian<qint32>(2835, p + 42);
    uchar *after = p + 54;
    // Compression 3 announces red, green and blue masks right behind the info header; a palette
    // would have to start after them.
    if (bitFields) {
        qToLittleEndian<quint32>(0x00FF0000, after);
        qToLittleEndian<quint32>(0x0000FF00, after + 4);
        qToLittleEndian<quint32>(0x000000FF, after + 8);
        after += 12;
    }
    // With a palette there are at least two colours, so the division is never by zero. Written
    // little-endian, a QRgb gives blue, green, red and a fourth byte, the order a bitmap palette
    // has.
    for (int c = 0; c < colours; ++c)
        qToLittleEndian<quint32>(quint32(qRgb(c * 255 / (colours - 1), c * 7 & 0xFF, 255 - c)), after + 4 * c);
    // Fills the row padding too. Any byte will do as pixel data, because the palette has an entry
    // for each possible index.
    for (int i = pixelOffset; i < out.size(); ++i)
        p[i] = uchar(i * 29);
    return out;
}

Seeds bmpSeeds()
{
    return {
        {QStringLiteral("escrito"), platform::encodeBmp(pattern(5, 3, QImage::Format_RGB888))},
        {QStringLiteral("1bit"), bmp(1, 9, 5)},
        {QStringLiteral("4bit"), bmp(4, 7, 3)},
        {QStringLiteral("8bit-invertido"), bmp(8, 5, -4)},
        {QStringLiteral("32bit"), bmp(32, 3, 2)},
        {QStringLiteral("32bit-mascaras"), bmp(32, 4, 2, true)},
    };
}

// --------------------------------------------------------------------- RTF

Seeds rtfSeeds()
{
    QTextDocument document;
    document.setHtml(QStringLiteral(
        "<p align=center><b>Informe</b> de <i>Núñez</i> <u>subrayado</u> <s>tachado</s>"
        " x<sup>2</sup> H<sub>2</sub>O</p>"
        "<p style='margin-left:30px; text-indent:-10px'><span style='color:#c03020;"
        " background:#ffff00; font-family:Arial; font-size:14pt'>Color €, αβγ</span></p>"
        "<ul><li>uno</li><li>dos</li></ul><ol><li>primero</li></ol>"
        "<p align=right>a\tb<br>c</p>"));
    // fuzz_rtf_reader puts "{\rtf1 " in front of every input.
    QByteArray written = platform::RtfWriter::write(document);
    // Drops the six characters of "{\rtf1", which the fuzzer supplies itself; kept, they would
    // nest a second document inside the first. For the same reason the handwritten seeds below end
    // in a closing brace that has no partner.
    if (written.startsWith("{\\rtf1"))
        written.remove(0, 6);
    // The handwritten seeds add what the document above does not bring: Unicode and hex escapes,
    // lists in both the table and the older \pn form, a picture, an object, a footnote, and \bin3,
    // whose next three bytes are raw data.
    return {
        {QStringLiteral("escrito"), written},
        {QStringLiteral("palabra"),
         "\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fcharset238 Times;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}\\uc1\\pard\\qj\\fi-360\\li720\\tx1440"
         "\\f0\\fs24\\cf1 Caf\\'e9 \\u8364?\\tab\\line\\par\\page}"},
        {QStringLiteral("listas"),
         "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}}}"
         "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
         "\\pard\\ls1\\ilvl0{\\listtext\\'b7\\tab}uno\\par"
         "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}dos\\par}"},
        {QStringLiteral("objetos"),
         "{\\pict\\pngblip\\picw1\\pich1 89504e47}{\\object{\\*\\objdata 00}}{\\header cab}"
         "{\\footnote nota}\\bin3 abc\\highlight1\\strike\\super x\\nosupersub\\plain\\par}"},
    };
}

// ---------------------------------------------------- install and content

Seeds manifestSeeds()
{
    // Each line is a sum of 64 characters, two spaces and a path inside the program folder.
    const QByteArray manifest = QByteArray(64, 'a') + "  Kolvar/Dades/Pbase.DBF\n" + QByteArray(64, '0')
                                + "  Imatges/marcadores.txt\n";
    // Each pair is the temporary name, then its target. The temporary begins with the whole target
    // path, which fuzz_manifest demands of any journal it accepts. That target parses every input
    // both ways, so both seeds go to it.
    datagen::InstallJournal journal{{{QStringLiteral("Dades/punts2.DBT.~42.a1B2c3"), QStringLiteral("Dades/punts2.DBT")},
                                     {QStringLiteral("Ayuda/a.htm.~42.x9Y8z7"), QStringLiteral("Ayuda/a.htm")}},
                                    manifest};
    return {{QStringLiteral("manifiesto"), manifest}, {QStringLiteral("diario"), datagen::journalBytes(journal)}};
}

Seeds contentSeeds()
{
    // The last table gathers faults: the column "n" is absent, a cell is empty, the key A comes
    // twice, one row has a cell too many and one line is not valid UTF-8.
    return {
        {QStringLiteral("tabla"), "# comentario\nkey\tn\tsource\nA\t1\tpropio\n\nB\t-2\tpropio\n"},
        {QStringLiteral("utf8"), "\xEF\xBB\xBFkey\tn\tsource\r\nN\xC3\xBA\xC3\xB1" "ez\t7\tpropio\r\n"},
        {QStringLiteral("faltas"), "key\tsource\nA\t\nA\tx\ty\n\xF1\n"},
    };
}

Seeds markerSeeds()
{
    // Ten columns; a row without a window still needs the tab before its empty last cell.
    const QByteArray header = "name\tpanel\tleft\ttop\twidth\theight\tshape\tcolour\thint\twindow\r\n";
    // D028_C appears twice, once without a window and once for Auri2. fuzz_markers parses each
    // input for both cases, so this seed leads it to the choice between them.
    return {
        {QStringLiteral("marcadores"), header + "D028_C\tPanel9\t10\t20\t8\t8\tstCircle\tclLime\tTalo\t\r\n"
                                                "E028_C\tPanel8\t30\t40\t8\t8\tstRoundRect\tclRed\tTalo\t\r\n"
                                                "D028_C\tPanel9\t12\t22\t8\t8\tstSquare\tclBlue\t\tAuri2\r\n"},
    };
}

QByteArray encoded(const QImage &image, const char *format)
{
    // Must outlive the buffer that writes into it. If Qt cannot write the format it stays empty,
    // and writeSeeds then reports the failure.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

Seeds pictureSeeds()
{
    return {
        {QStringLiteral("png"), encoded(pattern(6, 4, QImage::Format_RGB32), "PNG")},
        {QStringLiteral("ppm"), encoded(pattern(3, 3, QImage::Format_RGB32), "PPM")},
        {QStringLiteral("xpm"), encoded(pattern(2, 2, QImage::Format_RGB32), "XPM")},
        {QStringLiteral("jpeg"), platform::encodeJpeg(pattern(4, 4, QImage::Format_RGB888), 80)},
        {QStringLiteral("bmp"), bmp(8, 3, 2)},
    };
}

Seeds richTextSeeds()
{
    // Here the RTF seed carries its full header, because fuzz_rich_text adds nothing in front of
    // its input. The last seed mixes a lone carriage return with a line feed.
    return {
        {QStringLiteral("rtf"), "{\\rtf1\\ansi\\ansicpg1252 Caf\\'e9\\par\\b negrita\\b0}"},
        {QStringLiteral("utf8"), "Informe de N\xC3\xBA\xC3\xB1" "ez\r\nsegunda l\xC3\xADnea\r\n"},
        {QStringLiteral("cp1252"), "Informe de N\xFA\xF1" "ez \x80\rtercera\n"},
    };
}

Seeds helpPageSeeds()
{
    // One page names no charset and holds a Windows-1252 byte, the other declares UTF-8, so that
    // both ways of decoding are reached.
    return {
        {QStringLiteral("antigua"), "<html><body><h3>Ayuda</h3><p>Mu\xF1" "eca &amp; <a href=\"#p\">punto</a></p>"
                                    "<table><tr><td colspan=2><img src=\"a.jpg\"></td></tr></table></body></html>"},
        {QStringLiteral("utf8"), "<meta charset=utf-8><p>Mu\xC3\xB1" "eca &#8364;</p>"},
    };
}

Seeds desktopEntrySeeds()
{
    // Brings field codes bare and in quotes, a doubled percent sign, a quoted program path with a
    // space, and a second Exec line under another section.
    return {
        {QStringLiteral("writer"), "[Desktop Entry]\nName=Writer\nExec=libreoffice --writer %U\n[Desktop Action x]\nExec=y\n"},
        {QStringLiteral("comillas"), "[Desktop Entry]\nExec=\"/opt/mi programa/bin\" --abrir '%f' 100%%\n"},
    };
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform when it is constructed;
    // with this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the RTF seeds
    // Checked after the application has taken Qt's own options out of argc, so only the corpus
    // folder should be left.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    // All seeds are built here, before the first is written. The bytes that end the plain text
    // seed, 81, 8D, 8F, 90 and 9D, are the five that Windows-1252 leaves undefined.
    const std::pair<const char *, Seeds> targets[] = {
        {"fuzz_table", tableSeeds()}, {"fuzz_settings", settingsSeeds()}, {"fuzz_jpeg", jpegSeeds()},
        {"fuzz_bmp", bmpSeeds()},     {"fuzz_rtf_reader", rtfSeeds()},
        {"fuzz_manifest", manifestSeeds()}, {"fuzz_content", contentSeeds()}, {"fuzz_markers", markerSeeds()},
        {"fuzz_picture", pictureSeeds()}, {"fuzz_rich_text", richTextSeeds()}, {"fuzz_desktop_entry", desktopEntrySeeds()},
        {"fuzz_help_page", helpPageSeeds()}, {"fuzz_plain_text", {{QStringLiteral("texto"), "Aries\r\nMu\xF1" "eca \x80 \x81\x8D\x8F\x90\x9D\r\n"}}},
    };
    // Stops at the first target that fails, with exit code 1 against 2 for wrong usage; the
    // folders already written stay.
    for (const auto &[target, seeds] : targets) {
        if (!writeSeeds(corpus, QString::fromLatin1(target), seeds)) {
            std::fprintf(stderr, "%s: could not write the seeds of %s into %s\n", argv[0], target, argv[1]);
            return 1;
        }
    }
    return 0;
}
