/*
 * Builds the TKIR.DBF table from a content file and checks it against the point catalogue on the
 * way. The names made from the meridian codes serve both as the columns expected in the content
 * file and as the fields of the table. A fault is added to the ContentFolder and loading goes on,
 * so the returned table can hold faulty records and the errors have to be looked at before it is
 * used.
 */
#include "data/kolvar/TreatmentTable.h"

#include "data/Content.h"
#include "data/kolvar/KolvarPoints.h"

#include <QRegularExpression>
#include <QSet>

namespace datagen::kolvar {

namespace {

using ::kolvar::Meridian;

// A sign and a point code: "-P5", "+VB43", "RM12".
constexpr int ValueWidth = 8;
constexpr int RecordCount = 9;

// The fields in table order, X_P and X_V for each meridian.
QStringList fieldNames()
{
    QStringList names;
    // Field order follows the Meridian enum, two fields per meridian: code TC gives TC_P, then
    // TC_V.
    for (int m = 0; m < ::kolvar::MeridianCount; ++m) {
        const QString code = ::kolvar::meridianCode(Meridian(m));
        names << code + QStringLiteral("_P") << code + QStringLiteral("_V");
    }
    return names;
}

// The fields each record's method reads; records 1 to 4 are read whole.
QStringList fieldsRead(int record)
{
    // A number outside 1 to 9 also takes the default; the order check or the count check in
    // treatmentTable then reports it.
    switch (record) {
    case 5:
        return {"TC_P", "MC_P", "H_P", "VB_P"};
    case 6:
        return {"TC_V", "MC_V", "H_V", "VB_V"};
    case 7:
        return {"TC_P", "VB_P", "MC_P", "H_P", "ID_V", "VB_V", "MC_V", "BP_V"};
    case 8:
        return {"V_P", "E_P", "P_P", "MC_P", "C_P", "ID_P"};
    case 9:
        return {"BP_P", "P_P", "H_P", "V_P", "E_P", "C_P", "R_P"};
    default:
        return fieldNames();
    }
}

} // namespace

ShippedTable treatmentTable(ContentFolder &content, const PointCatalogue &points)
{
    const QStringList names = fieldNames();
    ShippedTable table{QStringLiteral("Kolvar\\Dades\\"), QStringLiteral("TKIR.DBF"), {}, {}, Ownership::Reference};
    for (const QString &name : names)
        table.fields << platform::FieldDef{name, 'C', ValueWidth};

    QSet<QString> codes;
    for (const QList<Point> &list : {points.measuring, points.browser}) {
        for (const Point &point : list)
            codes.insert(point.code);
    }
    // The sign is optional and stays out of the capture, so "-P5" and "P5" both look up "P5".
    static const QRegularExpression valuePattern(QStringLiteral("^[+-]?(\\S+)$"));
    const QString file = QStringLiteral("kolvar/content/treatment_points.tsv");
    for (const ContentRecord &record :
         content.readTable(file, QStringList{"record", "rule"} + names, {"record"})) {
        const int number = content.number(record, "record");
        // Faulty rows are appended too, so size + 1 is this row's place: a third row numbered 4
        // gives "record 4 where 3 belongs".
        if (number != table.records.size() + 1)
            content.addError(record.origin, QStringLiteral("record %1 where %2 belongs; the methods read the "
                                                           "records in order")
                                                .arg(number)
                                                .arg(table.records.size() + 1));
        if (record.text("rule").isEmpty())
            content.addError(record.origin, QStringLiteral("no rule says which classical table the record follows"));
        const QStringList read = fieldsRead(number);
        QVariantMap values;
        for (const QString &name : names) {
            const QString value = record.text(name);
            // True in both bad cases: a field that is read is empty, or one that is not read is
            // filled. For record 5 that is an empty TC_P or a filled TC_V.
            if (value.isEmpty() != !read.contains(name))
                content.addError(record.origin, read.contains(name)
                                                    ? QStringLiteral("%1 is read by the record's method but empty").arg(name)
                                                    : QStringLiteral("%1 is not read by the record's method").arg(name));
            if (value.isEmpty())
                continue;
            const QRegularExpressionMatch match = valuePattern.match(value);
            if (!match.hasMatch() || !codes.contains(match.captured(1)))
                content.addError(record.origin, QStringLiteral("%1: %2 is no sign and point code of Pbase").arg(name, value));
            values.insert(name, value);
        }
        table.records << TableRecord{record.origin, values};
    }
    // The order check cannot see rows missing at the end: eight rows numbered 1 to 8 pass it and
    // are caught here.
    if (table.records.size() != RecordCount)
        content.addError(file, QStringLiteral("%1 records; the methods read %2").arg(table.records.size()).arg(RecordCount));
    checkTable(content, table);
    return table;
}

} // namespace datagen::kolvar
