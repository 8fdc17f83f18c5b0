#include "kolvar/ClientSheet.h"

#include "shared/ClientSheet.h"
#include "shared/records/PracticeContact.h"

namespace kolvar {

QString practiceContactLine(const platform::Table &centro)
{
    return shared::practiceContactLine(centro);
}

// Kolvar's sheet has no logo and keeps the photo's proportions.
platform::PrintResult printClientSheet(const platform::Table &clientes, const platform::Table &centro,
                                       const QImage &photo, const QString &notes, QWidget *parent)
{
    return shared::printClientSheet(clientes, centro, photo, notes, {}, parent);
}

} // namespace kolvar
