/*
 * Keeps a settings file as a list of lines, each with its raw text beside the section, key and
 * value parsed from it. Lookups search the lines in memory and don't touch the disk. A change
 * first reloads the file, then edits, inserts or removes a line and saves the whole list. Saving
 * uses the raw text alone, which is how comments, blank lines and spacing outlive a change to some
 * other key.
 */
#include "platform/settings/IniFile.h"

#include "platform/encoding/Cp1252.h"
#include "platform/files/AtomicFile.h"

#include <QFile>

namespace platform {

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    load();
}

QList<QString> IniFile::splitLines(const QString &text)
{
    // Text that ends in a line break yields one empty piece too many, dropped below: "a\r\nb\r\n"
    // gives "a" and "b". Otherwise each load and save would add a blank line to the file.
    QList<QString> lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Looks at one line by itself, so a key line comes back without its section; parse() fills that
// in. Comments, blank lines and lines without a key name stay of kind Other.
IniFile::Line IniFile::parseLine(const QString &raw)
{
    Line line;
    line.raw = raw;
    const QString trimmed = raw.trimmed();
    if (trimmed.startsWith(u'[')) {
        const int close = trimmed.indexOf(u']');
        line.kind = Line::Section;
        // Text after the bracket is ignored, and a missing bracket is tolerated: both "[Main] x"
        // and "[Main" name the section "Main".
        line.section = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    // The first '=' divides the line, so "a=b=c" gives key "a" and value "b=c". A ';' after it
    // belongs to the value.
    const int eq = raw.indexOf(u'=');
    if (eq <= 0)
        return line;
    line.kind = Line::Key;
    line.key = raw.left(eq).trimmed();
    // Trimming comes before the quotes are removed, so blanks inside quotes survive. The size
    // check below keeps a lone quote mark from counting as a pair.
    line.value = raw.mid(eq + 1).trimmed();
    // Windows strips one pair of surrounding quotes from a value.
    if (line.value.size() >= 2
        && ((line.value.startsWith(u'"') && line.value.endsWith(u'"'))
            || (line.value.startsWith(u'\'') && line.value.endsWith(u'\''))))
        line.value = line.value.mid(1, line.value.size() - 2);
    return line;
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

void IniFile::load()
{
    QFile file(m_path);
    // A file that can't be opened reads as empty, so a path that doesn't exist yet starts out with
    // no keys.
    parse(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

void IniFile::parse(const QByteArray &bytes)
{
    m_lines.clear();
    QString text;
    // A UTF-8 byte order mark selects UTF-8; save() writes Windows-1252 and puts no mark back.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = decodeCp1252(bytes);
    // Keys above the first header belong to the section with the empty name.
    QString section;
    for (const QString &raw : splitLines(text)) {
        Line line = parseLine(raw);
        if (line.kind == Line::Section)
            section = line.section;
        else if (line.kind == Line::Key)
            line.section = section;
        m_lines.append(line);
    }
}

bool IniFile::save()
{
    QByteArray out;
    for (const Line &line : std::as_const(m_lines)) {
        // Only raw reaches the disk, so code that changes a key or value must set raw to match.
        out += encodeCp1252(line.raw);
        out += "\r\n";
    }
    return writeFileAtomically(m_path, out, &m_error);
}

// Returns the first match, so of duplicate keys the topmost counts. Sections that appear twice are
// searched as one.
int IniFile::findKey(const QString &section, const QString &key) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Key && line.section.compare(section, Qt::CaseInsensitive) == 0
            && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const int i = findKey(section, key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    QString text = readString(section, key).trimmed();
    bool ok = false;
    int value = 0;
    // The old reader also took hexadecimal written with a "$" or "0x" prefix.
    if (text.startsWith(u'$'))
        value = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok);
    // Empty text, trailing characters and numbers too large for int all give the default; "$1F"
    // and "0x1F" both give 31.
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero number is true. Words such as "yes" are not numbers and give the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &line : m_lines) {
        // Names that differ only in case are listed once, in the spelling that comes first in the
        // file.
        if (line.kind == Line::Section && !out.contains(line.section, Qt::CaseInsensitive))
            out.append(line.section);
    }
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Key && line.section.compare(section, Qt::CaseInsensitive) == 0
            && !out.contains(line.key, Qt::CaseInsensitive))
            out.append(line.key);
    }
    return out;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    load(); // another window of the program may have written meanwhile
    Line line;
    line.kind = Line::Key;
    line.section = section;
    line.key = key;
    line.value = value;
    line.raw = key + u'=' + value;

    const int existing = findKey(section, key);
    if (existing >= 0) {
        // Keep the spelling of the key as the file has it.
        line.key = m_lines[existing].key;
        line.raw = line.key + u'=' + value;
        m_lines[existing] = line;
        return save();
    }
    int header = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Section
            && m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0) {
            header = i;
            break;
        }
    }
    // A new section goes to the end of the file, header first, so that the key falls under it when
    // read back.
    if (header < 0) {
        Line head;
        head.kind = Line::Section;
        head.section = section;
        head.raw = u'[' + section + u']';
        m_lines.append(head);
        m_lines.append(line);
        return save();
    }
    // After the last key of the section, so blank lines between sections stay put.
    int insertAt = header + 1;
    // With "[A]", "x=1", a blank line and "[B]" at 0 to 3, a new key for A goes in at 2, before
    // the blank line. A section without keys gets it right below its header.
    for (int i = header + 1; i < m_lines.size() && m_lines[i].kind != Line::Section; ++i) {
        if (m_lines[i].kind == Line::Key)
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, line);
    return save();
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    load();
    const int i = findKey(section, key);
    if (i < 0)
        return true;
    m_lines.removeAt(i);
    return save();
}

} // namespace platform
