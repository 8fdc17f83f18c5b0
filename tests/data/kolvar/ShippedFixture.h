#pragma once

// What the tests of Kolvar's shipped data share: the shipped tree written
// into a folder, and its dBase tables read with Debian's python3-dbfread,
// an implementation independent of ours.
#include "data/ShippedTree.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace shippedfixture {

// Writes every program's shipped data into `folder`; the faults, if any.
inline QStringList writeShippedTree(const QString &folder)
{
    datagen::ShippedTree tree(folder);
    datagen::writeAll(tree);
    return tree.errors();
}


inline const char dbfScript[] = R"(import json, sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(json.dumps({'fields': [[f.name, f.type, f.length, f.decimal_count] for f in t.fields],
                  'records': [dict(r) for r in t]}, default=str))
)";

// The interpreter that has dbfread, or empty. Debian's first: the python3
// found first on PATH may lack it.
inline QString dbfPython()
{
    for (const QString &candidate : {QStandardPaths::findExecutable(QStringLiteral("python3"), {"/usr/bin"}),
                                     QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (!candidate.isEmpty()
            && QProcess::execute(candidate, {QStringLiteral("-c"), QStringLiteral("import dbfread")}) == 0)
            return candidate;
    }
    return {};
}

// {"fields": [[name, type, length, decimals]...], "records": [{field: value}...]}
inline QJsonObject readDbf(const QString &python, const QString &path)
{
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(dbfScript), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace shippedfixture
