#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace nivo {

class TBases;

using shared::RecordResult;

// The tables the main window keeps open from its start-up to its close:
// the practice record `Centro`, the ear-point catalogue and the diseases;
// and the practice record's reading-device settings, as the windows read
// them.
class ProgramTables
{
public:
    explicit ProgramTables(TBases &bases);

    // The practice record, opened when closed; it stays open.
    RecordResult openPractice();
    bool practiceOpen() const;
    // A number field of the practice record; 0 while it is closed.
    int practiceSetting(const char *field) const;
    // Whether the device settings are in view (`xVal` not 0).
    bool deviceShown() const;
    // The value a settings menu marks for `field`: the reading time is
    // marked from `pie_pie` unless that is 1.
    int menuMark(const QString &field) const;

    // The catalogue and the diseases, for the whole run.
    RecordResult openReferenceTables();
    // Closes the practice record, the catalogue and the diseases.
    void closeAll();

private:
    TBases &m_bases;
};

} // namespace nivo
