/*
 * Turns the user's choice of filter, flower or elixir into index, range and record moves on three
 * tables. open() must succeed after setProgramFolder() before a filter is set. setFilter() chooses
 * index and range for the elixirs; for the Bach flowers, chooseFlower() then limits the elixirs
 * per flower, and chooseFlowerElixir() carries the chosen name back to the full elixir table.
 * photoPath() reads whichever elixir is current at that moment.
 */
#include "refs/reference/ElixirBrowser.h"

#include "refs/reference/PetaluxTables.h"

#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

namespace petalux {

namespace {

const QString kName = QString::fromLatin1(ElixirField::Name);
const QString kBachFlower = QString::fromLatin1(ElixirField::BachFlower);

} // namespace

FilterLook filterLook(ElixirFilter filter)
{
    switch (filter) {
    case ElixirFilter::Kit1:
        return {ElixirField::Kit, "KIT 1", " ELIXIRES KIT 1", true};
    case ElixirFilter::Kit2:
        return {ElixirField::Kit, "KIT 2", " ELIXIRES KIT 2", true};
    case ElixirFilter::Kit3:
        return {ElixirField::Kit, "KIT 3", " ELIXIRES KIT 3", true};
    case ElixirFilter::Kit4:
        return {ElixirField::Kit, "KIT 4", " ELIXIRES COMBINADOS", false};
    case ElixirFilter::MasterEssences:
        return {ElixirField::Master, ElixirTable::MasterEssence, " ESENCIAS MAESTRAS", false};
    // Bach flowers share the unlimited look of All; setFilter() deals with them before it asks for
    // a look.
    case ElixirFilter::All:
    case ElixirFilter::BachFlowers:
        break;
    }
    return {ElixirField::Name, nullptr, " ELIXIRES", true};
}

ElixirBrowser::ElixirBrowser(QObject *parent)
    : QObject(parent)
    , m_elixirs(referenceTable(this, ElixirTable::Elixirs))
    , m_byFlower(referenceTable(this, ElixirTable::ByFlower))
    , m_flowers(referenceTable(this, ElixirTable::Flowers))
{
    static_cast<void>(m_byFlower->setIndexName(kBachFlower)); // noted for the open
}

void ElixirBrowser::setProgramFolder(const QString &programFolder)
{
    m_folders = ReferenceFolders::under(programFolder, ElixirTable::DataFolder, ElixirTable::ImageFolder, ElixirTable::HelpFolder);
    // These two are closed even when the folder is unchanged, so open() is needed after each call.
    for (platform::Table *table : {m_elixirs, m_byFlower}) {
        table->close();
        table->setDatabaseName(m_folders.data);
    }
    // The flowers stay open in their folder until the program folder changes.
    if (m_flowers->databaseName() != m_folders.data) {
        m_flowers->close();
        m_flowers->setDatabaseName(m_folders.data);
    }
}

shared::RecordResult ElixirBrowser::fail(platform::Table *table)
{
    const shared::RecordResult failure = shared::RecordResult::failed(*table);
    close();
    return failure;
}

shared::RecordResult ElixirBrowser::open()
{
    // An earlier setFilter() may have left the elixirs on the kit or master index, so name order
    // is asked for again.
    static_cast<void>(m_elixirs->setIndexName(kName)); // noted for the open
    for (platform::Table *table : {m_elixirs, m_byFlower}) {
        if (!table->open())
            return fail(table);
    }
    if (!m_flowers->isActive() && !m_flowers->open())
        return fail(m_flowers);
    return shared::RecordResult::done();
}

void ElixirBrowser::close()
{
    m_elixirs->close();
    m_byFlower->close();
}

shared::RecordResult ElixirBrowser::setFilter(ElixirFilter filter)
{
    // The old range belongs to the old index, so it goes before another index is chosen.
    m_elixirs->cancelRange();
    if (filter == ElixirFilter::BachFlowers) {
        const QString none = QStringLiteral("0");
        if (!m_elixirs->setIndexName(kName))
            return shared::RecordResult::failed(*m_elixirs);
        // Only records whose flower is the text "0" stay listed, so the elixirs of a previously
        // chosen flower disappear until chooseFlower() sets a range.
        if (!m_byFlower->setRange(none, none))
            return shared::RecordResult::failed(*m_byFlower);
        return shared::RecordResult::done();
    }
    const FilterLook look = filterLook(filter);
    bool ok = m_elixirs->setIndexName(QString::fromLatin1(look.index));
    if (ok && look.range) {
        const QString value = QString::fromLatin1(look.range);
        // The same value at both ends keeps the exact matches: Kit2 orders by KIT and ranges from
        // "KIT 2" to "KIT 2".
        ok = m_elixirs->setRange(value, value);
    }
    if (!ok)
        return shared::RecordResult::failed(*m_elixirs);
    if (look.range)
        m_elixirs->first();
    return shared::RecordResult::done();
}

shared::RecordResult ElixirBrowser::chooseFlower()
{
    if (!m_flowers->isActive() || m_flowers->isEmpty())
        return shared::RecordResult::done();
    const QString flower = m_flowers->asString(kBachFlower);
    if (!m_byFlower->setRange(flower, flower))
        return shared::RecordResult::failed(*m_byFlower);
    return shared::RecordResult::done();
}

// Searches by name, so the elixirs must be in name order, as setFilter(ElixirFilter::BachFlowers)
// leaves them.
void ElixirBrowser::chooseFlowerElixir()
{
    if (!m_byFlower->isActive() || m_byFlower->isEmpty())
        return;
    // With no name at or after it the elixirs stay where they are.
    static_cast<void>(m_elixirs->findNearest(m_byFlower->asString(kName)));
}

namespace {

int countOf(const platform::Table *table)
{
    return table->isActive() ? table->recordCount() : 0;
}

} // namespace

int ElixirBrowser::elixirCount() const
{
    return countOf(m_elixirs);
}

int ElixirBrowser::byFlowerCount() const
{
    return countOf(m_byFlower);
}

int ElixirBrowser::flowerCount() const
{
    return countOf(m_flowers);
}

QString ElixirBrowser::photoPath()
{
    // Set again on each call, so currentPhoto() is only as fresh as the last photoPath(). A field
    // of "ROSA  " gives "ROSA" here and a path ending in "ROSA.jpeg"; whether the file exists is
    // not checked.
    m_currentPhoto = m_elixirs->isActive() && !m_elixirs->isEmpty()
                         ? m_elixirs->asString(QString::fromLatin1(ElixirField::Photo)).trimmed()
                         : QString();
    return m_currentPhoto.isEmpty()
               ? QString()
               : platform::joinPath(m_folders.images, m_currentPhoto + QString::fromLatin1(ElixirTable::PhotoSuffix));
}

} // namespace petalux
