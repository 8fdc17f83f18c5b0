#pragma once

#include <QList>
#include <QString>

namespace platform {

// A settings file with the semantics the programs' INI files were written
// with: sections and keys matched without regard to case, a missing key
// reads as empty text (0, false), booleans written as 1 and 0, and every
// write goes to disk at once. Lines, their order and unrelated keys are kept
// when one key is written. Text is Windows-1252 with CRLF line ends; the
// file is replaced atomically, so a crash mid-write never truncates it.
class IniFile
{
public:
    explicit IniFile(const QString &path);
    // Settings text held in memory, read by the same parser as a file;
    // for reading only, as there is no file to write to.
    static IniFile fromBytes(const QByteArray &bytes);

    QString path() const { return m_path; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    // A missing key or text that is not a whole number gives `defaultValue`.
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue = false) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Each write re-reads the file, changes the one key and saves it.
    // Returns false (with `errorString()`) when the file could not be written.
    [[nodiscard]] bool writeString(const QString &section, const QString &key, const QString &value);
    [[nodiscard]] bool writeInteger(const QString &section, const QString &key, int value);
    [[nodiscard]] bool writeBool(const QString &section, const QString &key, bool value);
    [[nodiscard]] bool deleteKey(const QString &section, const QString &key);

    QString errorString() const { return m_error; }

    // Parses settings text (already decoded); used by the reader and the fuzzer.
    static QList<QString> splitLines(const QString &text);

private:
    struct Line
    {
        QString raw;
        QString section; // for section headers
        QString key;     // for key lines
        QString value;
        enum Kind { Other, Section, Key } kind = Other;
    };
    IniFile() = default;
    void load();
    void parse(const QByteArray &bytes);
    bool save();
    int findKey(const QString &section, const QString &key) const;
    static Line parseLine(const QString &raw);

    QString m_path;
    QList<Line> m_lines;
    QString m_error;
};

} // namespace platform
