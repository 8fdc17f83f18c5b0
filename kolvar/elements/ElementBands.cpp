/*
 * Sorts meridian values into bands, maps between slots and meridians, and moves readings and
 * colours between the stored forms and plain structures. A reading is copied row by row into two
 * arrays indexed by slot number minus one, which the rest of the analysis uses. Settings are read
 * over defaults, so a missing or unusable entry leaves a workable value. The constant tables are
 * indexed by enum order, so they and the enums must change together.
 */
#include "kolvar/elements/ElementBands.h"

#include "platform/formats/Formats.h"
#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <algorithm>
#include <iterator>

namespace kolvar::elements {

namespace {

struct BandText
{
    const char *code;
    const char *legend;
    const char *hint;
};

// Rows follow the order of Band, since textOf() indexes by its number; the literals are decoded as
// UTF-8 because of the accents.
const BandText kBandTexts[BandCount] = {
    {"GP", "(GP) Gran plenitud o plétora", "Gran Plenitud"},
    {"P", "(P) Plenitud", "Plenitud"},
    {"LP", "(LP) Ligera plenitud", "Ligera Plenitud"},
    {"N", "(N) Area normal de funcionamiento", "Normal"},
    {"LV", "(LV) Ligero vacio", "Ligero Vacio"},
    {"V", "(V) Vacio", "Vacio"},
    {"GV", "(GV) Ausencia o gran vacio", "Gran Vacio"},
};

// Also by Band, but the numbers in the keys do not follow the band order: GP is stored under
// color6 and LP under color1. Sorting this list would swap the users' stored colours.
const char *const kBandKeys[BandCount] = {"color6", "color2", "color1", "color3", "color5", "color4", "color7"};

// By slot: the meridian of each slot in the window's order.
const Meridian kSlotMeridians[SlotCount] = {Meridian::P,  Meridian::MC, Meridian::C,  Meridian::ID,
                                            Meridian::TC, Meridian::IG, Meridian::BP, Meridian::H,
                                            Meridian::E,  Meridian::VB, Meridian::V,  Meridian::R};

const BandText &textOf(Band band)
{
    return kBandTexts[size_t(band)];
}

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

// The tests run from the top down, so each one only needs its lower limit: 95 fails 121 and passes
// 91, which gives P, and N covers 40 to 60. Whatever is below 11, zero and negatives included, is
// GV.
Band bandOf(int value)
{
    if (value >= 121)
        return Band::GP;
    if (value >= 91)
        return Band::P;
    if (value >= 61)
        return Band::LP;
    if (value >= 40)
        return Band::N;
    if (value >= 26)
        return Band::LV;
    if (value >= 11)
        return Band::V;
    return Band::GV;
}

QString bandCode(Band band)
{
    return QString::fromUtf8(textOf(band).code);
}

QString bandLegend(Band band)
{
    return QString::fromUtf8(textOf(band).legend);
}

QString bandHint(Band band)
{
    return QString::fromUtf8(textOf(band).hint);
}

int slotIndex(MeridianSlot slot)
{
    return int(slot) - 1;
}

Meridian meridianOf(MeridianSlot slot)
{
    return kSlotMeridians[slotIndex(slot)];
}

// Searches the slot table backwards from meridian to slot: MC is found at index 1 and gives slot
// 2. The meridian must be in the table, since a miss would give 13, which is no slot.
MeridianSlot slotOf(Meridian meridian)
{
    const auto found = std::find(std::begin(kSlotMeridians), std::end(kSlotMeridians), meridian);
    return MeridianSlot(found - std::begin(kSlotMeridians) + 1);
}

QString slotCode(MeridianSlot slot)
{
    return meridianCode(meridianOf(slot));
}

RecordResult readValues(platform::Table &table, ReadingValues &values)
{
    if (!table.isActive())
        return RecordResult::failed(QStringLiteral("Elegir Nombre Consultante y Lectura"));
    if (table.recordCount() < ReadingPointCount) {
        return RecordResult::failed(QStringLiteral("La lectura tiene %1 puntos y hacen falta %2: no se puede analizar.")
                                        .arg(table.recordCount())
                                        .arg(ReadingPointCount));
    }
    // Filled apart from `values`, which is assigned only at the end; the early failures above
    // leave the caller's values untouched.
    ReadingValues read;
    table.first();
    for (int row = 0; row < ReadingPointCount; ++row) {
        // Steps before each row but the first, so the cursor ends on the last row read. The rows
        // must already stand in the order of readingPointOrder(), because the side and meridian
        // come from the row number and not from the table.
        if (row > 0)
            table.next();
        const ReadingPoint point = readingPointOrder()[size_t(row)];
        SideValues &side = point.side == Side::Left ? read.left : read.right;
        side[size_t(slotIndex(slotOf(point.meridian)))] = table.asInteger(QString::fromLatin1(Field::Value));
        const QDate date = table.asDate(QString::fromLatin1(Field::Date));
        // Overwritten on every row, so the last one decides; an invalid date there leaves an empty
        // text.
        read.date = date.isValid() ? platform::formatDate(date) : QString();
        read.time = table.asString(QString::fromLatin1(Field::Time));
    }
    values = read;
    return RecordResult::done();
}

ElementColours defaultColours()
{
    ElementColours colours;
    colours.band(Band::GP) = 0x0000CC;
    colours.band(Band::P) = 0x0000FF;
    // Read from the low byte up this is red FF, green B5, blue 6A, with 0A on top.
    colours.band(Band::LP) = 0x0A6AB5FF; // its top byte is part of the stored number
    colours.band(Band::N) = 0x6AFF6A;
    colours.band(Band::LV) = 0xFFFF00;
    colours.band(Band::V) = 0xFF0000;
    colours.band(Band::GV) = 0xB9B900;
    colours.right = 0x0000FF;
    colours.left = 0xFF0000;
    colours.tonify = 0xFFFFFF;
    colours.sedate = 0xFFFFFF;
    return colours;
}

QString Settings::bandKey(Band band)
{
    return key(kBandKeys[size_t(band)]);
}

QString settingsPath(const QString &programFolder)
{
    return platform::resolvePath(platform::joinPath(programFolder, QStringLiteral("Reg_Kolvar.INI")));
}

void readColours(const platform::IniFile &ini, ElementColours &colours)
{
    const auto read = [&ini](const QString &name, quint32 &colour) {
        const QString text = ini.readString(key(Settings::Section), name);
        if (text.isEmpty())
            return;
        // The file holds bare digits; the '$' in front marks them as hexadecimal for the parser.
        if (const std::optional<quint32> value = platform::colorValueFromText(QLatin1Char('$') + text))
            colour = *value;
    };
    for (Band band : allBands)
        read(Settings::bandKey(band), colours.band(band));
    read(key(Settings::Right), colours.right);
    read(key(Settings::Left), colours.left);
    read(key(Settings::Tonify), colours.tonify);
    read(key(Settings::Sedate), colours.sedate);
}

ElementSettings readSettings(const platform::IniFile &ini)
{
    const QString section = key(Settings::Section);
    const auto mode = [&](const char *name) {
        const int item = ini.readInteger(section, key(name));
        // The range is checked before the cast, so a number outside 0 to 2 cannot become a
        // LabelMode that no switch handles.
        return item >= 0 && item <= 2 ? LabelMode(item) : LabelMode::Colour;
    };
    ElementSettings settings;
    settings.elementMode = mode(Settings::ElementMode);
    settings.clockMode = mode(Settings::ClockMode);
    settings.pointColour = ini.readBool(section, key(Settings::PointColour));
    settings.pointPanel = ini.readBool(section, key(Settings::PointPanel));
    // Compared as text and not read as a boolean, so that an empty entry counts as on.
    settings.fullness = ini.readString(key(Settings::FullnessSection), key(Settings::Fullness)) != QLatin1String("0");
    return settings;
}

bool writeColour(platform::IniFile &ini, const QString &name, quint32 value)
{
    return ini.writeString(key(Settings::Section), name, platform::colorValueToText(value));
}

bool writeRestoredColours(platform::IniFile &ini)
{
    const ElementColours colours = defaultColours();
    for (Band band : allBands) {
        // Stops at the first failed write; the keys written before it keep their restored colours.
        if (!writeColour(ini, Settings::bandKey(band), colours.band(band)))
            return false;
    }
    return writeColour(ini, key(Settings::Right), colours.right) && writeColour(ini, key(Settings::Left), colours.left);
}

} // namespace kolvar::elements
