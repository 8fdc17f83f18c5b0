#pragma once

#include "shared/records/RecordResult.h"

#include <QString>
#include <QStringList>

namespace nivo {

class TBases;

using shared::RecordResult;

// Where a client's files are kept: the photo "<code>.bmp" and the ear
// photos "<code>D.bmp" and "<code>I.bmp" in the client-photo folder, the
// report as `reportPrefix` + code ("Informes12" in the program folder).
struct ClientFolders
{
    QString clientImages;
    QString reportPrefix;
};

// The clients of the data module: new codes, the birth date typed in the
// window, the data a reading needs, and deleting a client with everything
// kept under its code, so that a later client given the same code starts
// with nothing.
class ClientStore
{
public:
    explicit ClientStore(TBases &bases);

    // The code of the current client; 0 when the table is closed or empty.
    int currentCode() const;
    // Puts the clients in code order and inserts a client with the next
    // code (one past the highest), to be posted by the window; the post
    // gives the code again, one past the highest the file then holds.
    RecordResult addClient(int *code);

    // Whether the birth-date box ("  /  /    ") holds no digit.
    static bool isBlankDate(const QString &typed);
    // Puts the date typed day first into `DATA` of the record being edited;
    // nothing for a blank box, a Spanish message for a text that is no date
    // or whose year is not written with four digits.
    RecordResult storeBirthDate(const QString &typed);

    // The messages for the current client's missing birth date, sex and
    // blood group, in this order; empty when a reading can start.
    QStringList missingForReading() const;

    static QString photoPath(const QString &clientImages, const QString &code);
    // Every file kept under a client's code.
    static QStringList clientFiles(const QString &code, const ClientFolders &folders);

    // Deletes the current client: its files (`fileErrors` receives one
    // message per file that stayed), its readings in Tclient2, its ear-photo
    // record in base, then its record. A failure on the way leaves the
    // client's record in place.
    RecordResult deleteCurrentClient(const ClientFolders &folders, QStringList *fileErrors);

private:
    TBases &m_bases;
};

} // namespace nivo
