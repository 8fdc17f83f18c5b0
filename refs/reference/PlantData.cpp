/*
 * Owns the plant, detail, indication and link tables and brings them up as one unit: open() closes
 * what was open, opens each table, then links the details to the current plant by code, and on a
 * failure closes them all again. The order of opening and closing comes from openingOrder().
 * Beside this stand the record helpers: postRecord() writes one record or cancels the attempt, and
 * checkTexts() tests values without writing them.
 */
#include "refs/reference/PlantData.h"

#include "platform/paths/Paths.h"
#include "platform/table/FieldText.h"
#include "platform/table/Table.h"
#include "shared/records/KeyedRecords.h"

#include <QScopeGuard>

namespace silvarium {

shared::RecordResult postRecord(platform::Table &table, bool appending, const QVariantMap &values)
{
    // Without appending, the table's current record is edited. The first value refused ends the
    // loop and skips post().
    bool ok = appending ? table.append() : table.edit();
    for (auto it = values.cbegin(); ok && it != values.cend(); ++it)
        ok = table.setValue(it.key(), it.value());
    if (ok && table.post())
        return shared::RecordResult::done();
    // The reason is taken before cancel(), which drops the half-filled record so that the table is
    // not left in an edit state.
    const shared::RecordResult failure = shared::RecordResult::failed(table);
    table.cancel();
    return failure;
}

QString plantNameTaken()
{
    return QStringLiteral("Ya existe una planta llamada %1");
}

shared::RecordResult checkTexts(const platform::Table &table, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int field = table.fieldIndex(it.key());
        // A name the table lacks is passed over; among the others, the first refusal in the map's
        // key order is the one reported.
        if (field < 0)
            continue;
        const QString refusal = platform::textRefusal(table.field(field), table.codePage(), it.value().toString());
        if (!refusal.isEmpty())
            return shared::RecordResult::failed(refusal);
    }
    return shared::RecordResult::done();
}

PlantFolders PlantFolders::under(const QString &programFolder)
{
    QString program = programFolder;
    // Either separator counts, so "C:/Suite" becomes "C:/Suite/" while a folder already ending in
    // a backslash stays as it is.
    if (!program.endsWith(u'/') && !program.endsWith(u'\\'))
        program += u'/';
    return {program, platform::joinPath(program, QString::fromLatin1(PlantFolder::Data)),
            platform::joinPath(program, QString::fromLatin1(PlantFolder::Images)),
            platform::joinPath(program, QString::fromLatin1(PlantFolder::Help))};
}

PlantData::PlantData(QObject *parent)
    : QObject(parent)
{
    auto table = [this](const char *file) {
        auto *created = new platform::Table(this);
        created->setTableName(QString::fromLatin1(file));
        return created;
    };
    m_plants = table(PlantTable::Plants);
    for (int i = 0; i < DetailCount; ++i)
        m_details[size_t(i)] = table(detailTable(Detail(i)));
    m_indications = table(PlantTable::Indications);
    m_links = table(PlantTable::Links);
    // Kolvar's plant window and Silvarium share these tables; the practitioner
    // knows plants and indications by their names.
    shared::keepRecordKeys(*m_plants, {QString::fromLatin1(PlantField::Code), QString::fromLatin1(PlantField::Name),
                                       plantNameTaken()});
    shared::keepRecordKeys(*m_indications, {QString(), QString::fromLatin1(PlantField::Indication),
                                            QString::fromUtf8("Ya existe la indicación %1")});
}

shared::RecordResult PlantData::open(const QString &dataFolder)
{
    close();
    // The windows show the tables once, opened, linked and ordered, not at
    // each of those steps.
    const QList<platform::Table *> tables = openingOrder();
    for (platform::Table *table : tables)
        table->disableControls();
    // Runs on each way out, failures included, so no return leaves the controls disabled. It is
    // declared after the list it refers to and so runs before that list is destroyed.
    const auto showTables = qScopeGuard([&tables] {
        for (platform::Table *table : tables)
            table->enableControls();
    });
    for (platform::Table *table : tables) {
        table->setDatabaseName(dataFolder);
        if (!table->open()) {
            const shared::RecordResult failure = shared::RecordResult::failed(*table);
            close();
            return failure;
        }
    }
    const QString code = QString::fromLatin1(PlantField::Code);
    // Links are made only once all tables are open, since the plants, their master, open fourth.
    for (platform::Table *table : m_details) {
        if (!table->setIndexName(QString::fromLatin1(PlantIndex::DetailByCode))
            || !table->setMasterLink(m_plants, code, code)) {
            const shared::RecordResult failure = shared::RecordResult::failed(*table);
            close();
            return failure;
        }
    }
    if (!m_indications->setIndexName(QString::fromLatin1(PlantIndex::ByIndication))
        || !m_links->setIndexName(QString::fromLatin1(PlantIndex::ByIndication))) {
        close();
        return shared::RecordResult::failed(QStringLiteral("Índice de indicaciones no disponible"));
    }
    return shared::RecordResult::done();
}

// A new detail table must be added here too: open() links every entry of m_details but opens only
// the tables in this list, and close() closes only these.
QList<platform::Table *> PlantData::openingOrder() const
{
    return {detail(Detail::Synonyms), m_links, m_indications, m_plants, detail(Detail::Precautions),
            detail(Detail::SideEffects), detail(Detail::Contraindications), detail(Detail::ActivePrinciples)};
}

void PlantData::close()
{
    // The details are unlinked before the plants close, as four of them close after their master.
    for (platform::Table *table : m_details)
        table->clearMasterLink();
    for (platform::Table *table : openingOrder()) {
        // What was typed into the bound synonyms memo is kept, not dropped.
        if (table->state() == platform::Table::State::Edit || table->state() == platform::Table::State::Insert)
            static_cast<void>(table->post());
        table->close();
    }
}

// The plants stand for the whole set, because open() leaves either all tables open or all closed.
bool PlantData::isOpen() const
{
    return m_plants->isActive();
}

} // namespace silvarium
