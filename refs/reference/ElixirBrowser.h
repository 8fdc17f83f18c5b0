#pragma once

#include "refs/reference/ReferenceFolders.h"
#include "shared/records/RecordResult.h"

#include <QObject>
#include <QString>

namespace platform {
class Table;
}

namespace petalux {

// The choices of the elixir window, in the order of its buttons.
enum class ElixirFilter { All, Kit1, Kit2, Kit3, Kit4, MasterEssences, BachFlowers };

// How a filter limits the elixirs (all but "Flores de Bach").
struct FilterLook
{
    const char *index;
    const char *range;     // nullptr: none
    const char *titleWord; // after the record count
    bool photoOfFirst;     // the photo follows the current elixir at once
};
FilterLook filterLook(ElixirFilter filter);

// The elixir tables and what the window's choices do with them, without
// widgets: the elixirs of a filter, the elixirs of one Bach flower, and the
// photo of the current elixir.
class ElixirBrowser : public QObject
{
    Q_OBJECT
public:
    explicit ElixirBrowser(QObject *parent = nullptr);

    void setProgramFolder(const QString &programFolder);
    const ReferenceFolders &folders() const { return m_folders; }

    // Opens the elixirs (by name), the elixirs per flower and, the first
    // time, the flowers. Not done with the reason naming the table.
    shared::RecordResult open();
    // The flowers stay open, as the other windows of the run expect.
    void close();

    shared::RecordResult setFilter(ElixirFilter filter);
    // Limits the elixirs per flower to the current flower.
    shared::RecordResult chooseFlower();
    // Moves the elixirs to the first name at or after the current elixir
    // of the chosen flower.
    void chooseFlowerElixir();

    // The current elixir's photo file (its name becomes currentPhoto()),
    // empty when it names none.
    QString photoPath();
    QString currentPhoto() const { return m_currentPhoto; }

    // The records of each table, 0 while it is closed.
    int elixirCount() const;
    int byFlowerCount() const;
    int flowerCount() const;

    platform::Table *elixirs() const { return m_elixirs; }
    platform::Table *byFlower() const { return m_byFlower; }
    platform::Table *flowers() const { return m_flowers; }

private:
    shared::RecordResult fail(platform::Table *table);

    ReferenceFolders m_folders;
    QString m_currentPhoto;

    platform::Table *m_elixirs;
    platform::Table *m_byFlower;
    platform::Table *m_flowers;
};

} // namespace petalux
