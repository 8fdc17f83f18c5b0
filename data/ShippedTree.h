#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QImage;

namespace datagen {

// Writes a program folder tree. Names are resolved without regard to case,
// and a file that exists (in any spelling) is never overwritten: it may hold
// a practitioner's data.
class ShippedTree
{
public:
    explicit ShippedTree(const QString &programFolder);

    QString root() const { return m_root; }
    // Full path of a name relative to the program folder ("\" or "/").
    QString path(const QString &relative) const;

    bool ensureFolder(const QString &relative);
    // Each returns true when the file exists afterwards (written now or before).
    bool writeFile(const QString &relative, const QByteArray &bytes);
    bool writeText(const QString &relative, const QString &text); // Windows-1252, CRLF
    bool writeImage(const QString &relative, const QImage &image, const char *format);

    // Records a file that could not be made; the generator then fails.
    void addError(const QString &error) { m_errors << error; }

    QStringList written() const { return m_written; }
    QStringList errors() const { return m_errors; }

private:
    bool prepare(const QString &relative, QString *target);

    QString m_root;
    QStringList m_written;
    QStringList m_errors;
};

// Writes every program's shipped data.
void writeAll(ShippedTree &tree);

} // namespace datagen
