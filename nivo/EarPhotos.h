#pragma once

#include "nivo/EarReadingRow.h"
#include "shared/records/RecordResult.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>

namespace nivo {

class TBases;

using shared::RecordResult;

// A client's ear photos as `base` registers them: the file names in the
// client-photo folder and the day they were saved.
struct EarPhotoRecord
{
    bool found = false;
    QString rightFile;
    QString leftFile;
    QDate date;
};

// The ear photos of the clients: the bitmaps "<code>D.bmp" (right ear) and
// "<code>I.bmp" (left ear) in the client-photo folder and their record in
// `base`, one per client.
class EarPhotoStore
{
public:
    EarPhotoStore(TBases &bases, QString clientImageFolder);

    // "12D.bmp" for the right ear of client "12", "12I.bmp" for the left.
    static QString photoFileName(const QString &code, EarSide side);
    // A file name of `base` in the client-photo folder.
    QString photoPath(const QString &fileName) const;

    // The client's record; `found` false when it has none. `base` is opened
    // when closed and left open.
    RecordResult find(int code, EarPhotoRecord *record) const;

    // Writes the sides given (a null picture is not stored: the side keeps
    // its earlier file) and edits the client's record, or appends one, with
    // `date` and the file names of the sides it holds. Nothing is written
    // for a code below 1 or when both pictures are null. `record` receives
    // what `base` holds afterwards.
    RecordResult save(int code, const QImage &right, const QImage &left, const QDate &date,
                      EarPhotoRecord *record = nullptr);

    // Said when "Guardar imagen" finds no photo of the client on either side.
    static QString nothingToSaveText();

private:
    RecordResult openPhotos() const;

    TBases &m_bases;
    QString m_clientImages;
};

// The stamp "Añadir Fecha" writes: "NIVO D " or "NIVO I " and the chosen
// date; when it is today's, the time of `now` follows after a blank.
QString earPhotoStamp(EarSide side, const QDate &chosen, const QDateTime &now);

} // namespace nivo
