/*
 * Finds a client's report file and hands the editor either that file or a new document built from
 * the tables. The path is worked out first and its existence decides: the template is composed
 * just for a report that is not stored yet. The template reads the current records of both tables,
 * so the caller must have placed them before asking for a report. The editor is shown when the
 * preparation succeeds.
 */
#include "kolvar/ClientReport.h"

#include "platform/paths/Paths.h"
#include "shared/TYEditor.h"
#include "shared/records/PracticeContact.h"
#include "platform/table/Table.h"

#include <QFileInfo>

namespace kolvar {

namespace {

// A field to print with its surrounding text. The separator belongs to the part, so a field left
// out takes its separator with it.
struct Part
{
    const char *field;
    QString before;
    QString after;
};

// The parts whose field is not empty, each with its text around it.
QString presentParts(const platform::Table &table, std::initializer_list<Part> parts)
{
    // With NOM "Ana", CARR blank and POB "Reus", the parts of the client line give "Ana - Reus". A
    // field of spaces counts as blank because the value is trimmed first.
    QString line;
    for (const Part &part : parts) {
        const QString value = table.asString(QString::fromLatin1(part.field)).trimmed();
        if (!value.isEmpty())
            line += part.before + value + part.after;
    }
    return line;
}

} // namespace

QString clientReportPath(const QString &reportFolder, const QString &clientCode)
{
    // ClientStore::removeClientFiles builds the same path from the report folder and the code.
    // Change both together, or deleting a client would leave its report behind.
    return platform::resolvePath(platform::joinPath(reportFolder, clientCode));
}

// The code is printed as given while the other data come from the current record of `clientes`, so
// both must belong to the same client.
QStringList clientReportTemplate(const platform::Table &centro, const platform::Table &clientes,
                                 const QString &clientCode)
{
    const QString rule(200, u'-');
    QStringList lines;
    lines << shared::practiceHeader(shared::PracticeFields(centro), shared::PracticeHeaderForm::ClientReport);
    lines << rule;
    // The code and its dash stand outside presentParts, so this line is not empty even for a
    // client without data and survives the removal of empty lines below.
    lines << clientCode + QStringLiteral(" - ")
                 + presentParts(clientes, {{"NOM", {}, {}},
                                           {"CARR", QStringLiteral(" - c/ - "), {}},
                                           {"POB", QStringLiteral(" - "), {}},
                                           {"CP", QStringLiteral(" - "), {}},
                                           {"PRO", QStringLiteral(" - "), {}}});
    lines << presentParts(clientes, {{"TELF", QStringLiteral("Tel. "), {}},
                                     {"FAX", QStringLiteral(" - Fax. "), {}},
                                     {"EMAIL", QStringLiteral(" - email: "), {}}});
    lines << presentParts(clientes, {{"NIF", QStringLiteral("Nif: "), {}},
                                     {"DATA", QStringLiteral(" - Fecha Nac.  "), {}},
                                     {"SEX", QStringLiteral(" - Sexo: "), {}},
                                     {"GRUPS", QStringLiteral(" - Grupo Sang.  "), {}}});
    lines << rule << QStringLiteral("OBSERVACIONES:");
    // Header and contact lines with nothing in them are left out.
    lines.removeAll(QString());
    return lines;
}

bool prepareClientReport(shared::TYEditor &editor, const QString &reportFolder, const QString &clientCode,
                         const platform::Table &centro, const platform::Table &clientes)
{
    const QString path = clientReportPath(reportFolder, clientCode);
    // A stored report goes before the template, so what was written in it earlier is kept. The
    // path goes to the editor in both cases.
    if (QFileInfo::exists(path))
        return editor.loadFromFile(path);
    editor.startDocument(path, clientReportTemplate(centro, clientes, clientCode));
    return true;
}

void openClientReport(shared::TYEditor &editor, const QString &reportFolder, const QString &clientCode,
                      const platform::Table &centro, const platform::Table &clientes)
{
    // A report that cannot be read is not shown, so that saving cannot
    // overwrite it with another document.
    if (prepareClientReport(editor, reportFolder, clientCode, centro, clientes))
        editor.exec();
}

} // namespace kolvar
