/*
 * Keeps clients' ear photos as bitmaps in one folder plus one table record that names them.
 * Reading and saving both go through find(), which opens the photo table by its client index and
 * moves it to the client's row. save() builds on that row: it takes over the names already
 * recorded, writes the new bitmaps, replaces only their names and then edits or appends. Failures
 * come back as a RecordResult, and a client without a record counts as success with `found` false.
 */
#include "nivo/EarPhotos.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <tuple>

namespace nivo {

EarPhotoStore::EarPhotoStore(TBases &bases, QString clientImageFolder)
    : m_bases(bases), m_clientImages(std::move(clientImageFolder))
{
}

QString EarPhotoStore::photoFileName(const QString &code, EarSide side)
{
    return code + (side == EarSide::Right ? QStringLiteral("D.bmp") : QStringLiteral("I.bmp"));
}

QString EarPhotoStore::photoPath(const QString &fileName) const
{
    return platform::resolvePath(platform::joinPath(m_clientImages, fileName.trimmed()));
}

QString EarPhotoStore::nothingToSaveText()
{
    return QStringLiteral("No hay ninguna fotografía de este consultante para guardar.");
}

RecordResult EarPhotoStore::openPhotos() const
{
    platform::Table *photos = m_bases.photos();
    // The index is set before any search because findKey() looks the client code up through it;
    // the table is opened only when it is not active yet.
    if (!photos->setIndexName(QLatin1String(IndexName::PhotosByClient)) || (!photos->isActive() && !photos->open()))
        return RecordResult::failed(*photos);
    return RecordResult::done();
}

RecordResult EarPhotoStore::find(int code, EarPhotoRecord *record) const
{
    *record = EarPhotoRecord();
    // `record` is already reset here, so a failed opening leaves `found` false and both names
    // empty.
    if (RecordResult opened = openPhotos(); !opened)
        return opened;
    const platform::Table *photos = m_bases.photos();
    if (!m_bases.photos()->findKey(code))
        return RecordResult::done();
    record->found = true;
    record->rightFile = photos->asString(QLatin1String(Field::RightPhoto)).trimmed();
    record->leftFile = photos->asString(QLatin1String(Field::LeftPhoto)).trimmed();
    record->date = photos->asDate(QLatin1String(Field::Date));
    return RecordResult::done();
}

RecordResult EarPhotoStore::save(int code, const QImage &right, const QImage &left, const QDate &date,
                                 EarPhotoRecord *record)
{
    // Success without touching `record`, so a caller that passes one must not take it as filled
    // for such a code.
    if (code < 1)
        return RecordResult::done();
    if (right.isNull() && left.isNull())
        return RecordResult::failed(nothingToSaveText());
    EarPhotoRecord stored;
    // Besides the earlier file names, this search leaves the table on the client's row, which
    // edit() needs further down.
    if (RecordResult found = find(code, &stored); !found)
        return found;
    const QString codeText = QString::number(code);
    // The pictures first: a record never names a file that failed.
    for (const auto &[side, picture, file] : {std::tuple{EarSide::Right, &right, &stored.rightFile},
                                              std::tuple{EarSide::Left, &left, &stored.leftFile}}) {
        if (picture->isNull())
            continue;
        const QString name = photoFileName(codeText, side);
        if (const QString error = platform::savePicture(*picture, photoPath(name)); !error.isEmpty())
            return RecordResult::failed(error);
        *file = name;
    }
    platform::Table *photos = m_bases.photos();
    const bool ok = (stored.found ? photos->edit() : photos->append())
                    && photos->setValue(QLatin1String(Field::PhotoClient), code)
                    && photos->setValue(QLatin1String(Field::Date), date)
                    && photos->setValue(QLatin1String(Field::RightPhoto), stored.rightFile)
                    && photos->setValue(QLatin1String(Field::LeftPhoto), stored.leftFile) && photos->post()
                    && photos->flush();
    if (!ok) {
        // Taken before cancel() so that the reason is read while the failed step is still the
        // table's latest.
        const RecordResult failed = RecordResult::failed(*photos);
        photos->cancel();
        return failed;
    }
    if (record) {
        stored.found = true;
        stored.date = date;
        *record = stored;
    }
    return RecordResult::done();
}

QString earPhotoStamp(EarSide side, const QDate &chosen, const QDateTime &now)
{
    const QString prefix = side == EarSide::Right ? QStringLiteral("NIVO D ") : QStringLiteral("NIVO I ");
    const QString day = platform::formatDate(chosen);
    // Compared as formatted text, so `chosen` counts as today when both days print alike.
    if (day != platform::formatDate(now.date()))
        return prefix + day;
    return prefix + day + u' ' + platform::formatTime(now.time());
}

} // namespace nivo
