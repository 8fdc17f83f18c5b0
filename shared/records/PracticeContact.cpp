/*
 * Lays out the practice's data as the text lines of each printout. PracticeFields holds a trimmed
 * copy of the texts, and practiceHeader() joins them in the chosen form. Some lines print every
 * part with its separators, while others go through presentParts() or dashedParts(), which leave
 * out an empty part together with the text around it.
 */
#include "shared/records/PracticeContact.h"

#include "platform/table/Table.h"

namespace shared {

namespace {

// A field name with the texts printed before and after its value; both may be left out.
struct Part
{
    const char *field;
    const char *before = "";
    const char *after = "";
};

// The parts whose field is not empty, each between its texts.
QString presentParts(const PracticeFields &practice, std::initializer_list<Part> parts)
{
    QString line;
    for (const Part &part : parts) {
        // With TELF "123" the part {"TELF", "Telf. ", "   "} gives "Telf. 123   "; with TELF empty
        // it gives nothing, not even the label.
        if (const QString value = practice(part.field); !value.isEmpty())
            line += QString::fromUtf8(part.before) + value + QString::fromUtf8(part.after);
    }
    return line;
}

// " - " before each of the texts that is not empty.
QString dashedParts(std::initializer_list<QString> texts)
{
    QString line;
    for (const QString &text : texts) {
        if (!text.isEmpty())
            line += QStringLiteral(" - ") + text;
    }
    return line;
}

QString contactLine(const PracticeFields &practice)
{
    return presentParts(practice,
                        {{"NIF", " - "}, {"TELF", "Telf. ", "   "}, {"FAX", "Fax.", "   "}, {"WEB", "", "   "},
                         {"EMAIL", "email:  "}});
}

} // namespace

// The texts are copied here, so moving the table to another record later does not change them.
PracticeFields::PracticeFields(const platform::Table &centro)
{
    for (const QString &name : names())
        m_values.insert(name, centro.asString(name).trimmed());
}

PracticeFields::PracticeFields(const QHash<QString, QString> &values)
{
    for (const QString &name : names())
        m_values.insert(name, values.value(name).trimmed());
}

QString PracticeFields::operator()(const char *field) const
{
    // A name that is not in names() gives an empty text.
    return m_values.value(QString::fromLatin1(field));
}

QStringList PracticeFields::names()
{
    return {"NOMC", "DESC1", "DESC2", "NOMP", "CALLE", "POB", "CP", "PROV", "NIF", "TELF", "FAX", "WEB", "EMAIL"};
}

QStringList practiceHeader(const PracticeFields &practice, PracticeHeaderForm form)
{
    const QString dash = QStringLiteral(" - ");
    const QString allOfAddress = practice("CALLE") + dash + practice("POB") + dash + practice("CP") + dash + practice("PROV");
    // Starts with " - " when any part is present: CALLE "Sol 1" and CP "28001" alone give " - c/.
    // Sol 1 - 28001".
    const QString presentAddress =
        dashedParts({presentParts(practice, {{"CALLE", "c/. "}}), practice("POB"), practice("CP"), practice("PROV")});
    switch (form) {
    case PracticeHeaderForm::ClientSheet:
        return {practice("NOMC") + dash + practice("DESC1") + QStringLiteral("  ") + practice("DESC2"),
                practice("NOMP") + dash + QStringLiteral("c/. ") + allOfAddress, contactLine(practice)};
    case PracticeHeaderForm::ClientReport:
        // The line opens here, so the leading dash is cut off; with no part present the line is
        // empty.
        return {presentParts(practice, {{"NOMC"}, {"CALLE", " - c/ - "}, {"POB", " - "}, {"CP", " - "}, {"PROV", " - "}}),
                presentAddress.mid(dash.size()),
                contactLine(practice)};
    case PracticeHeaderForm::ElementsReport:
        // The leading dash of presentAddress stays, as it parts the address from NOMP.
        return {practice("NOMC") + dash + practice("DESC1") + QLatin1Char(' ') + practice("DESC2"),
                practice("NOMP") + presentAddress, contactLine(practice)};
    case PracticeHeaderForm::EarReport:
        return {practice("NOMC") + dash + practice("DESC1") + dash + practice("NOMP"), QStringLiteral("c/. ") + allOfAddress,
                contactLine(practice)};
    case PracticeHeaderForm::ChartFooter:
        return {practice("NOMC") + dash + practice("DESC1"),
                allOfAddress + dash + QStringLiteral("Telf.: ") + practice("TELF") + QStringLiteral(" - Fax ")
                    + practice("FAX")};
    }
    return {};
}

} // namespace shared
