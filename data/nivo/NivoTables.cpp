/*
 * Builds the column layouts of the NIVO tables as plain lists of field definitions. Small helpers
 * fix the type letter of each kind of column, and shared width constants give the point code, name
 * and zone text the same size in each layout that holds them. Nothing is stored between calls: a
 * layout is built afresh each time, its columns in the order written here.
 */
#include "data/nivo/NivoTables.h"

#include "data/nivo/NivoCatalogue.h"

namespace datagen::nivo {

namespace {

using platform::FieldDef;
using platform::FieldList;

FieldDef text(const QString &name, int width)
{
    return FieldDef{name, 'C', width, 0, 0};
}
FieldDef integer(const QString &name, int width)
{
    return FieldDef{name, 'N', width, 0, 0};
}
FieldDef memo(const QString &name)
{
    // Ten characters is what a dBASE record holds for a memo: a reference to the text, which
    // itself lies outside the record.
    return FieldDef{name, 'M', 10, 0, 0};
}
FieldDef date(const QString &name)
{
    // A dBASE date is eight digits, year, month and day.
    return FieldDef{name, 'D', 8, 0, 0};
}

// Wide enough for every point code: "214.E3".
constexpr int CodeWidth = 6;
// Shared by the reading rows, the side list and the catalogue, so a change here alters all three
// layouts.
constexpr int PointNameWidth = 40;
constexpr int ZoneTextWidth = 160;

} // namespace

FieldList clientesFields()
{
    return {integer("CODI", 6), text("NOM", 40), text("CARR", 25), text("POB", 24), text("CP", 5),
            text("PRO", 15),    text("NIF", 10), text("TELF", 26), text("FAX", 12), text("EMAIL", 30),
            date("DATA"),       text("SEX", 1),  text("GRUPS", 2), memo("NOT")};
}

FieldList centroFields()
{
    FieldList fields{text("NOMC", 40), text("DESC1", 60), text("DESC2", 60), text("NOMP", 40), text("CALLE", 40),
                     text("POB", 30),  text("CP", 5),     text("PROV", 20),  text("NIF", 12),  text("TELF", 20),
                     text("FAX", 20),  text("WEB", 40),   text("EMAIL", 40)};
    for (const char *setting : {"Port", "Indicador", "Cero", "Margen", "TiempoL1", "pie_pie", "xVal"})
        fields << integer(QString::fromLatin1(setting), 4);
    return fields;
}

FieldList readingRowFields(bool inProgress)
{
    return {integer(inProgress ? "Cod_Cli" : "Codi_cli", 10),
            date("Data"),
            text("lloc", 1),
            text("Num", CodeWidth),
            integer("lect", 10),
            text("Nivel1", 2),
            text("Nivel2", 6),
            text("Nivel3", 2),
            text("PUNT", PointNameWidth),
            text("DES_ZONA", ZoneTextWidth),
            integer("Val1", 4)};
}

FieldList sideListFields()
{
    return {text("LLOC", 1), text("NUM", CodeWidth), text("PUNT", PointNameWidth), integer("Val1", 4)};
}

FieldList photoFields()
{
    return {integer("Codi", 10), date("Data"), text("Or_D", 20), text("Or_I", 20)};
}

FieldList catalogueFields()
{
    return {text("NUM", CodeWidth),
            text("PUNT", PointNameWidth),
            text("DES_ZONA", ZoneTextWidth),
            memo("FUNCION"),
            text("CODI", 2),
            text("ZO", 2),
            text("ZO3", 2)};
}

FieldList diseaseFields()
{
    FieldList fields{integer("CD", 6), integer("COD", 4), text("ESP", 40), text("ENF", 60), memo("DESC")};
    // Two runs of numbered columns: PP1, PP2 and so on up to MaxPoints, then PS1 onwards. Changing
    // MaxPoints therefore moves CODI, which follows both runs.
    for (const char *prefix : {"PP", "PS"}) {
        for (int i = 1; i <= MaxPoints; ++i)
            fields << text(QString::fromLatin1(prefix) + QString::number(i), CodeWidth);
    }
    fields << text("CODI", 10);
    return fields;
}

} // namespace datagen::nivo
