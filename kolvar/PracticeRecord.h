#pragma once

#include "kolvar/RecordResult.h"

#include <QString>

namespace kolvar {

class TBases;

// The practice record Centro as the main window keeps it: open from the
// window's show to its close, its settings read by field.
class PracticeRecord
{
public:
    explicit PracticeRecord(TBases &bases);

    // Opens Centro; an open record stays as it is.
    RecordResult open();
    void close();
    // A numeric setting (PracticeField); 0 while the record is closed.
    int value(const QString &field) const;

private:
    TBases &m_bases;
};

} // namespace kolvar
