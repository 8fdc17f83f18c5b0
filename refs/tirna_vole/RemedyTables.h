#pragma once

#include "shared/records/RecordResult.h"
#include "refs/tirna_vole/DescriptionFilter.h"
#include "refs/tirna_vole/TextSearch.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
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
    shared::RecordResult open(const QString &dataFolder);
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
    int remedyCount() const;
    bool hasRemedy() const;
    // The current remedy's NOM; empty when there is none.
    QString remedyName() const;
    // "<NOM> - <NOML>" of the current remedy, as the remedy list prints it.
    QString remedyLine() const;

    // Opens the description table of kind `kind` in place of the one open.
    shared::RecordResult openDescriptions(int kind);
    int descriptionCount() const;
    bool hasDescription() const;
    // The current description's DESCRIPCIO and ELEMENTO; empty when there is none.
    QString descriptionText() const;
    QString descriptionRemedy() const;
    // The description table's first or last record, as its navigator moves.
    void moveToDescription(bool last);
    // The descriptions that hold `text`, and all of them again (see DescriptionFilter).
    shared::RecordResult filterDescriptions(const QString &text);
    void showAllDescriptions();
    // The grid's highlight of a description against the filter text.
    bool isHighlighted(const QString &description, const QString &filterText) const;

    // The tally kept in `element`.
    Tally &picks() { return *m_picks; }

    // Moves to the remedy of that name in name order (the "nom" tag).
    bool findRemedy(const QString &name);
    // The nearest remedy at or after `text` in name order, without regard
    // to case and accents ("bell" finds "Belladonna"); the grid stays in
    // name order (the "nom" tag).
    shared::RecordResult findNearestRemedy(const QString &text);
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

    // Sets the current remedy's COD to its physical record number, which
    // goes to `number` (0 when there is no remedy to number).
    shared::RecordResult numberCurrentRemedy(int *number);

    // Packs every table of the data folder ("*.dbf" in any case): ours are
    // closed first and reopened afterwards on the same remedy and
    // description table, whatever happens. `step` runs before each table
    // with its position from 0 and the count. A failure names the table;
    // a failure to reopen tables that were open is reported as well.
    shared::RecordResult packAll(const std::function<void(int, int)> &step = {});

private:
    shared::RecordResult openRemedyTables();

    QString m_dataFolder;
    std::array<platform::Table *, 4> m_symptoms{};
    platform::Table *m_descriptions;
    platform::Table *m_tally;
    std::unique_ptr<Tally> m_picks;
    int m_descriptionKind = -1;
    std::vector<SearchText> m_searchTexts;
    platform::DataSource *m_remediesSource;
    platform::DataSource *m_descriptionsSource;
    platform::DataSource *m_tallySource;
    std::array<platform::DataSource *, 4> m_symptomsSources{};
};

} // namespace tirnavole
