#pragma once

#include "platform/printing/PrintJob.h"

#include <QImage>
#include <QString>

class QWidget;

namespace platform {
class Table;
}

namespace kolvar {

// The printed client sheet: one page with the practice header from
// `centro` (its first four fields by position, the rest by name), the
// client's photo, the fields of the current record of `clientes` and the
// notes as the client window shows them. Printed at once, without dialog,
// as the job "Cliente " + name.
platform::PrintResult printClientSheet(const platform::Table &clientes, const platform::Table &centro,
                                       const QImage &photo, const QString &notes,
                                       QWidget *parent = nullptr);

} // namespace kolvar
