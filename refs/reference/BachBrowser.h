#pragma once

#include "refs/reference/ReferenceFolders.h"
#include "shared/records/RecordResult.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Table;
}

namespace petalux {

// The lists of the Bach-flower window, in the order of its mode buttons.
enum class BrowseMode { Symptoms = 0, Groups = 1, Keys = 2, Signs = 3, Flowers = 4 };

// How a list mode shows its list table (the four modes with a list).
struct ListLook
{
    const char *file;
    const char *index;
    int fontSize;       // of the list grid
    int hiddenColumns;  // the first ones
    const char *titleWord; // after the record count
};
ListLook listLook(BrowseMode mode);

// The tables of the Bach-flower reference and what its lists do with them,
// without widgets: the list of the chosen mode, the flowers an entry leads
// to, and the flower shown with its texts. The window binds its grids and
// fields to the tables and calls one operation per user action.
class BachBrowser : public QObject
{
    Q_OBJECT
public:
    explicit BachBrowser(QObject *parent = nullptr);

    // Folders under `programFolder` (which ends in a separator).
    void setProgramFolder(const QString &programFolder);
    const ReferenceFolders &folders() const { return m_folders; }

    // Opens the flowers, the symptom list (by "indica"), the flower list,
    // the symptom index and the further texts. Not done with the reason
    // naming the table that failed; the others are then closed.
    shared::RecordResult open();
    void close();
    bool isOpen() const;

    BrowseMode mode() const { return m_mode; }
    // Points the list at the mode's table and order (closed for "FLORES",
    // where the flower list shows every flower by name).
    shared::RecordResult setMode(BrowseMode mode);

    // The list's current entry: limits the listed flowers to the entry and
    // moves the detail to the first of them (it stays when there is none,
    // or when that flower is not in the flowers table).
    shared::RecordResult chooseEntry();
    // The code of the current record of the listed flowers.
    std::optional<int> chosenFlower() const;
    // Moves the detail to the flower; false (the detail stays) when the
    // code is not in the flowers table.
    bool showFlower(int code);
    // The detail's photo file, empty when the flower names none.
    QString photoPath() const;
    QString startPicturePath() const;

    // Moves the symptom list to the first symptom at or after `text`
    // (compared in capitals, as the symptoms are kept). Only in "SINTOMAS".
    [[nodiscard]] bool findSymptom(const QString &text);

    // Whether the list is open (it is closed in "FLORES"), its field names
    // (none while closed) and its records (0 while closed).
    bool isListOpen() const;
    QStringList listFields() const;
    int listCount() const;
    // The records of listedFlowers().
    int listedFlowerCount() const;

    platform::Table *flowers() const { return m_flowers; }
    platform::Table *flowerTexts() const { return m_flowerTexts; }
    platform::Table *list() const { return m_list; }
    platform::Table *flowerList() const { return m_flowerList; }
    platform::Table *symptomIndex() const { return m_symptomIndex; }
    // The symptom index in "SINTOMAS", the flower list otherwise.
    platform::Table *listedFlowers() const;

private:
    shared::RecordResult fail(const platform::Table *table);
    shared::RecordResult openList(const ListLook &look);

    ReferenceFolders m_folders;
    BrowseMode m_mode = BrowseMode::Symptoms;

    platform::Table *m_flowers;
    platform::Table *m_flowerTexts;
    platform::Table *m_list;
    platform::Table *m_flowerList;
    platform::Table *m_symptomIndex;
};

} // namespace petalux
