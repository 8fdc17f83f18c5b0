#include "kolvar/ClientSheet.h"

#include "shared/ClientSheet.h"

namespace kolvar {

// Kolvar's sheet has no logo and keeps the photo's proportions.
platform::PrintResult printClientSheet(const platform::Table &clientes, const platform::Table &centro,
                                       const QImage &photo, const QString &notes, QWidget *parent)
{
    return shared::printClientSheet(clientes, centro, photo, notes, {}, parent);
}

} // namespace kolvar
