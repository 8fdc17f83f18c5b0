#pragma once

#include <QImage>
#include <QString>

namespace platform {
class Table;
}

namespace kolvar::elements {

// What the five-element window needs from the program: its folders, the
// current client and the reading the consultation loaded.
class ElementsHost
{
public:
    virtual ~ElementsHost() = default;
    // Ends in a separator; "Reg_Kolvar.INI" is there.
    virtual QString programFolder() const = 0;
    virtual QString imageFolder() const = 0;
    // Without a trailing separator.
    virtual QString textFolder() const = 0;
    // "M" picks the male body picture.
    virtual QString clientSex() const = 0;
    // The consultation's loaded reading: 1 is Tpunt2, 2 is Tpunt1; null for
    // any other number.
    virtual platform::Table *loadedReading(int selectedReading) const = 0;
    // CLIENTES on the current client, and the practice record Centro.
    virtual platform::Table *clients() const = 0;
    virtual platform::Table *practice() const = 0;
    // The practice's clock offset in hours (`TiempoL`), 0 without its record.
    virtual int clockOffset() const = 0;
    // The acupuncture-point reference Pbase and the treatment points TKIR.DBF.
    virtual platform::Table *pointReference() const = 0;
    virtual platform::Table *treatmentPoints() const = 0;
    // The print dialog switch `Imp`.
    virtual bool showPrintDialog() const = 0;
    // The consultation's client photo, and the chart on view there as it
    // prints; null when there is none.
    virtual QImage consultationPhoto() const = 0;
    virtual QImage consultationChart() const = 0;
};

} // namespace kolvar::elements
