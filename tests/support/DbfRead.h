#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtDebug>

namespace testsupport {

// Reads dBase tables with Debian's python3-dbfread, an implementation
// independent of ours: {"fields": [[name, type, length, decimals]...],
// "records": [{field: value}...]}.
class DbfRead
{
public:
    DbfRead()
    {
        // Debian's interpreter first: the python3 found first on PATH may lack
        // dbfread.
        for (const QString &candidate : {QStandardPaths::findExecutable(QStringLiteral("python3"), {"/usr/bin"}),
                                         QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
            if (!candidate.isEmpty()
                && QProcess::execute(candidate, {QStringLiteral("-c"), QStringLiteral("import dbfread")}) == 0) {
                m_python = candidate;
                return;
            }
        }
    }

    bool available() const { return !m_python.isEmpty(); }

    QJsonObject table(const QString &path) const
    {
        static const char dump[] = R"(import json, sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(json.dumps({'fields': [[f.name, f.type, f.length, f.decimal_count] for f in t.fields],
                  'records': [dict(r) for r in t]}, default=str))
)";
        QProcess python;
        python.start(m_python, {QStringLiteral("-c"), QString::fromLatin1(dump), path});
        if (!python.waitForFinished(60000) || python.exitCode() != 0) {
            qWarning() << python.readAllStandardError();
            return {};
        }
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

private:
    QString m_python;
};

} // namespace testsupport
