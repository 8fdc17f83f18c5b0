// Reads arbitrary bytes as the installer's checksum file and as the journal
// of an interrupted install. Every entry taken must name a file inside the
// program folder, and a journal taken must read back the same once written.
#include "data/InstallJournal.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const datagen::ManifestEntry &entry : datagen::parseManifest(bytes)) {
        if (entry.sum.size() != 64 || entry.name.isEmpty() || entry.name.startsWith(u'/')
            || QString(entry.name).replace(u'\\', u'/').split(u'/').contains(QStringLiteral("..")))
            __builtin_trap();
    }
    const std::optional<datagen::InstallJournal> journal = datagen::parseJournal(bytes);
    if (journal) {
        for (const auto &[temporary, target] : journal->renames) {
            if (target.startsWith(u'/') || !temporary.startsWith(target))
                __builtin_trap();
        }
        const std::optional<datagen::InstallJournal> again = datagen::parseJournal(datagen::journalBytes(*journal));
        if (!again || again->renames != journal->renames || again->manifest != journal->manifest)
            __builtin_trap();
    }
    return 0;
}
