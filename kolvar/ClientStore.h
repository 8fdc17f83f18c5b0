#pragma once

#include "kolvar/RecordResult.h"

#include <QString>
#include <QStringList>

namespace kolvar {

class TBases;

// Where a client's photos and report are kept.
struct ClientFolders
{
    QString images;
    QString reports;
};

// The clients of the data module: new codes, the defaults of a new client,
// and deleting a client with its readings, photos and report.
class ClientStore
{
public:
    explicit ClientStore(TBases &bases);

    // The code of the current client; 0 when the table is closed or empty.
    int currentCode() const;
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
