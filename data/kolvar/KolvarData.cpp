#include "kolvar/KolvarData.h"

#include "ShippedTree.h"
#include "kolvar/HomeoData.h"
#include "kolvar/KolvarPictures.h"
#include "kolvar/KolvarTableFiles.h"
#include "kolvar/KolvarTexts.h"
#include "kolvar/PuntsAcuData.h"
#include "pictures/Pictures.h"

namespace datagen {

namespace {

using ::kolvar::Side;

// JPEG through libjpeg, as the windows decode it; BMP as 24 bits.
void writePicture(ShippedTree &tree, const QString &relative, const QImage &image)
{
    const bool bitmap = relative.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    QString error;
    const QByteArray bytes = bitmap ? platform::encodeBmp(image) : platform::encodeJpeg(image, 92, &error);
    if (bytes.isEmpty()) {
        tree.addError(QStringLiteral("%1: %2").arg(relative, error));
        return;
    }
    tree.writeFile(relative, bytes);
}

void writePictures(ShippedTree &tree)
{
    const QString folder = QStringLiteral("Kolvar\\Imatges\\");
    writePicture(tree, folder + QStringLiteral("graf.JPG"), kolvar::drawOverview(false));
    writePicture(tree, folder + QStringLiteral("graf1.JPG"), kolvar::drawOverview(true));
    for (const Side side : {Side::Left, Side::Right}) {
        for (const kolvar::View view : {kolvar::View::Palm, kolvar::View::BackOfHand, kolvar::View::Foot})
            writePicture(tree, folder + kolvar::pictureName(view, side) + QStringLiteral(".JPG"),
                         kolvar::drawPointPicture(view, side));
    }
    for (const kolvar::NamedPicture &picture : kolvar::browserPictures())
        writePicture(tree, folder + picture.name + QStringLiteral(".JPG"), picture.image);
    const QImage logo = kolvar::drawLogo();
    writePicture(tree, QStringLiteral("LOGO.JPG"), logo);
    writePicture(tree, QStringLiteral("logo.bmp"), logo);
}

void writeTexts(ShippedTree &tree)
{
    for (const kolvar::TextFile &page : kolvar::helpPages())
        tree.writeText(QStringLiteral("Kolvar\\Ayuda\\") + page.name, page.text);
    // The client window opens the troubleshooting page from "ayuda\" of the
    // program folder; that copy links back to the other pages.
    const kolvar::TextFile troubleshooting = kolvar::troubleshootingPage(QStringLiteral("../Kolvar/Ayuda/"));
    tree.writeText(QStringLiteral("ayuda\\") + troubleshooting.name, troubleshooting.text);
    for (const QList<kolvar::TextFile> &files : {kolvar::signTexts(), kolvar::maritalStatusLists()}) {
        for (const kolvar::TextFile &file : files)
            tree.writeText(QStringLiteral("Kolvar\\Odades\\") + file.name, file.text);
    }
    // A fresh install can take readings at once; the agreement still shows
    // on the first start because `Acord` is missing.
    tree.writeText(QStringLiteral("Reg_Kolvar.INI"), QStringLiteral("[Clau]\nVal1=160\n"));
}

} // namespace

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
    kolvar::writeTables(tree);
    kolvar::writeHomeoCatalogue(tree);
    writePictures(tree);
    writeTexts(tree);
}

} // namespace datagen
