#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
class Table;
}

namespace shared {
class TYEditor;
}

namespace kolvar {

// The client's report file: the report folder + the client code, with no
// extension.
QString clientReportPath(const QString &reportFolder, const QString &clientCode);

// The lines a new report starts with: the practice's header from `centro`,
// the current client of `clientes`, and "OBSERVACIONES:".
QStringList clientReportTemplate(const platform::Table &centro, const platform::Table &clientes,
                                 const QString &clientCode);

// Puts the client's report into the editor: the stored file when there is
// one, otherwise the template, which reaches the disk only when the user
// saves it. False, after the editor's error box, when the stored file
// cannot be read.
bool prepareClientReport(shared::TYEditor &editor, const QString &reportFolder, const QString &clientCode,
                         const platform::Table &centro, const platform::Table &clientes);

// The "Informe" button: prepares the report and shows the editor modally.
void openClientReport(shared::TYEditor &editor, const QString &reportFolder, const QString &clientCode,
                      const platform::Table &centro, const platform::Table &clientes);

} // namespace kolvar
