/*
 * Checks the lines that shared::practiceHeader() builds from a practice's fields, once from values
 * held in memory and once from a table on disk. The forms() test gives one field set and one
 * printout form per row and compares the returned list as a whole, so blanks, separators and the
 * number of lines count. The table test then shows that fields read from a record give the same
 * header as the in-memory ones, and so relies on forms() for the wording itself.
 */
#include "tests/support/TestSupport.h"

#include "shared/records/PracticeContact.h"

#include "platform/table/Table.h"

#include <QTest>

using shared::PracticeFields;
using shared::PracticeHeaderForm;

// QTest's addColumn() and QFETCH need this enum as a metatype. The macro has to stand at global
// scope, before the first use. Values needs no such line, because Qt declares QHash of known types
// itself.
Q_DECLARE_METATYPE(PracticeHeaderForm)

namespace {

using Values = QHash<QString, QString>;

const Values kFull{{"NOMC", "Centro Sol"}, {"DESC1", "Terapias"}, {"DESC2", "naturales"}, {"NOMP", "Ana Gil"},
                   {"CALLE", "Mayor 3"},   {"POB", "Vic"},        {"CP", "08500"},       {"PROV", "Barcelona"},
                   {"NIF", "B1"},          {"TELF", "55"},        {"FAX", "56"},         {"WEB", "sol.es"},
                   {"EMAIL", "a@sol.es"}};
// Only the name, the town and the telephone.
const Values kSparse{{"NOMC", "Centro Sol"}, {"POB", "Vic"}, {"TELF", "55"}};

} // namespace

// Each printout's form of the practice header, with every field filled and
// with most of them empty: empty fields drop their part only where that
// printout leaves them out.
class TestPracticeHeader : public QObject
{
    Q_OBJECT

private slots:
    void forms_data()
    {
        QTest::addColumn<PracticeHeaderForm>("form");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QStringList>("lines");
        // Shared by the full rows of four forms. NIF brings its own " - " in front and nothing
        // behind, so "B1" runs straight into "Telf.".
        const QString contact = QStringLiteral(" - B1Telf. 55   Fax.56   sol.es   email:  a@sol.es");
        QTest::newRow("hoja, lleno") << PracticeHeaderForm::ClientSheet << kFull
                                     << QStringList{"Centro Sol - Terapias  naturales",
                                                    "Ana Gil - c/. Mayor 3 - Vic - 08500 - Barcelona", contact};
        // DESC1 and DESC2 are joined by two blanks here, and these stay when both are empty: " - "
        // plus two blanks gives the three blanks after the dash. The second line keeps "c/." and
        // each separator too. Only the contact line drops its empty parts, the " - " before NIF
        // included.
        QTest::newRow("hoja, casi vacío") << PracticeHeaderForm::ClientSheet << kSparse
                                          << QStringList{"Centro Sol -   ", " - c/.  - Vic -  - ", "Telf. 55   "};
        // The street appears twice, as "c/ - Mayor 3" in the first line and as "c/. Mayor 3" in
        // the second.
        QTest::newRow("informe, lleno")
            << PracticeHeaderForm::ClientReport << kFull
            << QStringList{"Centro Sol - c/ - Mayor 3 - Vic - 08500 - Barcelona",
                           "c/. Mayor 3 - Vic - 08500 - Barcelona", contact};
        // This form drops an empty part together with its prefix and separator, so both lines
        // shrink to the town without a stray dash.
        QTest::newRow("informe, casi vacío") << PracticeHeaderForm::ClientReport << kSparse
                                             << QStringList{"Centro Sol - Vic", "Vic", "Telf. 55   "};
        QTest::newRow("cinco elementos, lleno")
            << PracticeHeaderForm::ElementsReport << kFull
            << QStringList{"Centro Sol - Terapias naturales", "Ana Gil - c/. Mayor 3 - Vic - 08500 - Barcelona",
                           contact};
        // One blank joins the two descriptions here, against two on the client sheet, hence two
        // blanks after the dash. The " - " before the town stays although the name in front of it
        // is empty.
        QTest::newRow("cinco elementos, casi vacío") << PracticeHeaderForm::ElementsReport << kSparse
                                                     << QStringList{"Centro Sol -  ", " - Vic", "Telf. 55   "};
        QTest::newRow("orejas, lleno") << PracticeHeaderForm::EarReport << kFull
                                       << QStringList{"Centro Sol - Terapias - Ana Gil",
                                                      "c/. Mayor 3 - Vic - 08500 - Barcelona", contact};
        // With no values at all the first two lines still show their fixed text, while the contact
        // line is empty but remains in the list.
        QTest::newRow("orejas, vacío") << PracticeHeaderForm::EarReport << Values()
                                       << QStringList{" -  - ", "c/.  -  -  - ", ""};
        // The footer has two lines, not three, and carries the telephone and fax at the end of the
        // address with labels of its own.
        QTest::newRow("pie de gráfica, lleno")
            << PracticeHeaderForm::ChartFooter << kFull
            << QStringList{"Centro Sol - Terapias", "Mayor 3 - Vic - 08500 - Barcelona - Telf.: 55 - Fax 56"};
        // The labels "Telf.:" and "Fax" stay even without a number, unlike in the contact line of
        // the other forms.
        QTest::newRow("pie de gráfica, casi vacío")
            << PracticeHeaderForm::ChartFooter << kSparse
            << QStringList{"Centro Sol - ", " - Vic -  -  - Telf.: 55 - Fax "};
    }

    void forms()
    {
        QFETCH(PracticeHeaderForm, form);
        QFETCH(Values, values);
        QFETCH(QStringList, lines);
        QCOMPARE(shared::practiceHeader(PracticeFields(values), form), lines);
    }

    // The table's current record is read by field name, blanks around each
    // text dropped, as the values a printout read before are.
    void readFromTheTable()
    {
        testsupport::ProgramFolder folder;
        QVERIFY2(folder.isReady(), qPrintable(folder.whyNot()));
        platform::FieldList fields;
        for (const QString &name : PracticeFields::names())
            fields.append({name, 'C', 30});
        const QString path = folder.filePath(QStringLiteral("Centro.dbf"));
        QString error;
        QVERIFY2(platform::Table::create(path, fields, &error), qPrintable(error));
        // Blanks are put on both sides of one value, so trimming only the padding at the end of
        // the field would not be enough to pass.
        Values padded = kFull;
        padded[QStringLiteral("NOMC")] = QStringLiteral("  Centro Sol ");
        QVariantMap row;
        for (auto it = padded.cbegin(); it != padded.cend(); ++it)
            row.insert(it.key(), it.value());
        QVERIFY2(testsupport::fillTable(folder.path(), QStringLiteral("Centro"), {row}, &error), qPrintable(error));
        platform::Table centro;
        centro.setTableName(path);
        QVERIFY2(centro.open(), qPrintable(centro.errorString()));
        // The client sheet form uses all thirteen fields, so a field read under a wrong name would
        // show up here.
        for (const PracticeHeaderForm form : {PracticeHeaderForm::ClientSheet, PracticeHeaderForm::ChartFooter})
            QCOMPARE(shared::practiceHeader(PracticeFields(centro), form),
                     shared::practiceHeader(PracticeFields(kFull), form));
    }
};

// No test here builds a widget, so a core application is enough.
QTEST_GUILESS_MAIN(TestPracticeHeader)
#include "tst_practiceheader.moc"
