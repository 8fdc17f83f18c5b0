#include "data/kolvar/KolvarData.h"

#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/kolvar/HomeoData.h"
#include "data/kolvar/KolvarPictures.h"
#include "data/kolvar/KolvarTableFiles.h"
#include "data/kolvar/KolvarTexts.h"
#include "data/kolvar/RegionPictures.h"
#include "data/kolvar/TreatmentTable.h"
#include "platform/pictures/Pictures.h"

namespace datagen {

namespace {

using ::kolvar::Side;
using kolvar::View;

const QString imageFolder = QStringLiteral("Kolvar\\Imatges\\");

// Every point with a picture lies on the drawn figure, so its marker does.
void checkPlaces(ContentFolder &content, const kolvar::PointCatalogue &points)
{
    for (const QList<kolvar::Point> &list : {points.measuring, points.browser}) {
        for (const kolvar::Point &point : list) {
            if (point.view && !kolvar::liesOnFigure(*point.view, point.place))
                content.addError(point.origin, QStringLiteral("the point at %1, %2 is off the drawn figure")
                                                   .arg(point.place.x())
                                                   .arg(point.place.y()));
        }
    }
}

// The dot under every marker of a drawn picture is still the point's own:
// no label or other point covers it.
void checkMarkers(ShippedTree &tree, const QImage &image, const QString &name, const kolvar::PointCatalogue &points,
                  View view, Side side, bool withBrowserPoints)
{
    for (const kolvar::Point &point : points.onView(view, withBrowserPoints)) {
        const QColor colour = image.pixelColor(kolvar::pointPlace(point, side));
        if (colour.blue() < 130 || colour.red() > 80)
            tree.addError(QStringLiteral("%1: the marker in %2 is not on the point's dot").arg(point.origin, name));
    }
}

// JPEG through libjpeg, as the windows decode it; BMP as 24 bits.
void writePicture(ShippedTree &tree, const QString &relative, const QImage &image, Ownership ownership)
{
    const bool bitmap = relative.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    QString error;
    const QByteArray bytes = bitmap ? platform::encodeBmp(image) : platform::encodeJpeg(image, 92, &error);
    if (bytes.isEmpty()) {
        tree.addError(QStringLiteral("%1: %2").arg(relative, error));
        return;
    }
    tree.writeFile(relative, bytes, ownership);
}

void writePointPicture(ShippedTree &tree, const kolvar::PointCatalogue &points, View view, Side side,
                       bool withBrowserPoints)
{
    const QString name = (withBrowserPoints ? QStringLiteral("ACU_") : QString()) + kolvar::pictureName(view, side);
    const QImage image = kolvar::drawPointPicture(points, view, side, withBrowserPoints);
    checkMarkers(tree, image, name, points, view, side, withBrowserPoints);
    writePicture(tree, imageFolder + name + QStringLiteral(".JPG"), image, Ownership::Reference);
}

void writePictures(ShippedTree &tree, const kolvar::PointCatalogue &points)
{
    writePicture(tree, imageFolder + QStringLiteral("graf.JPG"), kolvar::drawOverview(points, false),
                 Ownership::Reference);
    writePicture(tree, imageFolder + QStringLiteral("graf1.JPG"), kolvar::drawOverview(points, true),
                 Ownership::Reference);
    for (const Side side : {Side::Left, Side::Right}) {
        for (const View view : {View::Palm, View::BackOfHand, View::FootTop, View::FootInner, View::FootOuter})
            writePointPicture(tree, points, view, side, false);
        for (const View view : {View::Palm, View::BackOfHand, View::FootTop, View::FootInner, View::FootOuter,
                                View::ForearmFront, View::ForearmBack, View::LegOuter, View::LegInner, View::Sole})
            writePointPicture(tree, points, view, side, true);
    }
    writePointPicture(tree, points, View::Body, Side::Right, true);
    // The practitioner replaces the example logo from the practice window.
    const QImage logo = kolvar::drawLogo();
    writePicture(tree, QStringLiteral("LOGO.JPG"), logo, Ownership::Practice);
    writePicture(tree, QStringLiteral("logo.bmp"), logo, Ownership::Practice);
}

// The five-element pictures by file name. The window fills their regions
// from fixed seeds: a seed off its region would colour the wrong organ or
// nothing, so such a picture is a fault.
QList<QPair<QString, QImage>> elementPictures(ContentFolder &content)
{
    QList<QPair<QString, QImage>> pictures;
    for (const kolvar::RegionPicture &picture : kolvar::regionPictures()) {
        const QImage image = kolvar::drawRegionPicture(picture);
        for (const QString &fault : kolvar::regionFaults(picture, image))
            content.addError(picture.fileName, fault);
        pictures.append({picture.fileName, image});
    }
    pictures.append({QStringLiteral("5ele2.bmp"), kolvar::drawEmotionPicture()});
    return pictures;
}

} // namespace

void writeKolvarData(ShippedTree &tree, ContentFolder &content)
{
    const kolvar::PointCatalogue points = kolvar::loadPoints(content);
    checkPlaces(content, points);
    const QList<kolvar::HelpPage> pages = kolvar::loadHelpPages(content);
    const QList<kolvar::TextFile> signs = kolvar::signTexts(content);
    const QList<kolvar::TextFile> marital = kolvar::maritalStatusLists(content);
    const QList<kolvar::TextFile> elementTexts = kolvar::elementTexts(content);
    const QList<QPair<QString, QImage>> elementImages = elementPictures(content);
    QList<ShippedTable> tables;
    if (content.errors().isEmpty()) // the tables need every point
        tables = kolvar::kolvarTables(content, points) + kolvar::homeoTables(content)
                 + QList<ShippedTable>{kolvar::treatmentTable(content, points)};
    if (!content.errors().isEmpty()) {
        for (const QString &error : content.errors())
            tree.addError(error);
        return;
    }

    for (const char *folder : {"Kolvar\\Dades\\", "Kolvar\\Imatges\\", "Kolvar\\Img_cli\\",
                               "Kolvar\\Ayuda\\", "Kolvar\\Informes\\", "Kolvar\\Odades\\",
                               // reference windows Kolvar shares with the reference programs
                               "plantas\\Dades\\", "plantas\\Imatges\\", "plantas\\Ayuda\\",
                               "bach\\Dades\\", "bach\\imatges\\", "bach\\ayuda\\",
                               "Tolcana\\Dades\\", "Tolcana\\Imatges\\", "Tolcana\\Ayuda\\",
                               "Homeo\\"})
        tree.ensureFolder(QString::fromLatin1(folder));
    for (const ShippedTable &table : tables)
        shipTable(tree, table);
    writePictures(tree, points);
    for (const auto &[name, image] : elementImages)
        writePicture(tree, imageFolder + name, image, Ownership::Reference);

    for (const kolvar::TextFile &page : kolvar::renderHelpPages(pages, points, QString()))
        tree.writeText(QStringLiteral("Kolvar\\Ayuda\\") + page.name, page.text, Ownership::Reference);
    // The client window opens the troubleshooting page from "ayuda\" of the
    // program folder; that copy links back to the other pages.
    for (const kolvar::TextFile &page :
         kolvar::renderHelpPages(pages, points, QStringLiteral("../Kolvar/Ayuda/"), QStringLiteral("KOL-1-f.htm")))
        tree.writeText(QStringLiteral("ayuda\\") + page.name, page.text, Ownership::Reference);
    for (const QList<kolvar::TextFile> &files : {signs, marital, elementTexts}) {
        for (const kolvar::TextFile &file : files) {
            const QString name = QStringLiteral("Kolvar\\Odades\\") + file.name;
            if (kolvar::isRichText(file))
                tree.writeFile(name, kolvar::richText(file), Ownership::Reference);
            else
                tree.writeText(name, file.text, Ownership::Reference);
        }
    }
    // A fresh install can take readings at once; the agreement still shows
    // on the first start because `Acord` is missing. The five-element
    // window marks points to tonify in red and to sedate in blue until the
    // practitioner picks other colours (red in the lowest byte).
    tree.writeText(QStringLiteral("Reg_Kolvar.INI"),
                   QStringLiteral("[Clau]\nVal1=160\n[Graf9b]\nculor3=0000FF\nculor4=FF0000\n"), Ownership::Practice);
}

} // namespace datagen
