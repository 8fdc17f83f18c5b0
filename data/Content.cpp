/*
 * Reads UTF-8 text files and tab-separated tables from one folder and turns their lines into
 * records keyed by column name. Faults do not stop the reading: they gather in one list, and the
 * caller must look at errors() before it uses what was returned. Each table goes through decoding,
 * header and cell checks line by line, and then a search for repeated sentences over the finished
 * records.
 */
#include "data/Content.h"

#include "platform/encoding/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace datagen {

namespace {

// readTable demands this column in each table, and the doubled-word and repeated-sentence checks
// pass over it.
const QString sourceColumn = QStringLiteral("source");

// Sentences end at . ! or ? (before a closing quote or not), at a paragraph mark (a literal \n in the
// tables) or at the | between list items. Short ones ("No se conocen.") may
// rightly stand in two fields, so only sentences of four words or more count.
QStringList longSentences(const QString &text)
{
    // The lookbehind keeps the end mark with its sentence and needs white space after it, so "3.5"
    // is not split.
    static const QRegularExpression boundary(QStringLiteral(R"((?<=[.!?]|[.!?][»"])\s+|\\n|\|)"));
    static const QRegularExpression marks(QStringLiteral("[«»\"*]"));
    QStringList sentences;
    for (QString sentence : text.split(boundary)) {
        sentence = sentence.remove(marks).toLower().simplified();
        // End marks go, so that a sentence closing with a full stop equals the same words closing
        // with a semicolon.
        while (sentence.endsWith(u'.') || sentence.endsWith(u';') || sentence.endsWith(u':'))
            sentence.chop(1);
        // After simplified() three spaces mean four words: "no se conocen" has two and is dropped.
        if (sentence.count(u' ') >= 3)
            sentences << sentence;
    }
    return sentences;
}

} // namespace

ContentFolder::ContentFolder(const QString &folder)
    : m_folder(folder)
{
}

// The two-argument arg() fills both places in one pass, so a "%1" inside a file name or message
// stays as it is.
void ContentFolder::addError(const QString &origin, const QString &message)
{
    m_errors << QStringLiteral("%1: %2").arg(origin, message);
}

bool ContentFolder::readUtf8(const QString &relative, QString *text)
{
    QFile file(QDir(m_folder).filePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        addError(relative, QStringLiteral("cannot read: %1").arg(file.errorString()));
        return false;
    }
    // Stateless makes a sequence cut off at the end of the file count as an error; a decoder with
    // state would wait for more bytes instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = utf8(file.readAll());
    if (utf8.hasError()) {
        addError(relative, QStringLiteral("not valid UTF-8"));
        return false;
    }
    // Both line endings become "\n", so a table's last cell carries no "\r" when readTable splits
    // the lines.
    text->replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return true;
}

// Shipped text is Windows-1252, where a character outside the code page
// would silently become "?".
void ContentFolder::checkCp1252(const QString &origin, const QString &what, const QString &text)
{
    bool lossless = true;
    platform::encodeCp1252(text, &lossless);
    if (lossless)
        return;
    // The whole text is tried first; this slower pass runs after a failure and names the first
    // character at fault, one error per text. The code is padded to four hex digits: 0x151 shows
    // as U+0151.
    for (const QChar c : text) {
        bool one = true;
        platform::encodeCp1252(QString(c), &one);
        if (!one) {
            addError(origin, QStringLiteral("%1 has a character Windows-1252 cannot hold: \"%2\" (U+%3)")
                                 .arg(what, QString(c))
                                 .arg(c.unicode(), 4, 16, QLatin1Char('0')));
            return;
        }
    }
}

void ContentFolder::checkDoubledWord(const QString &origin, const QString &what, const QString &text)
{
    // Whole words are compared, whatever their case: "La la" is a fault, while "de dedo" passes
    // because a letter follows the second "de". Words parted by a comma pass too.
    static const QRegularExpression doubled(QStringLiteral(R"((?<!\p{L})(\p{L}+)\s+\1(?!\p{L}))"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = doubled.match(text);
    if (match.hasMatch())
        addError(origin, QStringLiteral("%1 has a doubled word: \"%2\"").arg(what, match.captured()));
}

void ContentFolder::checkRepeatedSentences(const QList<ContentRecord> &records, const QString &groupColumn)
{
    QHash<QString, QSet<QString>> seen;
    for (const ContentRecord &record : records) {
        // Without a group column the origin is the key. It holds the line number, so in
        // readTable's call each record forms a group of its own.
        QSet<QString> &group = seen[groupColumn.isEmpty() ? record.origin : record.text(groupColumn)];
        for (auto cell = record.values.cbegin(); cell != record.values.cend(); ++cell) {
            if (cell.key() == sourceColumn || cell.key() == groupColumn)
                continue;
            for (const QString &sentence : longSentences(cell.value())) {
                if (group.contains(sentence) && groupColumn.isEmpty())
                    addError(record.origin, QStringLiteral("the sentence \"%1\" comes twice").arg(sentence));
                else if (group.contains(sentence))
                    addError(record.origin, QStringLiteral("the sentence \"%1\" comes earlier in %2 %3")
                                                .arg(sentence, groupColumn, record.text(groupColumn)));
                // Sentences are added as they are met, so a repeat inside a single cell is found
                // as well as one across cells or rows.
                group.insert(sentence);
            }
        }
    }
}

QList<ContentRecord> ContentFolder::readTable(const QString &relative, const QStringList &columns,
                                              const QStringList &keyColumns)
{
    QString text;
    if (!readUtf8(relative, &text))
        return {};
    QList<ContentRecord> records;
    QStringList header;
    QSet<QString> keys;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        // The first line that is neither blank nor a comment is the header. A column it lacks is
        // reported, but the rows are still read.
        if (header.isEmpty()) {
            header = cells;
            for (const QString &column : columns + QStringList{sourceColumn}) {
                if (!header.contains(column))
                    addError(relative, QStringLiteral("no column \"%1\"").arg(column));
            }
            continue;
        }
        QStringList keyParts;
        // A key column the header lacks has index -1, for which value() gives an empty string.
        for (const QString &column : keyColumns)
            keyParts << cells.value(header.indexOf(column));
        const QString key = keyParts.join(u'/');
        // The line number counts blank and comment lines too, so it matches what an editor shows.
        ContentRecord record{QStringLiteral("%1, %2 (line %3)").arg(relative, key).arg(i + 1), {}};
        // This must come before the loop below, which reads cells by header position and would run
        // past the end of a short row. Such a row is left out of the result.
        if (cells.size() != header.size()) {
            addError(record.origin, QStringLiteral("%1 cells where the header names %2")
                                        .arg(cells.size())
                                        .arg(header.size()));
            continue;
        }
        for (int c = 0; c < header.size(); ++c) {
            record.values.insert(header.at(c), cells.at(c).trimmed());
            checkCp1252(record.origin, header.at(c), cells.at(c));
            if (header.at(c) != sourceColumn)
                checkDoubledWord(record.origin, header.at(c), cells.at(c));
        }
        if (key.isEmpty())
            addError(record.origin, QStringLiteral("no key"));
        else if (keys.contains(key))
            addError(record.origin, QStringLiteral("duplicate key %1").arg(key));
        keys.insert(key);
        if (record.text(sourceColumn).isEmpty())
            addError(record.origin, QStringLiteral("no source"));
        // Records with a bad key, source or text are still returned, so later checks can report
        // their faults in the same run.
        records << record;
    }
    if (header.isEmpty())
        addError(relative, QStringLiteral("no header line"));
    checkRepeatedSentences(records, {});
    return records;
}

// Text that fails to decode is still returned, with its error recorded; a file that cannot be
// opened gives an empty string.
QString ContentFolder::readText(const QString &relative)
{
    QString text;
    if (readUtf8(relative, &text))
        checkCp1252(relative, QStringLiteral("the text"), text);
    return text;
}

int ContentFolder::number(const ContentRecord &record, const QString &column)
{
    bool ok = false;
    const int value = record.text(column).toInt(&ok);
    if (!ok)
        addError(record.origin, QStringLiteral("%1 is not a whole number: \"%2\"").arg(column, record.text(column)));
    // toInt() gives 0 on failure, so an empty cell, "2.5" or a number too large for int returns 0
    // along with the error.
    return value;
}

QString defaultContentFolder()
{
    return QStringLiteral(SUITE_CONTENT_DIR);
}

} // namespace datagen
