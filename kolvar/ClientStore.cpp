#include "kolvar/ClientStore.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

#include <QFile>

#include <algorithm>

namespace kolvar {

ClientStore::ClientStore(TBases &bases)
    : m_bases(bases)
{
}

int ClientStore::currentCode() const
{
    const platform::Table *clients = m_bases.clients();
    return clients->isActive() && !clients->isEmpty() ? clients->asInteger(QLatin1String(Field::Code)) : 0;
}

RecordResult ClientStore::addClient(int *code)
{
    platform::Table *clients = m_bases.clients();
    if (!clients->setIndexName(QLatin1String(IndexName::ClientsByCode)))
        return RecordResult::failed(*clients);
    clients->last();
    *code = std::max(0, clients->isEmpty() ? 0 : clients->asInteger(QLatin1String(Field::Code))) + 1;
    if (!clients->insert() || !clients->setValue(QLatin1String(Field::Code), *code))
        return RecordResult::failed(*clients);
    for (const platform::FieldDef &field : clientesFields()) {
        if (field.type == 'L' && !clients->setValue(field.name, false))
            return RecordResult::failed(*clients);
    }
    if (!clients->setValue(QLatin1String(Field::Reactions), QStringLiteral("F")))
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

QString ClientStore::photoPath(const QString &imageFolder, const QString &code, const QString &suffix)
{
    return platform::resolvePath(platform::joinPath(imageFolder, code + suffix));
}

QString ClientStore::removeFile(const QString &path)
{
    QFile existing(path);
    if (existing.exists() && !existing.remove())
        return QStringLiteral("No se puede borrar el fichero %1").arg(path);
    return QString();
}

QStringList ClientStore::removeClientFiles(const QString &code, const ClientFolders &folders)
{
    QStringList errors;
    if (code.isEmpty())
        return errors;
    for (const QString &path : {photoPath(folders.images, code, QStringLiteral(".jpg")),
                                photoPath(folders.images, code, QStringLiteral(".bmp")),
                                platform::resolvePath(platform::joinPath(folders.reports, code))}) {
        const QString error = removeFile(path);
        if (!error.isEmpty())
            errors << error;
    }
    return errors;
}

RecordResult ClientStore::deleteReadings(int code)
{
    platform::Table *readings = m_bases.history();
    readings->close();
    if (!readings->setIndexName(QLatin1String(IndexName::HistoryByClient)) || !readings->open())
        return RecordResult::failed(*readings);
    bool ok = true;
    if (readings->findKey(code)) {
        while (ok && !readings->eof() && readings->asInteger(QLatin1String(Field::ClientCode)) == code)
            ok = readings->remove();
    }
    ok = ok && readings->flush(); // the client's readings are gone from the disk too
    const RecordResult result = ok ? RecordResult::done() : RecordResult::failed(*readings);
    readings->close();
    return result;
}

RecordResult ClientStore::deleteCurrentClient(const ClientFolders &folders, QStringList *fileErrors)
{
    platform::Table *clients = m_bases.clients();
    const int code = clients->asInteger(QLatin1String(Field::Code));
    *fileErrors = removeClientFiles(QString::number(code), folders);
    if (RecordResult readings = deleteReadings(code); !readings)
        return readings;
    if (!clients->remove())
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

} // namespace kolvar
