/*
 * Gives the windows the clients table as codes, summaries and results, without table calls of
 * their own. The store holds just a reference to the data module: index, range, current record and
 * pending change live in the shared table, so a call that moves or reorders it affects the calls
 * after it. The list is opened first; adding a client or setting a field then leaves a change
 * pending until it is posted or cancelled. Deleting works through the current record, whose code
 * leads to the files and readings.
 */
#include "kolvar/ClientStore.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "shared/records/ClientRecords.h"

#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

namespace kolvar {

ClientStore::ClientStore(TBases &bases)
    : m_bases(bases)
{
}

namespace {

// The error is read from `table` after the call has run, so pass the table the call was made on.
// Callers join steps with &&, which stops at the first refusal and keeps its error as the one
// reported.
RecordResult doneOr(bool ok, const platform::Table &table)
{
    return ok ? RecordResult::done() : RecordResult::failed(table);
}

} // namespace

RecordResult ClientStore::openByName()
{
    platform::Table *clients = m_bases.clients();
    // The index is chosen before the open, so the list is in name order from the start and first()
    // lands on the first name.
    if (!clients->setIndexName(QLatin1String(IndexName::ClientsByName)) || !clients->open())
        return RecordResult::failed(*clients);
    clients->first();
    return RecordResult::done();
}

void ClientStore::close()
{
    m_bases.clients()->close();
    m_bases.readingTemplate()->close();
}

bool ClientStore::isOpen() const
{
    return m_bases.clients()->isActive();
}

bool ClientStore::isEmpty() const
{
    return m_bases.clients()->isEmpty();
}

int ClientStore::count() const
{
    return m_bases.clients()->recordCount();
}

int ClientStore::currentCode() const
{
    const platform::Table *clients = m_bases.clients();
    // Both tests come before the read, so that no field is asked for when there is no record
    // behind it.
    return clients->isActive() && !clients->isEmpty() ? clients->asInteger(QLatin1String(Field::Code)) : 0;
}

ClientSummary ClientStore::current() const
{
    const platform::Table *clients = m_bases.clients();
    // A closed table gives the default summary, with code 0 and empty texts.
    if (!clients->isActive())
        return {};
    const auto text = [clients](const char *field) { return clients->asString(QLatin1String(field)); };
    return {clients->asInteger(QLatin1String(Field::Code)), text(Field::Name),  text(Field::Sex),
            text(Field::BloodGroup),                        text(Field::Town), text(Field::BirthDate)};
}

int ClientStore::browsedRecord() const
{
    return isBrowsing() ? m_bases.clients()->recNo() : 0;
}

bool ClientStore::isBrowsing() const
{
    return m_bases.clients()->state() == platform::Table::State::Browse;
}

bool ClientStore::isAdding() const
{
    return m_bases.clients()->state() == platform::Table::State::Insert;
}

bool ClientStore::hasChanges() const
{
    const platform::Table::State state = m_bases.clients()->state();
    return state == platform::Table::State::Edit || state == platform::Table::State::Insert;
}

// A client being added to an empty list counts, because hasChanges() is asked before isEmpty().
// saveCurrent() does not repeat this test, so ask here first.
bool ClientStore::hasRecord() const
{
    // Editing an empty list would add a client without a code.
    return isOpen() && (hasChanges() || !isEmpty());
}

QStringList ClientStore::missingForReading() const
{
    const platform::Table *clients = m_bases.clients();
    // The order of this array is the order of the messages. They are decoded as UTF-8 because one
    // has an accented letter.
    const struct
    {
        const char *field;
        const char *message;
    } required[] = {
        {Field::BirthDate, "Introducir Fecha Nacimiento !"},
        {Field::Sex, "Introducir Sexo (H=Hombre - M=Mujer) !"},
        {Field::BloodGroup, "Introducir Grupo Sanguíneo !"},
    };
    QStringList messages;
    for (const auto &field : required) {
        // A field holding nothing but spaces counts as missing.
        if (clients->asString(QLatin1String(field.field)).trimmed().isEmpty())
            messages << QString::fromUtf8(field.message);
    }
    return messages;
}

RecordResult ClientStore::findByName(const QString &text)
{
    platform::Table *clients = m_bases.clients();
    // The search goes by the index in use, so name order is set first. findNearest() below leaves
    // the index alone and searches in whatever order the list has.
    return doneOr(clients->setIndexName(QLatin1String(IndexName::ClientsByName)) && clients->findNearest(text),
                  *clients);
}

RecordResult ClientStore::findNearest(const QString &typed)
{
    platform::Table *clients = m_bases.clients();
    return doneOr(clients->findNearest(typed), *clients);
}

RecordResult ClientStore::limitToTown()
{
    platform::Table *clients = m_bases.clients();
    // The town is read before the index and range change, while the list is still on the chosen
    // client. Used as both ends of the range, "Reus" to "Reus", it keeps that town's clients.
    const QString town = clients->asString(QLatin1String(Field::Town));
    return doneOr(clients->setIndexName(QLatin1String(IndexName::ClientsByTown)) && clients->setRange(town, town),
                  *clients);
}

// The index is not changed here: orderByName() is the separate step that brings back name order.
bool ClientStore::liftTownLimit()
{
    platform::Table *clients = m_bases.clients();
    if (!clients->hasRange())
        return false;
    clients->cancelRange();
    return true;
}

RecordResult ClientStore::orderByName()
{
    platform::Table *clients = m_bases.clients();
    return doneOr(clients->setIndexName(QLatin1String(IndexName::ClientsByName)), *clients);
}

RecordResult ClientStore::saveCurrent(const std::optional<QDate> &birthDate)
{
    platform::Table *clients = m_bases.clients();
    if (!clients->edit())
        return RecordResult::failed(*clients);
    // A refused date returns before post(), so this call writes nothing of the change.
    if (birthDate && !clients->setValue(QLatin1String(Field::BirthDate), *birthDate))
        return RecordResult::failed(*clients);
    return post();
}

RecordResult ClientStore::post()
{
    platform::Table *clients = m_bases.clients();
    return doneOr(clients->post(), *clients);
}

QString ClientStore::fieldText(const QString &field) const
{
    return m_bases.clients()->asString(field);
}

RecordResult ClientStore::setFieldText(const QString &field, const QString &text)
{
    platform::Table *clients = m_bases.clients();
    // Equal text returns before edit(), so passing through a field without altering it does not
    // start a change that hasChanges() would report.
    if (clients->asString(field) == text)
        return RecordResult::done();
    return doneOr(clients->edit() && clients->setValue(field, text), *clients);
}

bool ClientStore::cancelChanges()
{
    platform::Table *clients = m_bases.clients();
    // Asked before cancel(), which ends the insert state that isAdding() looks at.
    const bool adding = isAdding();
    clients->cancel();
    return adding;
}

RecordResult ClientStore::addClient(int *code)
{
    platform::Table *clients = m_bases.clients();
    // On success the table is left inserting, and the defaults below go into that new record. If
    // one of them is refused, the method returns without cancelling; cancelChanges() drops the
    // record.
    if (RecordResult inserted = shared::insertWithNextCode(*clients, QLatin1String(IndexName::ClientsByCode),
                                                           QLatin1String(Field::Code), code);
        !inserted)
        return inserted;
    // The flags are found by their type, 'L' for logical, in the table's definition, so a flag
    // added there gets its false without a change here.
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
    // The suffix follows the code directly: code "12" with ".jpg" names "12.jpg" in the image
    // folder.
    return platform::resolvePath(platform::joinPath(imageFolder, code + suffix));
}

QStringList ClientStore::removeClientFiles(const QString &code, const ClientFolders &folders)
{
    QStringList errors;
    // With an empty code the report path would have no file name of its own, and the photos would
    // be plain ".jpg" and ".bmp".
    if (code.isEmpty())
        return errors;
    for (const QString &path : {photoPath(folders.images, code, QStringLiteral(".jpg")),
                                photoPath(folders.images, code, QStringLiteral(".bmp")),
                                platform::resolvePath(platform::joinPath(folders.reports, code))}) {
        // An empty text means success. An error is noted and the loop goes on, so a photo that
        // cannot be removed does not keep the report from being tried.
        const QString error = shared::removeFile(path);
        if (!error.isEmpty())
            errors << error;
    }
    return errors;
}

RecordResult ClientStore::deleteReadings(int code)
{
    // Read afresh from the file, and closed again afterwards.
    platform::Table *readings = m_bases.history();
    readings->close();
    return shared::deleteRowsOf(*readings, QLatin1String(IndexName::HistoryByClient),
                                QLatin1String(Field::ClientCode), code);
}

RecordResult ClientStore::deleteCurrentClient(const ClientFolders &folders, QStringList *fileErrors)
{
    platform::Table *clients = m_bases.clients();
    // Read while the record still exists: the files and the readings are both found by this code.
    // `fileErrors` is written on the next line and must not be null.
    const int code = clients->asInteger(QLatin1String(Field::Code));
    *fileErrors = removeClientFiles(QString::number(code), folders);
    // Files that stayed do not stop the deletion, but a failure here does, before the record goes,
    // so no readings are left without their client. The files removed above are not restored.
    if (RecordResult readings = deleteReadings(code); !readings)
        return readings;
    if (!clients->remove())
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

} // namespace kolvar
