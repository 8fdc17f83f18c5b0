#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>


namespace platform {

// Text code page of a table, chosen by the language driver byte of its
// header. Windows-1252 unless the byte names a DOS code page we know.
class CodePage
{
public:
    enum Id { Windows1252, Dos437, Dos850 };

    explicit CodePage(Id id = Windows1252);
    static CodePage forLanguageDriver(quint8 driver);

    Id id() const { return m_id; }
    QString decode(const char *data, qsizetype size) const;
    QByteArray encode(QStringView text) const;
    // Byte-wise UPPER/LOWER of the code page, used by index expressions.
    char upper(char c) const { return m_upper[static_cast<unsigned char>(c)]; }
    char lower(char c) const { return m_lower[static_cast<unsigned char>(c)]; }

private:
    Id m_id;
    const char16_t *m_high = nullptr; // bytes 0x80..0xFF of DOS pages
    // Shared by every copy of the page, built once per process.
    const char *m_upper = nullptr;
    const char *m_lower = nullptr;
};

} // namespace platform
