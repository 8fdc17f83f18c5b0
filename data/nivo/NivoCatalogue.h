#pragma once

#include "nivo/NivoTables.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace datagen {
class ContentFolder;
}

namespace datagen::nivo {

// Which ears carry a marker of a point.
enum class EarSides { Both, RightOnly, LeftOnly };

struct EarPointCode
{
    QString code; // "023.C1"
    EarSides sides = EarSides::Both;
};

// The 387 point codes the ear map knows, in catalogue order.
QList<EarPointCode> earPointCodes();
// The type family of a code's type: "C3" -> "C", "F2" -> "F2".
QString typeFamily(const QString &code);

// The fifteen zones (ZO) in list order and the eighteen systems (ZO3).
QStringList zoneCodes();
QStringList systemCodes();

// One record of the ear-point catalogue punts2.
struct EarPoint
{
    QString origin;
    QString code;
    QString name;
    QString zoneText;
    QString function;
    QString family;
    QString zone;
    QString system;
};

// Reads "nivo/content/punts2.tsv"; faults go to `content`: a code that is
// not one of the 387 or is missing, a family that does not match the
// code's type, a zone or system outside its set, an empty text.
QList<EarPoint> loadCatalogue(ContentFolder &content);

struct Disease
{
    QString origin;
    int number = 0;
    int group = 0;
    QString groupName;
    QString name;
    QString description;
    QStringList principal; // point codes, at most MaxPoints
    QStringList secondary;
};

constexpr int MaxPoints = ::nivo::MaxDiseasePoints;

// Reads "nivo/content/disease_groups.tsv" and "nivo/content/diseases.tsv";
// every point code must name a record of `catalogue`.
QList<Disease> loadDiseases(ContentFolder &content, const QList<EarPoint> &catalogue);

} // namespace datagen::nivo
