#pragma once

#include "kolvar/KolvarTables.h"
#include "kolvar/RecordResult.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class IniFile;
class Table;
} // namespace platform

// The five-element analysis of one stored reading: values, bands and the
// legend colours, without widgets.
namespace kolvar::elements {

// The seven bands of a value, from great fullness to great emptiness.
enum class Band { GP, P, LP, N, LV, V, GV };
inline constexpr int BandCount = 7;
inline constexpr std::array<Band, BandCount> allBands{Band::GP, Band::P, Band::LP, Band::N,
                                                      Band::LV, Band::V, Band::GV};

Band bandOf(int value);
QString bandCode(Band band);    // "GP"
QString bandLegend(Band band);  // "(GP) Gran plenitud o plétora"
QString bandHint(Band band);    // "Gran Plenitud", the body picture's hint

// The window's meridian order, the same on both sides; a slot's index in
// SideValues is its number minus one.
enum class MeridianSlot { P = 1, MC, C, ID, TC, IG, BP, H, E, VB, V, R };
inline constexpr int SlotCount = 12;
using SideValues = std::array<int, SlotCount>;

int slotIndex(MeridianSlot slot);
MeridianSlot slotOf(Meridian meridian);
Meridian meridianOf(MeridianSlot slot);
QString slotCode(MeridianSlot slot); // "P", "MC", ...

struct ReadingValues
{
    SideValues left{};
    SideValues right{};
    QString date; // of the last row, as the date label shows it
    QString time; // of the last row
    const SideValues &side(Side s) const { return s == Side::Left ? left : right; }
};

// Reads the 24 rows of the reading from the table's first row on, each
// `Val2` into its side and slot (the feet come in another order than the
// slots). A table that is closed or holds fewer than 24 rows gives its
// reason instead of values.
RecordResult readValues(platform::Table &table, ReadingValues &values);

// Colour numbers as the settings file keeps them: red in the low byte, then
// green and blue; a top byte is kept but draws nothing.
struct ElementColours
{
    std::array<quint32, BandCount> bands{}; // by Band
    quint32 right = 0;
    quint32 left = 0;
    quint32 tonify = 0;
    quint32 sedate = 0;

    quint32 &band(Band b) { return bands[size_t(b)]; }
    quint32 band(Band b) const { return bands[size_t(b)]; }
    bool operator==(const ElementColours &) const = default;
};

ElementColours defaultColours();

// The window's stored choices, section Graf9b of "Reg_Kolvar.INI" and the
// fullness switch of section Graf6a.
namespace Settings {
inline constexpr char Section[] = "Graf9b";
inline constexpr char FullnessSection[] = "Graf6a";
inline constexpr char Fullness[] = "ple";
inline constexpr char ElementMode[] = "Radio1";
inline constexpr char ClockMode[] = "Radio3";
inline constexpr char PointColour[] = "Radio2";
inline constexpr char PointPanel[] = "Radio6";
inline constexpr char Right[] = "culor1";
inline constexpr char Left[] = "culor2";
inline constexpr char Tonify[] = "culor3";
inline constexpr char Sedate[] = "culor4";
QString bandKey(Band band); // "color6" for GP ...
} // namespace Settings

// Display mode of the element diagrams and the organ clocks.
enum class LabelMode { Colour = 0, Value = 1, Code = 2 };

struct ElementSettings
{
    LabelMode elementMode = LabelMode::Colour;
    LabelMode clockMode = LabelMode::Colour;
    bool pointColour = false;
    bool pointPanel = false;
    bool fullness = true; // "Plenitud": off only when stored as "0"
};

// "Reg_Kolvar.INI" in the program folder, found without regard to case.
QString settingsPath(const QString &programFolder);

// Stored colours over `colours`: an empty key keeps the colour it has, and
// so does text that is not hexadecimal.
void readColours(const platform::IniFile &ini, ElementColours &colours);
ElementSettings readSettings(const platform::IniFile &ini);
// Writes one colour under its key, six hexadecimal digits at least.
bool writeColour(platform::IniFile &ini, const QString &key, quint32 value);
// The defaults of the seven bands and the two sides into the file; the
// tonify and sedate colours stay as they are.
bool writeRestoredColours(platform::IniFile &ini);

} // namespace kolvar::elements
