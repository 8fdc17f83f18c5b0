#pragma once

#include "shared/records/RecordResult.h"

#include <QDate>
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

    // Opens the clients in name order at the first one.
    RecordResult openByName();
    void close();
    bool isOpen() const;
    // Whether the table is open on a client.
    bool hasCurrent() const;
    // The code of the current client; 0 when the table is closed or empty.
    int currentCode() const;
    // The current client's fields; empty or null without one.
    QString currentName() const;
    QDate currentBirthDate() const;
    QString currentNotes() const;
    // A new client or a change not posted yet.
    bool hasPendingChanges() const;
    // Puts the clients in code order and inserts a client with the next
    // code (one past the highest), to be posted by the window; the post
    // gives the code again, one past the highest the file then holds.
    RecordResult addClient(int *code);

    // Whether the birth-date box ("  /  /    ") holds no digit.
    static bool isBlankDate(const QString &typed);
    // Done for a blank box and for a date typed day first with a four-digit
    // year; otherwise the Spanish message.
    static RecordResult checkBirthDate(const QString &typed);
    // Puts the date typed day first into `DATA` of the record being edited;
    // nothing for a blank box, the message of checkBirthDate() for a text
    // that is no date.
    RecordResult storeBirthDate(const QString &typed);

    // Whether "Modificar" has a client to edit: one in view or a new one.
    bool canModify() const;
    // "Modificar": the current client into edit mode, the typed birth date
    // into it, then posted. A date refused leaves the record being edited.
    RecordResult modify(const QString &typedDate);
    // "Confirmar": posts a change in progress, or a typed birth date that
    // differs from the stored one, then puts the clients in name order
    // again. `posted` tells whether anything was written; nothing to post
    // is done without a post.
    RecordResult confirm(const QString &typedDate, bool *posted);
    // "Cancelar": drops the pending changes; true when that dropped a new
    // client, so the window shows the current one again.
    bool cancelChanges();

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
