#pragma once

#include "platform/table/FieldDef.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class Table;

// A folder of tables known by an alias ("PATH=" of the old database
// parameters). Tables name the alias as their database; while the Database
// object lives, the alias resolves to its folder.
class Database : public QObject
{
    Q_OBJECT

public:
    explicit Database(const QString &alias = QString(), QObject *parent = nullptr);
    ~Database() override;

    QString alias() const { return m_alias; }
    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const { return m_folder; }
    bool connect(); // checks the folder
    void disconnect() { m_connected = false; }
    bool isConnected() const { return m_connected; }
    QString errorString() const { return m_error; }

    // Path of a table of the folder: ".DBF" added when the name has no
    // extension, an existing file found without regard to case.
    QString tablePath(const QString &name) const;
    QStringList tableNames() const; // the .dbf files of the folder, in any case, hidden ones too
    bool createTable(const QString &name, const FieldList &fields);
    // A new, closed table object on this database (owned by the caller).
    std::unique_ptr<Table> table(const QString &name) const;

    // Folder of a live alias, or the text itself when no Database has it.
    static QString folderOf(const QString &aliasOrFolder);
    // File in `folder` whose name matches `fileName` without regard to case;
    // the plain path when none exists yet.
    static QString resolveFile(const QString &folder, const QString &fileName);
    static QString withExtension(const QString &name);

private:
    QString m_alias;
    QString m_folder;
    QString m_error;
    bool m_connected = false;
};

} // namespace platform
