/*
 * Maps aliases to data folders and finds table files in them whatever the case of their names.
 * Live Database objects enter themselves in a process-wide map that folderOf() reads, while
 * tablePath() joins withExtension() and resolveFile() for the rest.
 */
#include "platform/table/Database.h"

#include "platform/table/Table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace platform {
namespace {

// Keys are upper-case; the pointers are not owned, and the destructor takes them out.
QHash<QString, Database *> &aliases()
{
    static QHash<QString, Database *> map;
    return map;
}

} // namespace

Database::Database(const QString &alias, QObject *parent)
    : QObject(parent), m_alias(alias)
{
    // A later object with the same alias replaces the earlier one.
    if (!alias.isEmpty())
        aliases().insert(alias.toUpper(), this);
}

Database::~Database()
{
    const QString key = m_alias.toUpper();
    // The alias may belong to a newer object by now, whose entry must stay.
    if (aliases().value(key) == this)
        aliases().remove(key);
}

bool Database::connect()
{
    if (!QFileInfo(m_folder).isDir()) {
        m_error = QStringLiteral("La carpeta de datos %1 no existe").arg(m_folder);
        m_connected = false;
        return false;
    }
    m_connected = true;
    return true;
}

QString Database::withExtension(const QString &name)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".DBF") : name;
}

QString Database::resolveFile(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // The exact name is tried first, which saves listing the folder.
    if (QFileInfo::exists(dir.filePath(fileName)))
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(fileName);
}

QString Database::folderOf(const QString &aliasOrFolder)
{
    if (const Database *db = aliases().value(aliasOrFolder.toUpper()))
        return db->folder();
    return aliasOrFolder;
}

QString Database::tablePath(const QString &name) const
{
    return resolveFile(m_folder, withExtension(name));
}

QStringList Database::tableNames() const
{
    QStringList names;
    const QStringList entries =
        QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        if (entry.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
            names << entry;
    }
    return names;
}

bool Database::createTable(const QString &name, const FieldList &fields)
{
    // Through tablePath() an existing "clientes.dbf" is found for "CLIENTES", so no second file
    // differing in case is addressed.
    return Table::create(tablePath(name), fields, &m_error);
}

std::unique_ptr<Table> Database::table(const QString &name) const
{
    auto t = std::make_unique<Table>();
    // The folder is given instead of the alias, so this also works for a Database without one.
    t->setDatabaseName(m_folder);
    t->setTableName(name);
    return t;
}

} // namespace platform
