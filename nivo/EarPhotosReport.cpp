/*
 * Builds the path and the opening lines of a client's ear report from the practice and client
 * tables. earReportHeading() reads the current row of each table, so both must be open and placed
 * on the right record beforehand. Optional client fields that are empty drop out together with
 * their labels through presentParts().
 */
#include "nivo/EarPhotosReport.h"

#include "nivo/NivoTables.h"

#include "shared/records/PracticeContact.h"

#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

namespace nivo {

namespace {

struct Part
{
    const char *field;
    const char *before;
    const char *after = "";
};

QString value(const platform::Table &table, const char *field)
{
    return table.asString(QString::fromLatin1(field)).trimmed();
}

// The parts whose field is not empty, each between its texts.
QString presentParts(const platform::Table &table, std::initializer_list<Part> parts)
{
    QString line;
    for (const Part &part : parts) {
        // A label goes in only with its value: with no street and the town "Lugo", the line gains
        // just " - Lugo".
        if (const QString text = value(table, part.field); !text.isEmpty())
            line += QString::fromUtf8(part.before) + text + QString::fromUtf8(part.after);
    }
    return line;
}

} // namespace

QString earReportPath(const QString &reportFolder, const QString &codeText)
{
    // The code is joined on without a separator, so the folder text has to end in its own.
    return platform::resolvePath(reportFolder + codeText);
}

QStringList earReportHeading(const platform::Table &centro, const platform::Table &clientes)
{
    const QString rule(200, u'-');
    const QString dash = QStringLiteral(" - ");
    QStringList lines;
    // The contact line is added even when empty.
    lines << shared::practiceHeader(shared::PracticeFields(centro), shared::PracticeHeaderForm::EarReport);
    lines << rule;
    // Code and name are written even when blank; the address parts bring their own leading dash,
    // so none is left hanging when they are missing.
    lines << value(clientes, Field::Code) + dash + value(clientes, Field::Name)
                 + presentParts(clientes, {{Field::Street, " - c/ - "},
                                           {Field::Town, " - "},
                                           {Field::Postcode, " - "},
                                           {Field::Province, " - "}});
    // The client's contact and personal lines only when they hold something.
    for (const QString &line : {presentParts(clientes, {{Field::Phone, "Tel. "},
                                                        {Field::Fax, " - Fax. "},
                                                        {Field::Email, " - email: "}}),
                                presentParts(clientes, {{Field::TaxNumber, "Nif: "},
                                                        {Field::BirthDate, " - Fecha Nac.  "},
                                                        {Field::Sex, " - Sexo: "},
                                                        {Field::BloodGroup, " - Grupo Sang.  "}})}) {
        if (!line.isEmpty())
            lines << line;
    }
    // The empty text after each ear's title leaves a blank line beneath it.
    lines << rule << QStringLiteral("PABELLON AURICULAR DERECHO:") << QString()
          << QStringLiteral("PABELLON AURICULAR IZQUIERDO:") << QString();
    return lines;
}

} // namespace nivo
