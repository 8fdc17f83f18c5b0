/*
 * Works through the plant table's current record: reads it into a PlantRecord, or writes and
 * deletes it together with its detail records and photo file. The detail tables follow the current
 * plant, so an operation first moves to the plant and then handles whatever detail records that
 * brings up. Saving runs its checks before the first write, because the photo, the plant and the
 * details are written one after another. The tables belong to the PlantData passed in, which must
 * outlive the store.
 */
#include "refs/reference/PlantStore.h"

#include "refs/reference/PlantData.h"

#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"
#include "shared/records/KeyedRecords.h"

#include <QDir>
#include <QFile>

namespace silvarium {

namespace {

const QString kCode = QString::fromLatin1(PlantField::Code);
const QString kPhoto = QString::fromLatin1(PlantField::Photo);

QString notFound() { return QStringLiteral("Planta no encontrada"); }

QString changedElsewhere()
{
    return QStringLiteral("Otro programa ha modificado o borrado esta planta; se muestran de nuevo las plantas "
                          "guardadas");
}

// The fields of a plant record that "Guardar" writes.
QVariantMap plantValues(const PlantRecord &record, int code)
{
    // The photo name is left out on purpose: save() adds it only with a new photo, so editing the
    // other fields cannot blank the stored one.
    return {{PlantField::Code, code},
            {PlantField::Name, record.name},
            {PlantField::Latin, record.latin},
            {PlantField::Botanical, record.botanical},
            {PlantField::Indications, record.indications},
            {PlantField::Dosage, record.dosage},
            {PlantField::PartUsed, record.partUsed},
            {PlantField::Action, record.action},
            {PlantField::Toxicity, record.toxicity}};
}

} // namespace

PlantStore::PlantStore(PlantData &data, QString imageFolder, PhotoFormat format)
    : m_data(data)
    , m_imageFolder(std::move(imageFolder))
    , m_format(format)
{
}

void PlantStore::setImageFolder(const QString &imageFolder)
{
    m_imageFolder = imageFolder;
}

QString PlantStore::photoSuffix() const
{
    return m_format == PhotoFormat::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp");
}

PlantRecord PlantStore::current() const
{
    const platform::Table *plants = m_data.plants();
    PlantRecord record;
    if (!plants->isActive() || plants->isEmpty())
        return record;
    auto text = [plants](const char *field) { return plants->asString(QString::fromLatin1(field)); };
    record.code = plants->asInteger(kCode);
    record.recNo = plants->recNo();
    record.name = text(PlantField::Name);
    record.latin = text(PlantField::Latin);
    record.botanical = text(PlantField::Botanical);
    record.indications = text(PlantField::Indications);
    record.dosage = text(PlantField::Dosage);
    record.partUsed = text(PlantField::PartUsed);
    record.action = text(PlantField::Action);
    record.toxicity = plants->asInteger(QString::fromLatin1(PlantField::Toxicity));
    record.photo = text(PlantField::Photo).trimmed();
    for (int i = 0; i < DetailCount; ++i) {
        const platform::Table *detail = m_data.detail(Detail(i));
        // A plant without this detail record keeps an empty text here, the same as one whose text
        // is blank.
        if (!detail->isEmpty())
            record.details[size_t(i)] = detail->asString(QString::fromLatin1(detailField(Detail(i))));
    }
    return record;
}

// Scans the rows by value and moves only on a match, so a code that is not found leaves the
// current plant where it was.
bool PlantStore::goToCode(int code)
{
    platform::Table *plants = m_data.plants();
    const int field = plants->fieldIndex(kCode);
    for (int row = 0; row < plants->recordCount(); ++row) {
        if (plants->valueAt(row, field).toInt() == code)
            return plants->setRow(row);
    }
    return false;
}

bool PlantStore::goToPlant(int code, int recNo)
{
    platform::Table *plants = m_data.plants();
    if (recNo <= 0)
        return goToCode(code);
    // The code is compared after the move, since the record may now hold another plant; when this
    // gives false, the current record may therefore have changed.
    return plants->goToRecord(recNo) && plants->asInteger(kCode) == code;
}

int PlantStore::newCode() const
{
    return shared::nextCode(*m_data.plants(), kCode);
}

shared::RecordResult PlantStore::save(const PlantRecord &record, bool adding, const QImage &newPhoto, int *savedCode)
{
    platform::Table *plants = m_data.plants();
    int code = record.code;
    if (adding) {
        // A provisional code, used for the values and the photo name; the details take the one
        // read back after the post.
        code = newCode();
    } else if (!goToPlant(code, record.recNo)) {
        // Without a record number the search went by code, so the plant is simply absent. With
        // one, the plant had been read from that record, so a mismatch means the table has changed
        // since and is reloaded.
        if (record.recNo <= 0)
            return shared::RecordResult::failed(notFound());
        static_cast<void>(plants->reload()); // the refusal says what matters
        return shared::RecordResult::failed(changedElsewhere());
    }
    // Refused before a photo is written; the post checks again.
    const QString nameField = QString::fromLatin1(PlantField::Name);
    // An unchanged name skips the duplicate check, so a plant that already shares its name with
    // another can still have its other fields saved.
    const bool renamed = adding || plants->asString(nameField).trimmed() != record.name.trimmed();
    if (renamed && shared::holdsName(*plants, nameField, record.name, adding ? 0 : plants->recNo()))
        return shared::RecordResult::failed(plantNameTaken().arg(record.name.trimmed()));
    // Every text is checked before anything is written: the tables store a
    // text they take as it is, so the photo file carries the name stored.
    QVariantMap values = plantValues(record, code);
    if (shared::RecordResult fits = checkTexts(*plants, values); !fits)
        return fits;
    for (int i = 0; i < DetailCount; ++i) {
        const platform::Table &detail = *m_data.detail(Detail(i));
        if (shared::RecordResult fits = checkTexts(detail, {{detailField(Detail(i)), record.details[size_t(i)]}}); !fits)
            return fits;
    }
    const QString photoName = newPhoto.isNull() ? QString() : newPhotoName(record.name, code);
    if (!newPhoto.isNull()) {
        values.insert(kPhoto, photoName);
        if (shared::RecordResult fits = checkTexts(*plants, {{kPhoto, photoName}}); !fits)
            return fits;
        const QString path = photoPath(photoName);
        if (path.isEmpty())
            return shared::RecordResult::failed(QStringLiteral("Nombre de foto no válido: %1").arg(photoName));
        const QString error = platform::savePicture(newPhoto, path);
        if (!error.isEmpty())
            return shared::RecordResult::failed(error);
    }
    if (shared::RecordResult posted = postRecord(*plants, adding, values); !posted)
        return posted;
    // The posted plant is current, with the code it was given.
    code = plants->asInteger(kCode);
    for (int i = 0; i < DetailCount; ++i) {
        // A plant without this detail record gets one.
        const QVariantMap values{{kCode, code}, {detailField(Detail(i)), record.details[size_t(i)]}};
        if (shared::RecordResult posted = postRecord(*m_data.detail(Detail(i)), false, values); !posted)
            return posted;
    }
    if (savedCode)
        *savedCode = code;
    return shared::RecordResult::done();
}

// The order matters: the photo name is read while the record exists, the details go while their
// plant is still current, and the plant goes after them. Deleting the plant first would make
// another one current and bring up that plant's details instead.
shared::RecordResult PlantStore::remove(int code, int recNo)
{
    if (!goToPlant(code, recNo))
        return shared::RecordResult::failed(notFound());
    platform::Table *plants = m_data.plants();
    const QString photo = plants->asString(kPhoto).trimmed();
    for (int i = 0; i < DetailCount; ++i) {
        platform::Table *detail = m_data.detail(Detail(i));
        // Each deletion shortens the set, so the loop returns to the first record until none is
        // left; several records for one plant all go.
        while (!detail->isEmpty()) {
            detail->first();
            if (!detail->remove())
                return shared::RecordResult::failed(*detail);
        }
    }
    // Makes sure the plant is still the current record, with the same code, right before it is
    // deleted.
    if (!goToPlant(code, recNo) || !plants->remove())
        return shared::RecordResult::failed(*plants);
    const QString path = photoPath(photo);
    if (!isPlaceholderPhoto(photo) && !path.isEmpty() && !photoUsedByAnother(photo, code))
        QFile::remove(path); // a file that stays only takes room
    return shared::RecordResult::done();
}

shared::RecordResult PlantStore::removePhoto(int code, int recNo)
{
    if (!goToPlant(code, recNo))
        return shared::RecordResult::failed(notFound());
    platform::Table *plants = m_data.plants();
    const QString photo = plants->asString(kPhoto).trimmed();
    if (!hasPhotoFile(photo))
        return shared::RecordResult::failed(QStringLiteral("No existe Imagen!"));
    // A file that another plant names is left on disk, yet this plant's field is still cleared
    // below. When a file of its own cannot be deleted, the field keeps the name.
    if (!photoUsedByAnother(photo, code) && !QFile::remove(photoPath(photo)))
        return shared::RecordResult::failed(QStringLiteral("No se ha podido eliminar la foto %1").arg(photo));
    return postRecord(*plants, false, {{kPhoto, QString()}});
}

// Accepts only a bare file name: "rosa.jpg" gives a path, while "..\rosa.jpg", "fotos/rosa.jpg"
// and "C:rosa.jpg" give an empty one. Two dots in a row are refused anywhere, so "a..b.jpg" fails
// too. Callers must test for the empty result before touching a file.
QString PlantStore::photoPath(const QString &photoName) const
{
    const QString name = photoName.trimmed();
    if (name.isEmpty() || name == u'.' || name.contains(QLatin1String("..")) || name.contains(u'/')
        || name.contains(u'\\') || name.contains(u':') || QDir::isAbsolutePath(name))
        return QString();
    return platform::resolvePath(platform::joinPath(m_imageFolder, name));
}

bool PlantStore::hasPhotoFile(const QString &photoName) const
{
    const QString path = photoPath(photoName);
    return !isPlaceholderPhoto(photoName) && !path.isEmpty() && QFile::exists(path);
}

platform::PictureResult PlantStore::loadPhoto(const QString &photoName) const
{
    const QString path = photoPath(photoName);
    if (path.isEmpty())
        return {};
    return platform::loadPictureIfExists(path);
}

// With code 12 and JPEG, "Té: *verde*.." loses the colon and asterisks, then its doubled and
// trailing dots, and becomes "Té verde.jpg"; if another plant uses that file, the result is "Té
// verde-12.jpg".
QString PlantStore::newPhotoName(const QString &plantName, int code) const
{
    QString base;
    for (const QChar c : plantName) {
        if (c.unicode() >= 0x20 && !QStringLiteral("/\\:*?\"<>|").contains(c))
            base += c;
    }
    // Repeated because one pass can leave a new pair: "...." becomes ".." and only then ".".
    // photoPath() would refuse a name that still held one.
    while (base.contains(QLatin1String("..")))
        base.replace(QLatin1String(".."), QLatin1String("."));
    while (!base.isEmpty() && (base.front() == u'.' || base.front().isSpace()))
        base.remove(0, 1);
    // A dot left at the end would meet the suffix's own dot, as in "rosa..jpg", which photoPath()
    // refuses.
    while (!base.isEmpty() && (base.back() == u'.' || base.back().isSpace()))
        base.chop(1);
    // A name made up only of dropped characters, such as "***", ends up here.
    if (base.isEmpty())
        base = QStringLiteral("planta");
    const QString name = base + photoSuffix();
    // A plant called "nodisp" also gets its code, as in "nodisp-12.jpg"; otherwise its photo would
    // overwrite the shared placeholder.
    if (isPlaceholderPhoto(name) || photoUsedByAnother(name, code))
        return QStringLiteral("%1-%2%3").arg(base).arg(code).arg(photoSuffix());
    return name;
}

// Rows with the plant's own code are skipped, so its own use of the file does not count. Case is
// ignored: "Rosa.JPG" and "rosa.jpg" are one file. `photoName` must come trimmed, as only the
// stored names are trimmed here. The scan reads by row and does not move the current record, which
// removePhoto() needs for the post that follows.
bool PlantStore::photoUsedByAnother(const QString &photoName, int code) const
{
    const platform::Table *plants = m_data.plants();
    const int photoField = plants->fieldIndex(kPhoto);
    const int codeField = plants->fieldIndex(kCode);
    for (int row = 0; row < plants->recordCount(); ++row) {
        if (plants->valueAt(row, codeField).toInt() != code
            && plants->valueAt(row, photoField).toString().trimmed().compare(photoName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int PlantStore::count() const
{
    return m_data.plants()->recordCount();
}

void PlantStore::goToFirst()
{
    m_data.plants()->first();
}

void PlantStore::orderByName()
{
    // A missing tag keeps the order in use, as the grid showed it.
    static_cast<void>(m_data.plants()->setIndexName(QString::fromLatin1(PlantIndex::ByName)));
}

QList<PlantNames> PlantStore::nameList()
{
    platform::Table *plants = m_data.plants();
    QList<PlantNames> names;
    if (!plants->isActive())
        return names;
    // Must stay paired with enableControls() below; a return added in between would leave the
    // bound controls switched off.
    plants->disableControls();
    for (plants->first(); !plants->eof(); plants->next())
        names << PlantNames{plants->asString(QString::fromLatin1(PlantField::Name)).trimmed(),
                            plants->asString(QString::fromLatin1(PlantField::Latin)).trimmed()};
    plants->last();
    plants->enableControls();
    return names;
}

// The name order stays chosen afterwards, even when the search finds nothing.
shared::RecordResult PlantStore::findNearestName(const QString &text)
{
    platform::Table *plants = m_data.plants();
    if (!plants->setIndexName(QString::fromLatin1(PlantIndex::ByName)))
        return shared::RecordResult::failed(QStringLiteral("Error!"));
    plants->first();
    if (!plants->findNearest(text))
        return shared::RecordResult::failed(QStringLiteral("Error!"));
    return shared::RecordResult::done();
}

bool PlantStore::findName(const QString &name)
{
    platform::Table *plants = m_data.plants();
    // The key search runs only if the name index could be chosen, since it looks `name` up in that
    // index.
    return plants->setIndexName(QString::fromLatin1(PlantIndex::ByName)) && plants->findKey(name);
}

QString PlantStore::searchText(const QString &typed)
{
    if (typed.size() <= 1)
        return typed;
    // The rest stays as typed: "aloe vera" becomes "Aloe vera", and "mENTA" becomes "MENTA".
    return typed.left(1).toUpper() + typed.mid(1);
}

} // namespace silvarium
