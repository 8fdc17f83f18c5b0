#include "kolvar/KolvarData.h"

#include "ShippedTree.h"

namespace datagen {

void writeKolvarData(ShippedTree &tree)
{
    for (const char *folder : {"Kolvar\\Dades\\", "Kolvar\\Imatges\\", "Kolvar\\Img_cli\\",
                               "Kolvar\\Ayuda\\", "Kolvar\\Informes\\", "Kolvar\\Odades\\",
                               // reference windows Kolvar shares with the reference programs
                               "plantas\\Dades\\", "plantas\\Imatges\\", "plantas\\Ayuda\\",
                               "bach\\Dades\\", "bach\\imatges\\", "bach\\ayuda\\",
                               "Tolcana\\Dades\\", "Tolcana\\Imatges\\", "Tolcana\\Ayuda\\",
                               "Homeo\\"})
        tree.ensureFolder(QString::fromLatin1(folder));
}

} // namespace datagen
