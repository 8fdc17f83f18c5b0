/*
 * Reads, edits and deletes clients in the table that TBases hands out. The methods work on that
 * table's current row and edit state and hold no copy, so moving the table changes what they
 * return. Typed birth dates arrive as text: modify and confirm put the row into editing, pass the
 * text through storeBirthDate, which checks it, and then post.
 */
#include "nivo/ClientStore.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/paths/Paths.h"
#include "platform/table/Table.h"
#include "shared/records/ClientRecords.h"

#include <QRegularExpression>

namespace nivo {

ClientStore::ClientStore(TBases &bases)
    : m_bases(bases)
{
}

RecordResult ClientStore::openByName()
{
    platform::Table *clients = m_bases.clients();
    // The index is set first, so a closed table opens already in name order; an open one is just
    // reordered.
    if (!clients->setIndexName(QLatin1String(IndexName::ClientsByName)) || (!clients->isActive() && !clients->open()))
        return RecordResult::failed(*clients);
    clients->first();
    return RecordResult::done();
}

void ClientStore::close()
{
    m_bases.clients()->close();
}

bool ClientStore::isOpen() const
{
    return m_bases.clients()->isActive();
}

bool ClientStore::hasCurrent() const
{
    const platform::Table *clients = m_bases.clients();
    return clients->isActive() && !clients->isEmpty();
}

int ClientStore::currentCode() const
{
    // 0 stands for no client, whether the table is closed or empty.
    return hasCurrent() ? m_bases.clients()->asInteger(QLatin1String(Field::Code)) : 0;
}

QString ClientStore::currentName() const
{
    return hasCurrent() ? m_bases.clients()->asString(QLatin1String(Field::Name)) : QString();
}

QDate ClientStore::currentBirthDate() const
{
    return hasCurrent() ? m_bases.clients()->asDate(QLatin1String(Field::BirthDate)) : QDate();
}

QString ClientStore::currentNotes() const
{
    return hasCurrent() ? m_bases.clients()->asString(QLatin1String(Field::Notes)) : QString();
}

bool ClientStore::hasPendingChanges() const
{
    const platform::Table::State state = m_bases.clients()->state();
    return state == platform::Table::State::Edit || state == platform::Table::State::Insert;
}

RecordResult ClientStore::addClient(int *code)
{
    return shared::insertWithNextCode(*m_bases.clients(), QLatin1String(IndexName::ClientsByCode),
                                      QLatin1String(Field::Code), code);
}

// An untouched date box may still hold its separators: "  /  /    " loses the slashes, trims to
// nothing and counts as blank.
bool ClientStore::isBlankDate(const QString &typed)
{
    return QString(typed).remove(u'/').trimmed().isEmpty();
}

// A blank date passes. "3/5/60" is refused even if parseDate can read it, because four digits must
// follow the last slash; spaces after them are allowed.
RecordResult ClientStore::checkBirthDate(const QString &typed)
{
    if (isBlankDate(typed))
        return RecordResult::done();
    // The box asks for the year in full: a year cut short is refused, never
    // guessed into a century.
    static const QRegularExpression fullYear(QStringLiteral("/\\d{4}\\s*$"));
    if (!platform::parseDate(typed) || !fullYear.match(typed).hasMatch())
        return RecordResult::failed(QStringLiteral("'%1' no es una fecha válida").arg(typed.trimmed()));
    return RecordResult::done();
}

// A blank text leaves the stored date as it is, so emptying the box does not erase it. The row
// must already be in editing, which modify and confirm see to.
RecordResult ClientStore::storeBirthDate(const QString &typed)
{
    if (isBlankDate(typed))
        return RecordResult::done();
    if (RecordResult checked = checkBirthDate(typed); !checked)
        return checked;
    platform::Table *clients = m_bases.clients();
    if (!clients->setValue(QLatin1String(Field::BirthDate), *platform::parseDate(typed)))
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

bool ClientStore::canModify() const
{
    // Editing an empty list would add a client without a code.
    const platform::Table *clients = m_bases.clients();
    // An insert under way passes even while the list counts as empty.
    return clients->isActive() && (!clients->isEmpty() || clients->state() == platform::Table::State::Insert);
}

// A refused date returns before post, so the row stays in editing until a later post or
// cancelChanges.
RecordResult ClientStore::modify(const QString &typedDate)
{
    platform::Table *clients = m_bases.clients();
    if (!clients->edit())
        return RecordResult::failed(*clients);
    if (RecordResult stored = storeBirthDate(typedDate); !stored)
        return stored;
    if (!clients->post())
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

// Posts when the row is already in editing or the typed date differs from the stored one;
// otherwise it succeeds with posted false.
RecordResult ClientStore::confirm(const QString &typedDate, bool *posted)
{
    *posted = false;
    platform::Table *clients = m_bases.clients();
    if (!clients->isActive())
        return RecordResult::done();
    const bool editing = hasPendingChanges();
    const std::optional<QDate> typed = platform::parseDate(typedDate);
    // A text that cannot be parsed counts as a change, so that storeBirthDate refuses it with a
    // message instead of its being passed over. Typing the stored date again is no change.
    const bool dateChanged = !isBlankDate(typedDate) && (!typed || *typed != currentBirthDate());
    if (!editing && !dateChanged)
        return RecordResult::done();
    if (!editing && !clients->edit())
        return RecordResult::failed(*clients);
    if (RecordResult stored = storeBirthDate(typedDate); !stored)
        return stored;
    if (!clients->post())
        return RecordResult::failed(*clients);
    *posted = true;
    // posted is already true here, so a failure to set the index still tells the caller that the
    // client was saved.
    if (!clients->setIndexName(QLatin1String(IndexName::ClientsByName)))
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

bool ClientStore::cancelChanges()
{
    platform::Table *clients = m_bases.clients();
    // Read before cancel, which ends the insert; afterwards a dropped new client could not be told
    // from a dropped edit.
    const bool droppingNew = clients->state() == platform::Table::State::Insert;
    clients->cancel();
    return droppingNew;
}

// Needs the table open on the client to be read. Sex and blood group count as missing when they
// hold nothing but spaces, and the messages come in a fixed order.
QStringList ClientStore::missingForReading() const
{
    const platform::Table *clients = m_bases.clients();
    QStringList missing;
    if (clients->isNull(QLatin1String(Field::BirthDate)))
        missing << QStringLiteral("Introducir Fecha Nacimiento !");
    if (clients->asString(QLatin1String(Field::Sex)).trimmed().isEmpty())
        missing << QStringLiteral("Introducir Sexo (H=Hombre - M=Mujer) !");
    if (clients->asString(QLatin1String(Field::BloodGroup)).trimmed().isEmpty())
        missing << QStringLiteral("Introducir Grupo Sanguíneo !");
    return missing;
}

QString ClientStore::photoPath(const QString &clientImages, const QString &code)
{
    return platform::resolvePath(platform::joinPath(clientImages, code + QStringLiteral(".bmp")));
}

// Client 12 gives 12.bmp, 12D.bmp and 12I.bmp in the image folder, and the report prefix followed
// by 12. Without a code the paths would shrink to ".bmp" and the bare prefix, so the list is empty
// then.
QStringList ClientStore::clientFiles(const QString &code, const ClientFolders &folders)
{
    if (code.isEmpty())
        return {};
    return {photoPath(folders.clientImages, code), photoPath(folders.clientImages, code + u'D'),
            photoPath(folders.clientImages, code + u'I'), platform::resolvePath(folders.reportPrefix + code)};
}

// Needs a current client, whose code is read first because the later steps all use it. A file that
// cannot be removed is noted in fileErrors and does not stop the rest, while a failure in the
// history or the photos does. The client's own row goes last, so after such a failure it is still
// there and the deletion can be started again.
RecordResult ClientStore::deleteCurrentClient(const ClientFolders &folders, QStringList *fileErrors)
{
    platform::Table *clients = m_bases.clients();
    const int code = clients->asInteger(QLatin1String(Field::Code));
    fileErrors->clear();
    for (const QString &path : clientFiles(QString::number(code), folders)) {
        if (const QString error = shared::removeFile(path); !error.isEmpty())
            *fileErrors << error;
    }
    // The history is left closed, as the windows expect to open it themselves.
    m_bases.history()->close();
    if (RecordResult readings = shared::deleteRowsOf(*m_bases.history(), QLatin1String(IndexName::HistoryByClient),
                                                     QLatin1String(Field::HistoryClient), code);
        !readings)
        return readings;
    if (RecordResult photos = shared::deleteRowsOf(*m_bases.photos(), QLatin1String(IndexName::PhotosByClient),
                                                   QLatin1String(Field::PhotoClient), code);
        !photos)
        return photos;
    if (!clients->remove())
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

} // namespace nivo
