/*
 * Builds the small program folder that tests run on: the folder tree, the empty DBF tables, then
 * the single record in Centro. createTree must work in that order, since the tables go into the
 * data folder made first and the record into a table made just before. centroValue reads the same
 * file back, so a test sees what is on disk rather than what an open table holds.
 */
#include "tests/nivo/NivoFixture.h"

#include "nivo/NivoTables.h"

#include "platform/table/Table.h"
#include "tests/support/TestSupport.h"

#include <QDir>

namespace nivotest {

QString dataFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Dades"));
}

QString settingsPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Reg.INI"));
}

bool writeSettings(const QString &programFolder, const QByteArray &text)
{
    return testsupport::writeFile(settingsPath(programFolder), text);
}

bool createTree(const QString &programFolder, const QVariantMap &centroValues)
{
    const QDir root(programFolder);
    for (const char *folder : {"Dades", "Imatges", "Img_cli", "usuari", "Ayuda"}) {
        if (!root.mkpath(QLatin1String(folder)))
            return false;
    }
    const QDir data(dataFolder(programFolder));
    namespace TableName = nivo::TableName;
    // History and both slots are made from the same call, so their rows share one layout; Reading
    // alone passes true.
    const struct
    {
        const char *name;
        platform::FieldList fields;
    } tables[] = {
        {TableName::Clientes, nivo::clientesFields()},
        {TableName::Centro, nivo::centroFields()},
        {TableName::Reading, nivo::readingRowFields(true)},
        {TableName::History, nivo::readingRowFields(false)},
        {TableName::Slot1, nivo::readingRowFields(false)},
        {TableName::Slot2, nivo::readingRowFields(false)},
        {TableName::SideList, nivo::sideListFields()},
        {TableName::Photos, nivo::photoFields()},
        {TableName::Catalogue, nivo::catalogueFields()},
        {TableName::Diseases, nivo::diseaseFields()},
    };
    for (const auto &table : tables) {
        if (!platform::Table::create(data.filePath(QLatin1String(table.name) + QStringLiteral(".DBF")), table.fields))
            return false;
    }
    QVariantMap values{{"NOMC", "Centro de prueba"}, {"Indicador", 1}, {"xVal", 0}, {"Port", 1},
                       {"TiempoL1", 2}, {"Margen", 0}, {"Cero", 3}, {"pie_pie", 1}};
    // The caller's values replace defaults of the same name: passing Cero as 5 overrides the 3 and
    // leaves the rest.
    values.insert(centroValues);
    return testsupport::fillTable(data.path(), QStringLiteral("Centro"), {values});
}

QVariant centroValue(const QString &programFolder, const QString &field)
{
    // With no record, value(0) gives an empty map and the result is an invalid QVariant.
    return testsupport::tableRows(dataFolder(programFolder), QStringLiteral("Centro"), {field}).value(0).value(field);
}

} // namespace nivotest
