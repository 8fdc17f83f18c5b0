#pragma once

#include "refs/tirna_vole/Outcome.h"
#include "refs/tirna_vole/TextSearch.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace platform {
class DataSource;
class Table;
} // namespace platform

namespace tirnavole {

// The materia medica's tables in the data folder: the remedies (S_Men.DBF,
// with their mental symptoms) and the three symptom tables that follow the
// current remedy by name, the description table of one kind at a time, and
// the tally `element`. No widgets; the main window binds to its sources.
class RemedyTables : public QObject
{
    Q_OBJECT
public:
    explicit RemedyTables(QObject *parent = nullptr);
    ~RemedyTables() override;

    // Opens the remedy tables in `dataFolder` and an empty tally (the tally
    // starts empty at every start of the program).
    Outcome open(const QString &dataFolder);
    void close();
    QString dataFolder() const { return m_dataFolder; }

    platform::Table *remedies() const { return m_symptoms[0]; }
    // Symptom table of kind `kind` (0 mental = the remedies, 1 general,
    // 2 desires, 3 particular), each on the current remedy.
    platform::Table *symptoms(int kind) const { return m_symptoms[size_t(kind)]; }
    platform::Table *descriptions() const { return m_descriptions; }
    platform::Table *tally() const { return m_tally; }
    platform::DataSource *remediesSource() const { return m_remediesSource; }
    platform::DataSource *descriptionsSource() const { return m_descriptionsSource; }
    platform::DataSource *tallySource() const { return m_tallySource; }
    platform::DataSource *symptomsSource(int kind) const { return m_symptomsSources[size_t(kind)]; }

    // The current remedy's memo of kind `kind`.
    QString memo(int kind) const;

    // Opens the description table of kind `kind` in place of the one open.
    Outcome openDescriptions(int kind);

    // Moves to the remedy of that name in name order (the "nom" tag).
    bool findRemedy(const QString &name);
    // The nearest remedy at or after `text` in name order, without regard
    // to case and accents ("bell" finds "Belladonna"); the grid stays in
    // name order (the "nom" tag).
    Outcome findNearestRemedy(const QString &text);
    // A name as that search compares it: trimmed, case-folded, accents dropped.
    static QString nameSearchKey(const QString &name);

    // Each remedy's name and the text the search looks in (see
    // composeRemedyText), in the order of the remedy table. Read once and
    // kept until the tables are opened, packed or closed again: the texts
    // are reference data the window never changes. They stay in the remedy
    // table's code page (a symptom table in another page is converted to it).
    struct SearchText
    {
        QString name;
        StoredText text;
    };
    const std::vector<SearchText> &searchTexts();

    // "<NOM> - <NOML>" of every remedy in the current order; the last
    // remedy is the current one afterwards.
    QStringList remedyListRows();

    // Sets the current remedy's COD to its physical record number and
    // returns that number (0 when it could not be stored).
    int numberCurrentRemedy(QString *error = nullptr);

    // Packs every table of the data folder ("*.dbf" in any case): ours are
    // closed first and reopened afterwards on the same remedy and
    // description table, whatever happens. `step` runs before each table
    // with its position from 0 and the count. A failure names the table.
    Outcome packAll(const std::function<void(int, int)> &step = {});

private:
    Outcome openRemedyTables();

    QString m_dataFolder;
    std::array<platform::Table *, 4> m_symptoms{};
    platform::Table *m_descriptions;
    platform::Table *m_tally;
    int m_descriptionKind = -1;
    std::vector<SearchText> m_searchTexts;
    platform::DataSource *m_remediesSource;
    platform::DataSource *m_descriptionsSource;
    platform::DataSource *m_tallySource;
    std::array<platform::DataSource *, 4> m_symptomsSources{};
};

} // namespace tirnavole
