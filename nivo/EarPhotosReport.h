#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Table;
}

namespace nivo {

// The client's ear report: the report folder, which has no trailing
// separator, followed by the code: "Informes12" in the program folder.
QString earReportPath(const QString &reportFolder, const QString &codeText);

// The lines a new ear report starts with: the practice's name, address and
// contact lines from `centro`, a rule, the current client of `clientes`
// (its lines with nothing in them left out), the rule again and the two
// ear headings, each followed by an empty line.
QStringList earReportHeading(const platform::Table &centro, const platform::Table &clientes);

} // namespace nivo
