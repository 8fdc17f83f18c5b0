#pragma once

#include "refs/reference/PlantTables.h"
#include "shared/records/RecordResult.h"

#include "platform/pictures/Pictures.h"

#include <QImage>
#include <QList>
#include <QString>

#include <array>

namespace silvarium {

class PlantData;

// One plant with its five detail texts, as the editing page holds it.
struct PlantRecord
{
    int code = 0;
    int recNo = 0; // the record of Plantes.DBF it was read from, 0 for a new plant
    QString name;
    QString latin;
    QString botanical;
    QString indications;
    QString dosage;
    QString partUsed;
    QString action;
    int toxicity = 0;
    QString photo;
    std::array<QString, DetailCount> details;

    QString detail(Detail which) const { return details[size_t(which)]; }
    bool operator==(const PlantRecord &) const = default;
};

// A plant as the printed list names it.
struct PlantNames
{
    QString name;
    QString latin;
};

// How the program stores new plant photos: Silvarium as JPEG, Kolvar as BMP.
enum class PhotoFormat { Jpeg, Bmp };

// The plants: reading, saving by code, deleting with their details and
// photo, the photo files, and the searches by name.
class PlantStore
{
public:
    PlantStore(PlantData &data, QString imageFolder, PhotoFormat format);

    void setImageFolder(const QString &imageFolder);
    PhotoFormat photoFormat() const { return m_format; }
    QString photoSuffix() const; // ".jpg" or ".bmp"

    // The current plant with its details; code 0 when there is none.
    PlantRecord current() const;
    int count() const;
    // Moves to the first plant in the order in use.
    void goToFirst();
    // Orders the plants by name (the grids' double click); the order in use
    // stays when the name index cannot be chosen.
    void orderByName();
    // Every plant's name and Latin name, trimmed, in the order in use; the
    // walk draws no bound control, and the last plant is current after it.
    QList<PlantNames> nameList();
    // Moves to the plant with this code without changing the order in use.
    bool goToCode(int code);
    // Moves to plant `code`: to its record `recNo` when one is given, which
    // must still hold that code (another program may have changed it).
    bool goToPlant(int code, int recNo);
    // One past the highest code; 1 for an empty table.
    int newCode() const;

    // Writes `record` as plant `record.code`: appended when `adding` (the
    // code is given as the record is posted, one past the highest the
    // file then holds; `savedCode` says which), else into its record
    // `record.recNo` (found by code when 0), which must still hold that
    // code. A name another plant has is refused. A new photo is written
    // first, under newPhotoName() of the plant's name; when that fails
    // nothing else is written. `Pl_Foto` is kept unless a photo is given.
    shared::RecordResult save(const PlantRecord &record, bool adding, const QImage &newPhoto, int *savedCode = nullptr);
    // Deletes the plant with this code and whatever detail records it has,
    // then its photo unless it is a placeholder or another plant's photo.
    // Its links stay; lists skip them.
    shared::RecordResult remove(int code, int recNo = 0);
    // Deletes the photo file of the plant with this code and clears its
    // `Pl_Foto`. Placeholders and photos another plant names are kept.
    // Fails with "No existe Imagen!" when the plant has no file of its own.
    shared::RecordResult removePhoto(int code, int recNo = 0);

    // The file of a photo name inside the image folder; empty for a name
    // that would lead out of it.
    QString photoPath(const QString &photoName) const;
    // Whether the plant's own photo file is there (placeholders are not).
    bool hasPhotoFile(const QString &photoName) const;
    // The photo of a name, null when missing or unreadable.
    // A missing file gives no picture and no error; a file that cannot be
    // read gives the reason, naming the file.
    [[nodiscard]] platform::PictureResult loadPhoto(const QString &photoName) const;
    // The file name a new photo of plant `code` named `plantName` gets: the
    // name without what a file name cannot hold, with the store's suffix;
    // the code is added when another plant uses that file already.
    QString newPhotoName(const QString &plantName, int code) const;

    // The nearest plant by name at or after `text`, in name order.
    shared::RecordResult findNearestName(const QString &text);
    // Moves to the plant named exactly `name` (name order); false when none.
    bool findName(const QString &name);
    // What a plant search looks for: more than one character gets its first
    // letter upper-cased, a single one is taken as typed.
    static QString searchText(const QString &typed);

private:
    bool photoUsedByAnother(const QString &photoName, int code) const;

    PlantData &m_data;
    QString m_imageFolder;
    PhotoFormat m_format;
};

} // namespace silvarium
