/*
 * Turns the two sides of a reading into an ordered list of marks for the treatment diagrams.
 * readTreatmentTable loads the point texts once; runMethod then builds a Run over the reading and
 * those texts, and passes it to the rule for the chosen number. The rule selects a record, tests
 * values or bands side by side, and appends steps through mark, centre and fill. Since steps are
 * applied in order, the sequence in which a rule appends them matters: a later step can replace
 * the text or colour of an earlier one.
 */
#include "kolvar/elements/TreatmentMethods.h"

#include "kolvar/elements/ElementCharts.h"

#include "platform/table/Table.h"

#include <algorithm>
#include <array>
#include <functional>

namespace kolvar::elements {

namespace {

using S = MeridianSlot;

// Right is index 0 and left index 1; the outer index of CycleMarks follows this order.
constexpr std::array<Side, 2> kSides{Side::Right, Side::Left};

// Generation arrows 1 to 10 and control lines 1 to 10 of the treatment
// picture.
const QPoint kArrowSeeds[10] = {{185, 150}, {115, 191}, {66, 138}, {95, 69},   {166, 79},
                                {191, 151}, {113, 198}, {57, 140}, {93, 62},   {172, 73}};
const QPoint kLineSeeds[10][2] = {{{148, 138}, {132, 99}}, {{93, 118}, {144, 155}}, {{157, 112}, {98, 112}},
                                  {{109, 159}, {158, 120}}, {{122, 93}, {101, 147}}, {{155, 141}, {137, 97}},
                                  {{88, 125}, {138, 158}},  {{156, 108}, {98, 108}}, {{115, 163}, {160, 125}},
                                  {{118, 91}, {96, 146}}};

// By slot: in fullness the son element's meridian and its arrow, in
// emptiness the mother element's.
struct Generation
{
    S fullTarget;
    int fullArrow;
    S emptyTarget;
    int emptyArrow;
};
// Row n serves slot n + 1, so the rows must keep the order of MeridianSlot. In the first row, slot
// 1 in fullness goes to R over arrow 2, in emptiness to BP over arrow 1. Arrow numbers must stay
// within 1 to 10, because markTargets uses them less one as an array index.
const Generation kGeneration[SlotCount] = {
    {S::R, 2, S::BP, 1},  {S::BP, 5, S::H, 4},  {S::BP, 5, S::H, 4}, {S::E, 10, S::VB, 9},
    {S::E, 10, S::VB, 9}, {S::V, 7, S::E, 6},   {S::P, 1, S::MC, 5}, {S::MC, 4, S::R, 3},
    {S::IG, 6, S::TC, 10}, {S::TC, 9, S::V, 8}, {S::VB, 8, S::IG, 7}, {S::H, 3, S::P, 2},
};

// By slot: the meridian of the controlling element and the control line.
struct Control
{
    S target;
    int line;
};
const Control kControl[SlotCount] = {{S::MC, 1}, {S::R, 5},  {S::R, 5},  {S::V, 10}, {S::V, 10}, {S::TC, 6},
                                     {S::H, 3},  {S::P, 2},  {S::VB, 8}, {S::IG, 7}, {S::E, 9},  {S::BP, 4}};

const S kYang[] = {S::ID, S::TC, S::IG, S::E, S::VB, S::V};
const S kYin[] = {S::P, S::MC, S::C, S::BP, S::H, S::R};

enum class Kind { Full, Empty }; // the field X_P or X_V

// Both the check in readTreatmentTable and the lookup in Run::text build names here, so a field
// that passed the check is the one later read.
QString fieldName(S slot, Kind kind)
{
    return slotCode(slot) + (kind == Kind::Full ? QStringLiteral("_P") : QStringLiteral("_V"));
}

QStringList treatmentFields()
{
    QStringList fields;
    for (int i = 1; i <= SlotCount; ++i)
        fields << fieldName(S(i), Kind::Full) << fieldName(S(i), Kind::Empty);
    return fields;
}

// One method's run over one record at a time.
class Run
{
public:
    // Run keeps references, so the reading and the table must outlive it. No record is selected
    // yet: useRecord has to come before mark or centre, which read their text through m_record.
    Run(const ReadingValues &values, const TreatmentTable &table) : m_values(values), m_table(table) {}

    // Records are numbered from 1. The size check in runMethod is what keeps numbers 1 to 9 inside
    // the list.
    void useRecord(int number) { m_record = &m_table[number - 1]; }
    int value(Side side, S slot) const { return m_values.side(side)[size_t(slotIndex(slot))]; }
    Band band(Side side, S slot) const { return bandOf(value(side, slot)); }
    template <typename Members>
    bool all(Side side, const Members &members, const std::function<bool(int)> &test) const
    {
        return std::all_of(std::begin(members), std::end(members), [&](S slot) { return test(value(side, slot)); });
    }

    // Shows `fieldSlot`'s field on `labelSlot`'s label and colours the
    // region of `region` when there is one.
    void mark(Side side, S labelSlot, S fieldSlot, Kind kind, MarkColour colour, std::optional<S> region)
    {
        // The label and the text may belong to different meridians: the point of a disturbed
        // meridian can appear on the label of the one used to treat it. A step without a region
        // leaves `found` as it was, so a method can show labels and still report nothing coloured.
        m_result.steps << MarkStep{side, pointLabel(side, labelSlot), text(fieldSlot, kind),
                                   region ? std::optional<QPoint>(elementSeed(*region)) : std::nullopt, colour};
        m_result.found = m_result.found || region.has_value();
    }
    void centre(Side side, int number, S fieldSlot, Kind kind, MarkColour colour)
    {
        // Centre labels have no region and do not touch `found`.
        m_result.steps << MarkStep{side, centreLabel(side, number), text(fieldSlot, kind), std::nullopt, colour};
    }
    void fill(Side side, QPoint seed, MarkColour colour)
    {
        // The empty label marks a step that colours without showing any text; no record is needed
        // for it.
        m_result.steps << MarkStep{side, QString(), QString(), seed, colour};
        m_result.found = true;
    }
    MethodResult result() const { return m_result; }

private:
    QString text(S slot, Kind kind) const { return m_record->value(fieldName(slot, kind)); }

    const ReadingValues &m_values;
    const TreatmentTable &m_table;
    const TreatmentRecord *m_record = nullptr;
    MethodResult m_result;
};

// With the colour box off, the empty result makes mark show the label and leave the region alone.
std::optional<S> colouredIf(bool colour, S slot)
{
    return colour ? std::optional<S>(slot) : std::nullopt;
}

// Method 0: a meridian whose sides stand on both sides of normal, far apart.
void rightLeftImbalance(Run &run)
{
    run.useRecord(1);
    for (int i = 1; i <= SlotCount; ++i) {
        const S slot = S(i);
        const int r = run.value(Side::Right, slot);
        const int l = run.value(Side::Left, slot);
        // All limits are strict. 80 against 35 passes with a difference of 45; 70 against 35 fails
        // with 35, and 85 against 40 fails because 40 is not below 40.
        if (!(((r > 60 && l < 40) || (l > 60 && r < 40)) && std::abs(r - l) > 40))
            continue;
        // Past the test above, one side is over 60 and the other under 40, so both sides get a
        // mark: sedation on the high one, tonification on the low one. The regions are coloured
        // whatever the colour box says.
        for (Side side : kSides) {
            const int v = run.value(side, slot);
            if (v > 60)
                run.mark(side, slot, slot, Kind::Full, MarkColour::Sedate, slot);
            else if (v < 40)
                run.mark(side, slot, slot, Kind::Empty, MarkColour::Tonify, slot);
        }
    }
}

// Method 1: slight fullness or emptiness treated on the meridian itself.
void simpleRegulation(Run &run, bool colourBox)
{
    // Bands LP and LV alone are treated here; stronger deviations belong to the later methods. The
    // text comes from the meridian's own field and stands on its own label.
    run.useRecord(1);
    for (Side side : kSides) {
        for (int i = 1; i <= SlotCount; ++i) {
            const S slot = S(i);
            if (run.band(side, slot) == Band::LP)
                run.mark(side, slot, slot, Kind::Full, MarkColour::Sedate, colouredIf(colourBox, slot));
            else if (run.band(side, slot) == Band::LV)
                run.mark(side, slot, slot, Kind::Empty, MarkColour::Tonify, colouredIf(colourBox, slot));
        }
    }
}

using CycleMarks = std::array<std::array<std::optional<MarkColour>, 10>, 2>; // by side, step 1 to 10

// Methods 2 and 3: a meridian in `full` or `empty` puts its point on the
// label of its target meridian and marks the cycle step between their
// elements; the later meridian's mark wins.
CycleMarks markTargets(Run &run, bool colourBox, Band full, MarkColour fullColour, Band empty,
                       MarkColour emptyColour, const std::function<std::pair<S, int>(int slot, Kind)> &targetOf)
{
    // Steps start empty, and an entry stays empty unless a meridian of that side uses it.
    // Returning them, instead of filling at once, lets the caller append arrows or lines after all
    // the label steps of both sides.
    CycleMarks steps{};
    for (int s = 0; s < 2; ++s) {
        const Side side = kSides[size_t(s)];
        for (int i = 1; i <= SlotCount; ++i) {
            const Band band = run.band(side, S(i));
            if (band != full && band != empty)
                continue;
            const Kind kind = band == full ? Kind::Full : Kind::Empty;
            const MarkColour colour = band == full ? fullColour : emptyColour;
            const auto [target, step] = targetOf(i, kind);
            // The text is the point of meridian i, while label and region are those of the target.
            // For slot 1 full under sonAndMother, its X_P text goes on R's label and arrow 2 is
            // noted at index 1.
            run.mark(side, target, S(i), kind, colour, colouredIf(colourBox, target));
            steps[size_t(s)][size_t(step - 1)] = colour;
        }
    }
    return steps;
}

// Method 2: fullness through the son element, emptiness through the
// mother; then the marked generation arrows.
void sonAndMother(Run &run, bool colourBox)
{
    run.useRecord(2);
    // Bands must match exactly: GP and GV are passed over here and handled by controllingElement.
    const CycleMarks arrows = markTargets(run, colourBox, Band::P, MarkColour::Sedate, Band::V, MarkColour::Tonify,
                                          [](int slot, Kind kind) {
                                              const Generation &g = kGeneration[slot - 1];
                                              return kind == Kind::Full ? std::pair{g.fullTarget, g.fullArrow}
                                                                        : std::pair{g.emptyTarget, g.emptyArrow};
                                          });
    // An arrow noted by two meridians is filled once per side, in the last colour noted. These
    // fills set `found` even when the colour box is off.
    for (int s = 0; s < 2; ++s) {
        for (int a = 0; a < 10; ++a) {
            if (const auto colour = arrows[size_t(s)][size_t(a)])
                run.fill(kSides[size_t(s)], kArrowSeeds[a], *colour);
        }
    }
}

// Method 3: great fullness or emptiness through the controlling element;
// then the marked control lines, at their first seeds and then their second.
void controllingElement(Run &run, bool colourBox)
{
    run.useRecord(3);
    // The colours are the reverse of sonAndMother's, great fullness giving Tonify and great
    // emptiness Sedate; they apply to the controlling meridian, not to the disturbed one. Target
    // and line are the same for both kinds, so the lambda ignores its second argument.
    const CycleMarks lines = markTargets(run, colourBox, Band::GP, MarkColour::Tonify, Band::GV, MarkColour::Sedate,
                                         [](int slot, Kind) {
                                             const Control &c = kControl[slot - 1];
                                             return std::pair{c.target, c.line};
                                         });
    for (int s = 0; s < 2; ++s) {
        // The seed loop is the outer one so that a side's first seeds are all filled before its
        // second seeds.
        for (int seed = 0; seed < 2; ++seed) {
            for (int l = 0; l < 10; ++l) {
                if (const auto colour = lines[size_t(s)][size_t(l)])
                    run.fill(kSides[size_t(s)], kLineSeeds[l][seed], *colour);
            }
        }
    }
}

// Method 4: the yin and yang meridians of one element, one full, one empty.
void sameElementCouples(Run &run, bool colourBox)
{
    run.useRecord(4);
    const std::pair<S, S> couples[] = {{S::P, S::IG}, {S::MC, S::TC}, {S::C, S::ID},
                                       {S::BP, S::E}, {S::H, S::VB},  {S::R, S::V}};
    for (Side side : kSides) {
        for (const auto &[yin, yang] : couples) {
            // Couples count just when one partner is in P and the other in V. Two full partners,
            // or a partner in GP or LV, give no mark. The full one is sedated with its X_P text
            // and the empty one tonified with its X_V text.
            if (run.band(side, yin) == Band::P && run.band(side, yang) == Band::V) {
                run.mark(side, yin, yin, Kind::Full, MarkColour::Sedate, colouredIf(colourBox, yin));
                run.mark(side, yang, yang, Kind::Empty, MarkColour::Tonify, colouredIf(colourBox, yang));
            } else if (run.band(side, yang) == Band::P && run.band(side, yin) == Band::V) {
                run.mark(side, yin, yin, Kind::Empty, MarkColour::Tonify, colouredIf(colourBox, yin));
                run.mark(side, yang, yang, Kind::Full, MarkColour::Sedate, colouredIf(colourBox, yang));
            }
        }
    }
}

// Method 5: groups of three meridians all full (record 5) or all empty
// (record 6).
void groupLuo(Run &run)
{
    // Label, field and region are kept apart because they can differ: for the empty group BP, H,
    // R, the X_V text of H stands on BP's label and BP's region is coloured.
    struct GroupMark
    {
        S label;
        S field;
        MarkColour colour;
        S region;
    };
    struct Group
    {
        S members[3];
        GroupMark full;
        GroupMark empty;
    };
    const Group groups[] = {
        {{S::ID, S::TC, S::IG}, {S::TC, S::TC, MarkColour::Sedate, S::TC}, {S::TC, S::TC, MarkColour::Tonify, S::TC}},
        {{S::P, S::MC, S::C}, {S::MC, S::MC, MarkColour::Tonify, S::TC}, {S::MC, S::MC, MarkColour::Tonify, S::TC}},
        {{S::BP, S::H, S::R}, {S::H, S::H, MarkColour::Tonify, S::VB}, {S::BP, S::H, MarkColour::Tonify, S::BP}},
        {{S::V, S::VB, S::E}, {S::VB, S::VB, MarkColour::Sedate, S::VB}, {S::VB, S::VB, MarkColour::Tonify, S::VB}},
    };
    for (Side side : kSides) {
        for (const Kind kind : {Kind::Full, Kind::Empty}) {
            // The record has to change along with the kind, before any mark reads its text.
            run.useRecord(kind == Kind::Full ? 5 : 6);
            const Band band = kind == Kind::Full ? Band::P : Band::V;
            for (const Group &group : groups) {
                // All three members must be in exactly this band; a single one in GP or LP rules
                // the group out.
                if (!run.all(side, group.members, [band](int v) { return bandOf(v) == band; }))
                    continue;
                const GroupMark &m = kind == Kind::Full ? group.full : group.empty;
                run.mark(side, m.label, m.field, kind, m.colour, m.region);
            }
        }
    }
}

// Method 6: all six yang or all six yin meridians of a side full or empty.
void yinYangLuo(Run &run)
{
    run.useRecord(7);
    const auto inBand = [](Band band) { return [band](int v) { return bandOf(v) == band; }; };
    // The four tests are independent, so one side can meet two of them, such as yang full with yin
    // empty. If yang and yin are both full, the yin steps follow on the same TC and VB labels and
    // come last.
    for (Side side : kSides) {
        if (run.all(side, kYang, inBand(Band::P))) {
            run.mark(side, S::TC, S::TC, Kind::Full, MarkColour::Sedate, S::TC);
            run.mark(side, S::VB, S::VB, Kind::Full, MarkColour::Sedate, S::VB);
        }
        if (run.all(side, kYin, inBand(Band::P))) {
            run.mark(side, S::TC, S::MC, Kind::Full, MarkColour::Tonify, S::TC);
            run.mark(side, S::VB, S::H, Kind::Full, MarkColour::Tonify, S::VB);
        }
        if (run.all(side, kYang, inBand(Band::V))) {
            run.mark(side, S::TC, S::ID, Kind::Empty, MarkColour::Tonify, S::TC);
            run.mark(side, S::VB, S::VB, Kind::Empty, MarkColour::Tonify, S::VB);
        }
        if (run.all(side, kYin, inBand(Band::V))) {
            run.mark(side, S::MC, S::MC, Kind::Empty, MarkColour::Tonify, S::MC);
            run.mark(side, S::BP, S::BP, Kind::Empty, MarkColour::Tonify, S::BP);
        }
    }
}

// Methods 7 and 8: every value of a side below 30, or above 60.
void levels(Run &run, bool low)
{
    // Both cases read X_P fields, even the low one. The limits are strict: twelve values of 29
    // count as low, but a single 30 prevents it; likewise 61 counts as high and 60 does not.
    run.useRecord(low ? 8 : 9);
    const auto tonify = MarkColour::Tonify;
    const S all[] = {S::P, S::MC, S::C, S::ID, S::TC, S::IG, S::BP, S::H, S::E, S::VB, S::V, S::R};
    for (Side side : kSides) {
        if (!run.all(side, all, [low](int v) { return low ? v < 30 : v > 60; }))
            continue;
        if (low) {
            run.mark(side, S::V, S::V, Kind::Full, tonify, S::V);
            run.mark(side, S::E, S::E, Kind::Full, tonify, std::nullopt);
            const S centre[] = {S::P, S::MC, S::C, S::ID};
            // Array position n goes to centre label n + 1, so on the right side P lands on "dRM1"
            // and ID on "dRM4".
            for (int n = 0; n < 4; ++n)
                run.centre(side, n + 1, centre[n], Kind::Full, tonify);
            // E's label was shown above without a region; its colour is added here, after the
            // centre labels.
            run.fill(side, elementSeed(S::E), tonify);
        } else {
            for (S slot : {S::BP, S::P, S::H})
                run.mark(side, slot, slot, Kind::Full, tonify, slot);
            // V is handled as E is in the low case: label now, colour as the last step of the
            // side. Three centre labels are used here, the fourth staying untouched.
            run.mark(side, S::V, S::V, Kind::Full, tonify, std::nullopt);
            const S centre[] = {S::E, S::C, S::R};
            for (int n = 0; n < 3; ++n)
                run.centre(side, n + 1, centre[n], Kind::Full, tonify);
            run.fill(side, elementSeed(S::V), tonify);
        }
    }
}

} // namespace

// Opens the table if needed and leaves it open. Fields and record count are checked before any
// value is read, and the caller's table is replaced only at the end, so a failure leaves it as it
// was.
RecordResult readTreatmentTable(platform::Table &tkir, TreatmentTable &table)
{
    if (!tkir.isActive() && !tkir.open())
        return RecordResult::failed(tkir);
    const QStringList fields = treatmentFields();
    for (const QString &field : fields) {
        if (tkir.fieldIndex(field) < 0)
            return RecordResult::failed(QStringLiteral("A la tabla TKIR.DBF le falta el campo %1.").arg(field));
    }
    if (tkir.recordCount() < TreatmentRecordCount) {
        return RecordResult::failed(QStringLiteral("La tabla TKIR.DBF tiene %1 registros y hacen falta %2.")
                                        .arg(tkir.recordCount())
                                        .arg(TreatmentRecordCount));
    }
    TreatmentTable read;
    tkir.first();
    // Reads the first nine records from the top; further ones are ignored. The position in the
    // list becomes the record number less one, which useRecord relies on. Trimming removes the
    // blanks that pad DBF text fields.
    for (int record = 0; record < TreatmentRecordCount; ++record, tkir.next()) {
        TreatmentRecord values;
        for (const QString &field : fields)
            values.insert(field, tkir.asString(field).trimmed());
        read << values;
    }
    table = read;
    return RecordResult::done();
}

// Searches the element groups for the slot's suffix and puts the side's prefix before it. A slot
// found in no group gives an empty string, which a MarkStep takes as having no label.
QString pointLabel(Side side, MeridianSlot slot)
{
    const QString prefix = side == Side::Right ? QStringLiteral("dt_") : QStringLiteral("it_");
    for (const ElementGroup &group : elementGroups()) {
        for (const auto &[member, suffix] : group.labels) {
            if (member == slot)
                return prefix + suffix;
        }
    }
    return QString();
}

QString centreLabel(Side side, int number)
{
    return (side == Side::Right ? QStringLiteral("dRM") : QStringLiteral("iRM")) + QString::number(number);
}

// A table with fewer than nine records gives an empty result, since useRecord does not check its
// index; an unknown method number does the same. The colour box reaches methods 1 to 4 alone; the
// others colour regardless of it.
MethodResult runMethod(int method, const ReadingValues &values, const TreatmentTable &table, bool colourBox)
{
    if (table.size() < TreatmentRecordCount)
        return {};
    Run run(values, table);
    switch (method) {
    case 0:
        rightLeftImbalance(run);
        break;
    case 1:
        simpleRegulation(run, colourBox);
        break;
    case 2:
        sonAndMother(run, colourBox);
        break;
    case 3:
        controllingElement(run, colourBox);
        break;
    case 4:
        sameElementCouples(run, colourBox);
        break;
    case 5:
        groupLuo(run);
        break;
    case 6:
        yinYangLuo(run);
        break;
    case 7:
        levels(run, true);
        break;
    case 8:
        levels(run, false);
        break;
    default:
        break;
    }
    return run.result();
}

} // namespace kolvar::elements
