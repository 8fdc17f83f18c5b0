#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {
class Table;
}

namespace shared {

// The practice record's texts that printouts show ("NOMC", "DESC1", "DESC2",
// "NOMP", "CALLE", "POB", "CP", "PROV", "NIF", "TELF", "FAX", "WEB",
// "EMAIL"), blanks around them dropped.
class PracticeFields
{
public:
    explicit PracticeFields(const platform::Table &centro); // its current record
    explicit PracticeFields(const QHash<QString, QString> &values);

    QString operator()(const char *field) const;

    static QStringList names();

private:
    QHash<QString, QString> m_values;
};

// Where the practice's data are printed: each printout lays them out its
// own way.
enum class PracticeHeaderForm {
    // Printed client sheet: NOMC - DESC1  DESC2; NOMP - c/. CALLE - POB -
    // CP - PROV, every part printed; the contact line.
    ClientSheet,
    // Kolvar's client report template: NOMC and the address parts present;
    // the street line of the parts present; the contact line.
    ClientReport,
    // Five-element report: NOMC - DESC1 DESC2; NOMP and the address parts
    // present; the contact line.
    ElementsReport,
    // NIVO's ear report: NOMC - DESC1 - NOMP; c/. CALLE - POB - CP - PROV,
    // every part printed; the contact line.
    EarReport,
    // Footer of the chart printouts, two lines: NOMC - DESC1; the address
    // with telephone and fax of its own form.
    ChartFooter,
};

// The lines of the practice's header (or footer) in the form of one
// printout. The contact line the headers share is built from the parts
// present: " - " + NIF, "Telf. " + TELF + "   ", "Fax." + FAX + "   ",
// WEB + "   ", "email:  " + EMAIL; it may be empty.
QStringList practiceHeader(const PracticeFields &practice, PracticeHeaderForm form);

} // namespace shared
