/*
 * Builds a small program folder on disk for the Kolvar tests and reads single values back from it.
 * createTree makes the folders, then the empty tables, and last the one Centro record, which needs
 * its table to exist. The path helpers keep the writers and the readers on the same locations.
 * Failures come back as false or -1, never as a failed test, so callers must check them.
 */
#include "tests/kolvar/KolvarFixture.h"

#include "kolvar/KolvarTables.h"

#include "platform/table/Table.h"

#include <QDir>
#include <QFile>

namespace kolvartest {

QString dataFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Kolvar/Dades"));
}

QString settingsPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Reg_Kolvar.INI"));
}

bool writeSettings(const QString &programFolder, const QByteArray &text)
{
    QFile file(settingsPath(programFolder));
    // A short write also counts as failure, since write() returns the number of bytes it took.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool createTree(const QString &programFolder, const QVariantMap &centroValues)
{
    const QDir root(programFolder);
    // mkpath also succeeds for a folder that exists, and it creates Kolvar itself on the first
    // pass.
    for (const char *folder : {"Dades", "Imatges", "Img_cli", "Ayuda", "Informes", "Odades"}) {
        if (!root.mkpath(QStringLiteral("Kolvar/") + QLatin1String(folder)))
            return false;
    }
    const QDir data(dataFolder(programFolder));
    const struct
    {
        const char *file;
        platform::FieldList fields;
    } tables[] = {
        {"CLIENTES.DBF", kolvar::clientesFields()},
        {"Centro.DBF", kolvar::centroFields()},
        {"Ryodorak.dbf", kolvar::readingRowFields()},
        {"Tpunt.DBF", kolvar::readingRowFields()},
        {"Tclient.DBF", kolvar::readingRowFields()},
        {"Tpunt1.DBF", kolvar::loadedReadingFields()},
        {"Tpunt2.DBF", kolvar::loadedReadingFields()},
        {"Tpunt3.DBF", kolvar::loadedReadingFields()},
        {"Tpunt4.DBF", kolvar::loadedReadingFields()},
        {"Pbase.DBF", kolvar::pbaseFields()},
    };
    for (const auto &table : tables) {
        if (!platform::Table::create(data.filePath(QLatin1String(table.file)), table.fields))
            return false;
    }

    platform::Table centro;
    centro.setDatabaseName(data.path());
    centro.setTableName(QStringLiteral("Centro"));
    if (!centro.open() || !centro.append())
        return false;
    QVariantMap values{{"NOMC", "Centro de prueba"}, {"Indicador", 1}, {"TiempoL", 0},
                       {"xVal", 0}, {"Port", 1}, {"TiempoL1", 2}, {"Margen", 0}, {"Cero", 3},
                       {"pie_pie", 0}, {"mano_mano", 0}};
    // The caller's values replace defaults of the same key: passing Port 3 stores 3 instead of 1,
    // and the other fields keep their defaults.
    values.insert(centroValues);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!centro.setValue(it.key(), it.value()))
            return false;
    }
    return centro.post();
}

int centroValue(const QString &programFolder, const QString &field)
{
    platform::Table centro;
    centro.setDatabaseName(dataFolder(programFolder));
    centro.setTableName(QStringLiteral("Centro"));
    centro.setReadOnly(true);
    // Reads the record that is current after opening. A stored -1 cannot be told from a table that
    // did not open.
    return centro.open() ? centro.asInteger(field) : -1;
}

} // namespace kolvartest
