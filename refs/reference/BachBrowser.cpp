/*
 * Moves through the Bach flower tables for a browsing window. A mode selects the left list,
 * chooseEntry() narrows the listed flowers to the entry under the list's cursor, and showFlower()
 * moves the flowers table, which the texts follow through a master link. setProgramFolder() must
 * come before open(), since it tells the tables where their files are. A failure while opening
 * tables closes them all.
 */
#include "refs/reference/BachBrowser.h"

#include "refs/reference/PetaluxTables.h"

#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

namespace petalux {

namespace {

const QString kCode = QString::fromLatin1(BachField::Code);

} // namespace

// The flower mode has no list file of its own and shares the symptom answer; setMode() handles
// that mode without calling this.
ListLook listLook(BrowseMode mode)
{
    switch (mode) {
    case BrowseMode::Groups:
        return {BachTable::Groups, BachIndex::Groups, 10, 1, " GRUPOS"};
    case BrowseMode::Keys:
        return {BachTable::Keys, BachIndex::Keys, 8, 2, " CLAVES"};
    case BrowseMode::Signs:
        return {BachTable::Signs, BachIndex::Signs, 10, 3, " ASTROS"};
    case BrowseMode::Symptoms:
    case BrowseMode::Flowers:
        break;
    }
    return {BachTable::Symptoms, BachIndex::Symptoms, 10, 2, " SINTOMAS"};
}

BachBrowser::BachBrowser(QObject *parent)
    : QObject(parent)
    , m_flowers(referenceTable(this, BachTable::Flowers))
    , m_flowerTexts(referenceTable(this, BachTable::FlowerTexts))
    , m_list(referenceTable(this, BachTable::Symptoms))
    , m_flowerList(referenceTable(this, BachTable::FlowerList))
    , m_symptomIndex(referenceTable(this, BachTable::SymptomIndex))
{
    // Noted for the open.
    static_cast<void>(m_flowers->setIndexName(kCode));
    static_cast<void>(m_flowerTexts->setIndexName(kCode));
    static_cast<void>(m_symptomIndex->setIndexName(QString::fromLatin1(BachField::Symptom)));
}

void BachBrowser::setProgramFolder(const QString &programFolder)
{
    m_folders = ReferenceFolders::under(programFolder, BachTable::DataFolder, BachTable::ImageFolder, BachTable::HelpFolder);
    for (platform::Table *table : {m_flowers, m_flowerTexts, m_list, m_flowerList, m_symptomIndex})
        table->setDatabaseName(m_folders.data);
}

// The failure is taken from the table before close() touches that same table.
shared::RecordResult BachBrowser::fail(const platform::Table *table)
{
    const shared::RecordResult failure = shared::RecordResult::failed(*table);
    close();
    return failure;
}

// The master link comes last, when both of its tables are open. openList() has already closed
// everything if it fails, so its result is passed on as it is.
shared::RecordResult BachBrowser::open()
{
    if (!m_flowers->open())
        return fail(m_flowers);
    if (const shared::RecordResult opened = openList(listLook(BrowseMode::Symptoms)); !opened)
        return opened;
    for (platform::Table *table : {m_flowerList, m_symptomIndex, m_flowerTexts}) {
        if (!table->open())
            return fail(table);
    }
    if (!m_flowerTexts->setMasterLink(m_flowers, kCode, kCode))
        return fail(m_flowerTexts);
    return shared::RecordResult::done();
}

// The link is taken off before either of its tables closes.
void BachBrowser::close()
{
    m_flowerTexts->clearMasterLink();
    for (platform::Table *table : {m_flowers, m_list, m_flowerList, m_symptomIndex, m_flowerTexts})
        table->close();
}

// The list table is left out of the test because it is closed on purpose in flower mode.
bool BachBrowser::isOpen() const
{
    return m_flowers->isActive() && m_flowerTexts->isActive();
}

// One table object serves the symptom, group, key and sign files in turn, so it must be closed
// before it is given another file and index.
shared::RecordResult BachBrowser::openList(const ListLook &look)
{
    m_list->close();
    m_list->setTableName(QString::fromLatin1(look.file));
    static_cast<void>(m_list->setIndexName(QString::fromLatin1(look.index))); // noted for the open
    if (!m_list->open())
        return fail(m_list);
    return shared::RecordResult::done();
}

shared::RecordResult BachBrowser::setMode(BrowseMode mode)
{
    m_mode = mode;
    if (mode != BrowseMode::Flowers)
        return openList(listLook(mode));
    m_list->close();
    if (!m_flowerList->isActive() && !m_flowerList->open())
        return fail(m_flowerList);
    // Removes the range that an earlier chooseEntry() may have left; otherwise only the flowers of
    // that last entry would be listed. The index then orders the full list by name.
    m_flowerList->cancelRange();
    if (!m_flowerList->setIndexName(QString::fromLatin1(BachField::ListedName)))
        return fail(m_flowerList);
    m_flowerList->first();
    return shared::RecordResult::done();
}

bool BachBrowser::isListOpen() const
{
    return m_list->isActive();
}

QStringList BachBrowser::listFields() const
{
    QStringList names;
    // The open test sits in the loop condition, so a closed list gives no names.
    for (int field = 0; m_list->isActive() && field < m_list->fieldCount(); ++field)
        names << m_list->field(field).name;
    return names;
}

int BachBrowser::listCount() const
{
    return m_list->isActive() ? m_list->recordCount() : 0;
}

int BachBrowser::listedFlowerCount() const
{
    return listedFlowers()->recordCount();
}

platform::Table *BachBrowser::listedFlowers() const
{
    // Symptoms have their own table of flowers; the other modes all use the flower list.
    return m_mode == BrowseMode::Symptoms ? m_symptomIndex : m_flowerList;
}

// One field name does three jobs: it is read from the list's current row, names the index of the
// listed flowers, and so decides what the range compares. In group mode, for example, the row's
// group value becomes both ends of the range, leaving just the flowers of that group. A closed or
// empty list counts as success and changes nothing.
shared::RecordResult BachBrowser::chooseEntry()
{
    if (m_mode == BrowseMode::Flowers || !m_list->isActive() || m_list->isEmpty())
        return shared::RecordResult::done();
    const char *field = nullptr;
    switch (m_mode) {
    case BrowseMode::Symptoms:
        field = BachField::Symptom;
        break;
    case BrowseMode::Groups:
        field = BachField::Group;
        break;
    case BrowseMode::Keys:
        field = BachField::Code;
        break;
    case BrowseMode::Signs:
        field = BachField::Sign;
        break;
    // Already answered at the top; present so that the switch covers each mode.
    case BrowseMode::Flowers:
        return shared::RecordResult::done();
    }
    const QString name = QString::fromLatin1(field);
    const QVariant value = m_list->value(name);
    platform::Table *listed = listedFlowers();
    // The old range belongs to the previous index, so it goes before the index changes.
    listed->cancelRange();
    // Unlike a failed open, a failure here leaves the tables open.
    if (!listed->setIndexName(name) || !listed->setRange(value, value))
        return shared::RecordResult::failed(*listed);
    listed->first();
    // A flower missing from the flowers table leaves the detail as it was.
    if (const std::optional<int> code = chosenFlower())
        static_cast<void>(showFlower(*code));
    return shared::RecordResult::done();
}

// Reads the code at the cursor of whichever table lists the flowers now; no value when that table
// is closed or has no rows in range.
std::optional<int> BachBrowser::chosenFlower() const
{
    const platform::Table *listed = listedFlowers();
    if (!listed->isActive() || listed->isEmpty())
        return std::nullopt;
    return listed->asInteger(kCode);
}

// On success the flower texts move along through the master link. False means that the table is
// closed or has no such code.
bool BachBrowser::showFlower(int code)
{
    return m_flowers->isActive() && m_flowers->findKey(code);
}

// An empty result means there is no flower or its photo field is blank. Spaces around the stored
// name are cut off; whether the file exists is not checked here.
QString BachBrowser::photoPath() const
{
    if (!m_flowers->isActive() || m_flowers->isEmpty())
        return QString();
    const QString photo = m_flowers->asString(QString::fromLatin1(BachField::Photo)).trimmed();
    return photo.isEmpty() ? QString() : platform::joinPath(m_folders.images, photo);
}

QString BachBrowser::startPicturePath() const
{
    return platform::joinPath(m_folders.images, QString::fromLatin1(BachTable::StartPicture));
}

// Moves only the list's cursor; the listed flowers stay as they are until chooseEntry() is called.
// The text is searched in upper case, so "miedo" is looked up as "MIEDO".
bool BachBrowser::findSymptom(const QString &text)
{
    if (m_mode != BrowseMode::Symptoms || !m_list->isActive())
        return false;
    m_list->first();
    return m_list->findNearest(text.toUpper());
}

} // namespace petalux
