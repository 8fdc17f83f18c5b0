/*
 * Edits the disease table and checks its point codes against the catalogue, both reached through
 * TBases. add() and modify() seek the number with find(), run check(), put the table into append
 * or edit state and leave the field values and the post to store(). Writing and deleting act on
 * the table's current row, so the seek has to come first and nothing may move the cursor in
 * between. Broken rules come back with a Spanish message, table failures with a result built from
 * the table concerned.
 */
#include "nivo/DiseaseStore.h"

#include "nivo/NivoTables.h"
#include "nivo/ReadingLabel.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

#include <QSet>

namespace nivo {

namespace {

QString name(const char *field)
{
    return QString::fromLatin1(field);
}

QString noLongerThere(int number)
{
    return QStringLiteral("La enfermedad número %1 ya no existe").arg(number);
}

} // namespace

DiseaseStore::DiseaseStore(TBases &bases)
    : m_bases(bases)
{
}

QString DiseaseStore::pointField(bool principal, int place)
{
    return diseasePointField(principal, place);
}

QList<DiseaseGroup> DiseaseStore::groups()
{
    return diseaseGroups(*m_bases.diseases());
}

// Searches from the end so that the last of several equal names wins: for A, B, A the text "A "
// gives 2. Only the text searched for is trimmed here. A result of 0 may also be a real match in
// first place.
int DiseaseStore::groupPlace(const QList<DiseaseGroup> &groups, const QString &groupName)
{
    for (int place = int(groups.size()) - 1; place >= 0; --place) {
        if (groups.at(place).name == groupName.trimmed())
            return place;
    }
    return 0;
}

int DiseaseStore::nextNumber()
{
    platform::Table *diseases = m_bases.diseases();
    if (!diseases->setIndexName(name(IndexName::DiseasesByNumber)))
        return 1;
    diseases->last();
    // In number order the last row holds the highest number, so 41 gives 42. The max() keeps a
    // negative number from leading to zero or below: -3 gives 1. Nothing is reserved by this;
    // add() checks the number again.
    return diseases->isEmpty() ? 1 : std::max(0, diseases->asInteger(name(Field::Disease))) + 1;
}

DiseaseRecord DiseaseStore::current() const
{
    const platform::Table *diseases = m_bases.diseases();
    if (!diseases->isActive() || diseases->isEmpty())
        return {};
    DiseaseRecord record;
    record.number = diseases->asInteger(name(Field::Disease));
    record.group = diseases->asInteger(name(Field::Group));
    record.groupName = diseases->asString(name(Field::GroupName)).trimmed();
    record.name = diseases->asString(name(Field::DiseaseName)).trimmed();
    record.description = diseases->asString(name(Field::Description));
    // Both lists receive an entry for every place, blanks included, so entry `place - 1` keeps
    // matching the field of that place when store() writes the record back.
    for (int place = 1; place <= MaxDiseasePoints; ++place) {
        record.principal << diseases->asString(pointField(true, place)).trimmed();
        record.secondary << diseases->asString(pointField(false, place)).trimmed();
    }
    return record;
}

bool DiseaseStore::find(int number)
{
    platform::Table *diseases = m_bases.diseases();
    return diseases->setIndexName(name(IndexName::DiseasesByNumber)) && diseases->findKey(number);
}

// Collects the catalogue's codes in a set first, then looks up each point of the record. Blank
// places are skipped, and a code is reported once even when it stands in both lists, principal
// points first.
QStringList DiseaseStore::unknownPoints(const DiseaseRecord &record) const
{
    QSet<QString> known;
    for (const QVariantList &row : allRows(*m_bases.catalogue(), {QLatin1String(Field::CatalogueCode)}))
        known.insert(row.first().toString().trimmed());
    QStringList unknown;
    for (const QStringList *points : {&record.principal, &record.secondary}) {
        for (const QString &point : *points) {
            const QString code = point.trimmed();
            if (!code.isEmpty() && !known.contains(code) && !unknown.contains(code))
                unknown << code;
        }
    }
    return unknown;
}

RecordResult DiseaseStore::check(const DiseaseRecord &record) const
{
    // store() writes no place beyond MaxDiseasePoints, so a longer list would lose its tail
    // silently. Blank entries count towards the size too.
    if (record.principal.size() > MaxDiseasePoints || record.secondary.size() > MaxDiseasePoints)
        return RecordResult::failed(QStringLiteral("Una enfermedad tiene como mucho %1 puntos de cada clase")
                                        .arg(MaxDiseasePoints));
    const QStringList unknown = unknownPoints(record);
    if (!unknown.isEmpty())
        return RecordResult::failed(QStringLiteral("Estos puntos no están en el catálogo: ")
                                    + unknown.join(QStringLiteral(", ")));
    return RecordResult::done();
}

// The table must already be in append or edit state. Each `&&` stops at the first field refused,
// and the loop then does not start.
RecordResult DiseaseStore::store(const DiseaseRecord &record)
{
    platform::Table *diseases = m_bases.diseases();
    bool ok = diseases->setValue(name(Field::Disease), record.number)
              && diseases->setValue(name(Field::Group), record.group)
              && diseases->setValue(name(Field::GroupName), record.groupName)
              && diseases->setValue(name(Field::DiseaseName), record.name)
              && diseases->setValue(name(Field::Description), record.description);
    for (int place = 1; ok && place <= MaxDiseasePoints; ++place) {
        // value() gives an empty string past the end of a list, so the remaining places are
        // written blank. With three principal points, PP4 onwards are cleared, which removes
        // points an earlier version of the disease had there.
        ok = diseases->setValue(pointField(true, place), record.principal.value(place - 1).trimmed())
             && diseases->setValue(pointField(false, place), record.secondary.value(place - 1).trimmed());
    }
    if (!ok || !diseases->post()) {
        // The result is built before cancel(), so that it describes the failed write and not the
        // state after it. The cancel takes the table out of its append or edit state.
        const RecordResult failed = RecordResult::failed(*diseases);
        diseases->cancel();
        return failed;
    }
    return RecordResult::done();
}

RecordResult DiseaseStore::add(const DiseaseRecord &record)
{
    if (find(record.number))
        return RecordResult::failed(QStringLiteral("EL CODIGO ESTÁ REPETIDO"));
    if (const RecordResult checked = check(record); !checked)
        return checked;
    if (!m_bases.diseases()->append())
        return RecordResult::failed(*m_bases.diseases());
    return store(record);
}

// On success the cursor stands on the disease to be changed, and modify() relies on that.
RecordResult DiseaseStore::checkModify(const DiseaseRecord &record)
{
    if (!find(record.number))
        return RecordResult::failed(noLongerThere(record.number));
    return check(record);
}

RecordResult DiseaseStore::modify(const DiseaseRecord &record)
{
    if (const RecordResult checked = checkModify(record); !checked)
        return checked;
    // check() has used only the catalogue, so the disease table is still on the row that find()
    // reached. The record is looked up by its own number, so modify() cannot renumber a disease.
    if (!m_bases.diseases()->edit())
        return RecordResult::failed(*m_bases.diseases());
    return store(record);
}

RecordResult DiseaseStore::remove(int number)
{
    if (!find(number))
        return RecordResult::failed(noLongerThere(number));
    return m_bases.diseases()->remove() ? RecordResult::done() : RecordResult::failed(*m_bases.diseases());
}

// The index chosen here also decides whether findNearestPoint() compares its text with codes or
// with names.
RecordResult DiseaseStore::setCatalogueByName(bool byName)
{
    platform::Table *catalogue = m_bases.catalogue();
    const char *index = byName ? IndexName::CatalogueByName : IndexName::CatalogueByCode;
    return catalogue->setIndexName(name(index)) ? RecordResult::done() : RecordResult::failed(*catalogue);
}

RecordResult DiseaseStore::findNearestPoint(const QString &text)
{
    platform::Table *catalogue = m_bases.catalogue();
    // An empty catalogue has nowhere to go and nothing to say.
    if (!catalogue->findNearest(text) && !catalogue->isEmpty())
        return RecordResult::failed(*catalogue);
    return RecordResult::done();
}

// Gives an empty string when the catalogue is closed or has no rows.
QString DiseaseStore::currentPoint() const
{
    const platform::Table *catalogue = m_bases.catalogue();
    return catalogue->isActive() && !catalogue->isEmpty() ? catalogue->asString(QLatin1String(Field::CatalogueCode)).trimmed()
                                                          : QString();
}

} // namespace nivo
