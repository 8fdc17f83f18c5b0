#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace datagen {

// One record of a content table, with where it came from for messages:
// "kolvar/content/measuring_points.tsv, R3 (line 14)".
struct ContentRecord
{
    QString origin;
    QHash<QString, QString> values;

    QString text(const QString &column) const { return values.value(column); }
};

// Reads the reviewed content files (UTF-8) that the shipped data is made
// from and collects every fault with the file and record it lies in, so the
// generator can refuse to ship any of it.
//
// Tables are tab-separated: lines starting with '#' are comments, the first
// other line names the columns, and every record carries a `source` column
// saying whose text it is and which public-domain knowledge it follows.
// A text with a doubled word ("persona persona") or a sentence said twice
// in one record is refused: both are the marks of prose glued together.
class ContentFolder
{
public:
    explicit ContentFolder(const QString &folder);

    QString folder() const { return m_folder; }

    // The records of a table that has at least `columns`; records are
    // named by `keyColumns` (joined by "/"), which must be unique.
    QList<ContentRecord> readTable(const QString &relative, const QStringList &columns,
                                   const QStringList &keyColumns);
    // A prose file; its text must fit Windows-1252 too.
    QString readText(const QString &relative);
    // The record's integer in `column`; a fault when it is not one.
    int number(const ContentRecord &record, const QString &column);

    // Refuses a sentence that comes twice in the texts of records that make
    // one entry together: the rows sharing `groupColumn`, or with no column
    // each record alone (which readTable checks already).
    void checkRepeatedSentences(const QList<ContentRecord> &records, const QString &groupColumn);

    void addError(const QString &origin, const QString &message);
    QStringList errors() const { return m_errors; }

private:
    bool readUtf8(const QString &relative, QString *text);
    void checkCp1252(const QString &origin, const QString &what, const QString &text);
    void checkDoubledWord(const QString &origin, const QString &what, const QString &text);

    QString m_folder;
    QStringList m_errors;
};

// The content folder of the source tree this generator was built from.
QString defaultContentFolder();

} // namespace datagen
