#pragma once

#include "kolvar/RecordResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kolvar {

class TBases;

// Where a client's photos and report are kept.
struct ClientFolders
{
    QString images;
    QString reports;
};

// The current client as the windows show it.
struct ClientSummary
{
    int code = 0;
    QString name;
    QString sex;
    QString bloodGroup;
    QString town;
    // The birth date as the program writes dates, "dd/mm/yyyy"; empty when none.
    QString birthDateText;

    bool operator==(const ClientSummary &) const = default;
};

// The clients of the data module: the list in name or town order and its
// searches, new codes and the defaults of a new client, writing the client
// being added or changed, and deleting a client with its readings, photos
// and report.
class ClientStore
{
public:
    explicit ClientStore(TBases &bases);

    // Opens the clients in name order, on the first.
    RecordResult openByName();
    // Closes the clients and the reading template a reading leaves open.
    void close();
    bool isOpen() const;
    bool isEmpty() const;
    // Clients in the list (only the town's while the town limit is on).
    int count() const;

    // The code of the current client; 0 when the table is closed or empty.
    int currentCode() const;
    ClientSummary current() const;
    // The physical record the list is on while no change is pending; 0
    // when none or while the client is being added or changed.
    int browsedRecord() const;
    bool isBrowsing() const;
    // A client being added, or added or changed and not written yet.
    bool isAdding() const;
    bool hasChanges() const;
    // Whether there is a client to write: one being added, or a current one.
    bool hasRecord() const;
    // The messages for the fields a reading needs that the current client
    // lacks (birth date, sex, blood group), in that order.
    QStringList missingForReading() const;

    // The list in name order, on the first client whose name is at or after
    // `text`. Fails when there is none.
    RecordResult findByName(const QString &text);
    // On the first client at or after `typed` in the present order.
    RecordResult findNearest(const QString &typed);
    // Only the clients of the current client's town, in town order.
    RecordResult limitToTown();
    // Lifts the town limit; false when there was none.
    bool liftTownLimit();
    // Back to name order, on the same client.
    RecordResult orderByName();

    // Writes the client being added or the current one (see hasRecord()),
    // with `birthDate` when given, else keeping the stored one.
    RecordResult saveCurrent(const std::optional<QDate> &birthDate);
    // Writes what was typed into the client being added or changed.
    RecordResult post();
    // One field of the current client as text.
    QString fieldText(const QString &field) const;
    // Puts `text` into a field of the current client, which is then being
    // changed; nothing when it holds that text already.
    RecordResult setFieldText(const QString &field, const QString &text);
    // Drops what was typed; true when that drops a client being added.
    bool cancelChanges();
    // Puts the clients in code order and inserts a client with the next
    // code (one past the highest), every flag false and M_REA "F"; it is
    // posted by the window. `code` receives the code shown meanwhile: the
    // post gives the code again, one past the highest the file then holds.
    RecordResult addClient(int *code);

    // A photo of client `code`: `suffix` is ".jpg" or ".bmp".
    static QString photoPath(const QString &imageFolder, const QString &code, const QString &suffix);
    // Removes the photos and the report of client `code`; one message for
    // each file that stays. Nothing is done for an empty code.
    static QStringList removeClientFiles(const QString &code, const ClientFolders &folders);

    // Deletes every reading of client `code` from the history, which is
    // left closed.
    RecordResult deleteReadings(int code);
    // Deletes the current client: its files, its readings, then its record.
    // `fileErrors` receives the messages of files that stayed; a failure
    // to delete the readings leaves the record in place.
    RecordResult deleteCurrentClient(const ClientFolders &folders, QStringList *fileErrors);

private:
    TBases &m_bases;
};

} // namespace kolvar
