#pragma once

#include "platform/printing/PrintJob.h"

#include <QImage>
#include <QString>

class QWidget;

namespace platform {
class Table;
}

namespace shared {

// How a program's client sheet places its pictures.
struct ClientSheetLayout
{
    // Stretched into a box of 250 x 150 pixels of a 300 dpi printer (the
    // same size on paper at any resolution) at design (2050, 40); the
    // header lines end before it. Null: no logo.
    QImage logo;
    // The photo at design (110, 250): in a fixed box of 465 x 350 pixels of
    // a 300 dpi printer, or 465 design units wide and as high as its
    // proportions give.
    bool fixedPhotoBox = false;
};

// The printed client sheet: one page with the practice header from
// `centro` (its first four fields by position, the rest by name), the
// client's photo, the fields of the current record of `clientes` and the
// notes. Printed at once, without dialog, as the job "Cliente " + name.
platform::PrintResult printClientSheet(const platform::Table &clientes, const platform::Table &centro,
                                       const QImage &photo, const QString &notes,
                                       const ClientSheetLayout &layout, QWidget *parent = nullptr);

} // namespace shared
