#pragma once

#include "kolvar/RecordResult.h"

#include <QString>

namespace kolvar {

class TBases;

// One point of the acupuncture-point reference as its browser shows it.
struct PointEntry
{
    QString picture; // DirPic, trimmed, without ".JPG"
    int markerX = 0; // 0 or less: the point has no marker
    int markerY = 0;
    QString key;     // NOMP: its first two characters number the meridian
};

// The acupuncture-point reference Pbase as the point browser reads it.
class PointReference
{
public:
    explicit PointReference(TBases &bases);

    // Opens Pbase and the practice record, each unless it is open already.
    RecordResult open();
    // Closes Pbase; the practice record stays open for the main window.
    void close();
    // Whether the browser is on a point (open and not empty).
    bool hasPoint() const;
    bool isEmpty() const;
    PointEntry current() const;

private:
    TBases &m_bases;
};

} // namespace kolvar
