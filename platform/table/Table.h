#pragma once

#include "platform/table/CodePage.h"
#include "platform/table/FieldDef.h"
#include "platform/table/RecordOrder.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class Expression;
class LockedWrite;
class MemoFile;

// A cursor over one dBase table (.dbf with its .dbt), in the way the
// windows use their table components: set the database and table name,
// open, move, edit and post, pick an index, search and set ranges.
//
// Errors never throw: operations that can fail return false and leave the
// reason, in Spanish, in errorString(); their results must be looked at.
//
// Records are read into memory when the table opens and written through to
// the file at once. Several processes may share a table: each write takes
// the file's write lock and goes after the rows others appended meanwhile,
// which then join this view. Whole rewrites (create, pack, emptyTable) go
// to a new file renamed over the old one.
//
// Indexes are held in memory, built when first selected (a tag on one
// numeric field as the table opens, in the walk that reads the file) and
// kept up to date by every write; a production index file (.mdx) beside the
// table is not read, and the header flag that points to it is cleared on the
// first write so that other dBase tools do not trust the stale file. Closing keeps them:
// opening the same file again, unchanged since, uses them as they are.
class Table : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Table(QObject *parent = nullptr);
    ~Table() override;

    // Alias of a live Database, or a folder name.
    void setDatabaseName(const QString &aliasOrFolder);
    QString databaseName() const { return m_databaseName; }
    // ".DBF" is added when the name has no extension; the file is found
    // without regard to case.
    void setTableName(const QString &name);
    QString tableName() const { return m_tableName; }
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    bool isExclusive() const { return m_exclusive; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // The file of the open table (or of the last open attempt).
    QString filePath() const { return m_path; }

    // Writes a new empty table (and its .dbt when a field is a memo).
    // Names longer than 10 characters, unknown types and bad widths are refused.
    [[nodiscard]] static bool create(const QString &path, const FieldList &fields, QString *error = nullptr);

    [[nodiscard]] bool open();
    void close(); // an unposted change is dropped, as the old engine did
    [[nodiscard]] bool setActive(bool active);
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    QString errorString() const { return m_error; }
    CodePage codePage() const { return m_codePage; }

    // Structure
    int fieldCount() const { return int(m_fields.size()); }
    FieldDef field(int index) const { return m_fields.value(index); }
    FieldList fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // -1 when missing

    // Cursor. Deleted records are never visited nor counted.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance); // returns how far it really moved
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const;
    int recordCount() const; // rows in view (index range, master link)
    int recNo() const;       // physical record number from 1, 0 when none
    int row() const;         // position in the view from 0, -1 when none
    // Moves to the record the row shows now, wherever posting a pending
    // change sorts it.
    [[nodiscard]] bool setRow(int row);
    [[nodiscard]] bool goToRecord(int recNo);

    // Editing. Moving the cursor posts an unposted change first.
    [[nodiscard]] bool edit(); // on an empty view this appends, as the data-aware controls expect
    [[nodiscard]] bool insert();
    [[nodiscard]] bool append();
    [[nodiscard]] bool post();
    void cancel();
    [[nodiscard]] bool remove(); // delete the current record; the cursor goes to the next one
    // Deletes the records of these physical numbers (from 1) under one lock,
    // leaving each index in one pass; the cursor stays on the nearest record.
    [[nodiscard]] bool removeRecords(const QList<int> &recNos);

    // Fields, by name (without regard to case) or by position.
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    QVariant valueAt(int row, int field) const; // a row of the view without moving
    // A row's field as stored, in the table's code page: a memo's text, any
    // other field without trailing blanks. For runs of reads that need no
    // QString (a full-text search).
    QByteArray bytesAt(int row, int field) const;
    QString asString(const QString &field) const;
    int asInteger(const QString &field) const;
    double asDouble(const QString &field) const;
    QDate asDate(const QString &field) const;
    bool asBool(const QString &field) const;
    bool isNull(const QString &field) const;
    QString asString(int field) const;
    int asInteger(int field) const;
    double asDouble(int field) const;
    [[nodiscard]] bool setValue(const QString &field, const QVariant &value);
    [[nodiscard]] bool setValue(int field, const QVariant &value);

    // Index tags. A tag named like a field indexes that field unless
    // defined otherwise; addIndex() defines a tag on an expression.
    [[nodiscard]] bool addIndex(const QString &tag, const QString &expression);
    [[nodiscard]] bool deleteIndex(const QString &tag);
    bool hasIndex(const QString &tag) const;
    QStringList indexNames() const;
    [[nodiscard]] bool setIndexName(const QString &tag); // empty: record order; drops a range
    QString indexName() const { return m_indexName; }
    [[nodiscard]] bool setIndexFieldName(const QString &field);
    QString indexExpression() const;
    // A tag held in memory only whose key is 1 for the records whose `field`
    // satisfies `predicate` and -1 for the others: a range from 1 to 1 then
    // shows exactly the matches, and no expression is ever made of user text.
    // The predicate sees the field's bytes in the table's code page, without
    // trailing blanks.
    using FieldPredicate = std::function<bool(QByteArrayView text)>;
    [[nodiscard]] bool addPredicateIndex(const QString &tag, const QString &field, FieldPredicate predicate);

    // Searches and ranges on the current index. Text keys are compared as
    // the table's bytes (see keyFor()), numbers and dates as numbers.
    [[nodiscard]] bool findKey(const QVariant &key);
    [[nodiscard]] bool findNearest(const QVariant &key); // first key at or after `key`
    [[nodiscard]] bool setRange(const QVariant &low, const QVariant &high);
    void cancelRange();
    bool hasRange() const { return m_range.active; }
    // Key of the current index for a record holding these field values
    // (other fields blank): how a range is given on an expression index.
    QVariant keyFor(const QVariantMap &fieldValues) const;

    // The rows of this table follow the current record of `master`:
    // a range on the index of `detailField` equal to the master's
    // `masterField`. New rows take the master's value.
    [[nodiscard]] bool setMasterLink(Table *master, const QString &masterField, const QString &detailField);
    void clearMasterLink();

    // A table other programs may write at the same time: every post runs
    // `check` while it holds the file's write lock, after the rows others
    // appended joined this view and the records appended since the open
    // were read again (an edit's own record included). The check may set
    // values of the record being posted (a new code) or refuse it with a
    // reason; Reread also drops the change and reads the table afresh, so
    // that what the other program wrote shows. A batch move runs no check.
    enum class PostVerdict { Write, Refuse, Reread };
    using PostCheck = std::function<PostVerdict(Table &table, QString *reason)>;
    void setPostCheck(PostCheck check) { m_postCheck = std::move(check); }
    // During a check: the field of the record being edited as the file
    // holds it now (a deleted record gives an invalid value).
    QVariant storedValue(const QString &field) const;
    // Every live record's number (from 1) and `field`, whatever the index,
    // range or master link; during a check, as the file holds them.
    std::vector<std::pair<int, QVariant>> recordValues(const QString &field) const;
    // The highest whole number `field` holds among the live records, 0 when
    // none is above 0: read from the end of a numeric tag on that field alone where
    // one is built, so numbering a row of a long history costs no walk.
    int highestNumber(const QString &field) const;
    // Reads the file afresh, keeping the index, the range and the current
    // record where it is still there; an unposted change is dropped.
    [[nodiscard]] bool reload();

    // Whole-table operations.
    [[nodiscard]] bool pack();       // removes deleted records; needs an exclusive table
    [[nodiscard]] bool emptyTable(); // the file stays, its rows go

    // Durability. Posting writes through to the file; flush() waits until
    // what was written is on the disk, and a batch move (appendFrom) does
    // so once at its end. A scratch table holds rows the program empties
    // and refills as it works: its rewrites and flushes never wait.
    void setScratch(bool scratch) { m_scratch = scratch; }
    bool isScratch() const { return m_scratch; }
    [[nodiscard]] bool flush();
    // Batch move in append mode: every visible row of `source` is added,
    // columns matched by position. Refused, with nothing written, when the
    // two tables' column types or order differ. The rows go in under one
    // write lock; with `numberField`, every one takes the same number
    // there, one past the highest the file holds then (given in `*number`).
    [[nodiscard]] bool appendFrom(Table &source, const QString &numberField = QString(), int *number = nullptr);

    // For a run of reads over many records (a full-text search): the memo
    // file is read into memory once and memo values come from there until
    // releaseMemos() or close().
    [[nodiscard]] bool holdMemos();
    void releaseMemos();

    // While disabled (counted), no change signal goes out; enabling the last
    // time sends one rowsChanged() and currentChanged().
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

signals:
    void rowsChanged();    // the rows in view or their content changed
    void currentChanged(); // the cursor moved or the current values changed
    void stateChanged();

private:
    struct Index;
    struct Key
    {
        double number = 0;
        QByteArray text;
    };
    struct Range
    {
        bool active = false;
        bool nothing = false; // a master without rows
        Key low, high;
    };

    bool fail(const QString &message) const;
    QString resolvePath() const;
    bool load();
    // The steps of load(), each failing with the table released.
    using KeyColumns = std::vector<std::pair<Index *, const FieldDef *>>;
    bool openLocked(); // opened and locked, retried while a rewrite renames over it
    bool readHeader(); // the count, the fields, the mapping of the records
    bool openMemo();
    KeyColumns compileIndexes(); // the numeric tags built during the walk
    bool walkRecords(const KeyColumns &alongside); // the live records and those tags' keys
    void sortAlongside(const KeyColumns &alongside) const;
    bool refuseFile(const QString &why); // "not a valid table", with why
    void releaseFile();
    bool checkBrowse(); // posts an unposted change
    bool checkActive() const;
    // The header's first bytes for `count` records, dated today.
    QByteArray headerPrefix(quint32 count) const;
    bool writeHeader(LockedWrite &file, quint32 count);
    // Under the write lock: rows other processes appended since we read the
    // count join our view, so that ours go after them.
    bool catchUp(LockedWrite &file);
    // Writes the edit buffer and its memos (appended when `inserting`, at
    // `*recno` otherwise) under the write lock, which is released on return,
    // before any signal goes out.
    // With `deferred`, an appended record joins the indexes later, with
    // the others of its batch (indexInsert()).
    // A post check that asks for it sets `*reread`.
    bool writeRecord(bool inserting, quint32 *recno, bool *reread);
    // The same under a lock the caller holds, after its catchUp().
    bool writeLocked(LockedWrite &table, bool inserting, quint32 *recno, std::vector<quint32> *deferred);
    // Under the write lock: the records appended since the open, which
    // other processes may have changed or deleted, read again.
    bool rereadTail(LockedWrite &file);
    // Runs the post check; `reread` is set when the table must be read afresh.
    bool runPostCheck(LockedWrite &file, bool inserting, quint32 recno, bool *reread);
    bool rewriteFile(const QByteArray &records, bool emptyMemos);

    const char *record(quint32 recno) const
    {
        return recno < m_mappedCount ? m_map + m_headerLength + qsizetype(recno) * m_recordLength
                                     : m_tail.constData() + qsizetype(recno - m_mappedCount) * m_recordLength;
    }
    char *tailRecord(quint32 recno); // nullptr for records in the mapped file
    const char *currentRecord() const;
    quint32 currentRecno() const;
    void setPos(int pos) const;
    QByteArray readRecord(quint32 recno) const; // one version, under the read lock
    void copyRecords(quint64 writes) const;     // the current row and the rows ahead, under the read lock
    const char *copiedRecord(int at) const { return m_readCopy.constData() + qsizetype(at) * m_recordLength; }
    void dropReadCopy() const;
    QVariant decode(const char *record, int field) const;
    QVariant memoValue(const char *record, int field) const;
    bool storedMemo(const char *record, int field, QByteArray *out) const;
    const QString *pendingMemo(const char *record, int field) const; // an unposted edit's memo
    const char *recordAt(int row, int field) const;
    bool encodeInto(QByteArray &buffer, int field, const QVariant &value);

    Index *findIndex(const QString &tag) const;
    bool buildIndex(Index &index);
    // Sizes the key store of an index to be built; sortKeys() orders the
    // live records once every key is stored.
    void prepareKeys(Index &index) const;
    void sortKeys(Index &index) const;
    void sortByBits(const Index &index, RecordList &order) const;
    bool buildPredicateIndex(Index &index);
    double predicateKey(const Index &index, const char *record) const;
    Key keyOf(const Index &index, const char *record) const;
    Key keyFromVariant(const QVariant &value) const;
    bool less(const Index &index, quint32 a, quint32 b) const;
    int compare(const Index &index, quint32 recno, const Key &key) const;
    void indexInsert(const std::vector<quint32> &recnos); // in record order
    // The field an index keys on when its expression is that field alone:
    // its key is then read without the evaluator.
    const FieldDef *keyField(const Index &index) const;
    void storeKey(Index &index, quint32 recno, const char *record, const FieldDef *field) const;
    void indexRemove(const std::vector<quint32> &recnos);
    const RecordOrder &order() const;
    void refreshView(quint32 keepRecno);
    int viewPosition(quint32 recno) const; // -1 when not in view
    bool moveToRecord(quint32 recno);
    int lowerBound(const Key &key) const;
    int upperBound(const Key &key) const;
    // Every field read asks: the test for a master link is inline.
    void syncMaster() const
    {
        if (m_master)
            applyMasterKey();
    }
    void applyMasterKey() const;
    Key masterKey() const;

    void notifyRows();
    void notifyCurrent();
    void setState(State state);
    void resetCursor();

    // Where and how
    QString m_databaseName;
    QString m_tableName;
    QString m_path;
    bool m_exclusive = false;
    bool m_readOnly = false;
    mutable QString m_error;

    // The open file
    QFile m_file;
    std::unique_ptr<MemoFile> m_memo;
    QByteArray m_header;
    FieldList m_fields;
    // Field names matched without regard to case, without a copy per lookup.
    struct NameHash
    {
        size_t operator()(const QString &name) const noexcept;
    };
    struct NameEqual
    {
        bool operator()(const QString &a, const QString &b) const noexcept
        {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        }
    };
    std::unordered_map<QString, int, NameHash, NameEqual> m_fieldByName;
    CodePage m_codePage;
    int m_headerLength = 0;
    int m_recordLength = 0;
    quint32 m_count = 0;
    // Records, deleted flag first: those present at open are read through a
    // shared mapping of the file (it sees our own writes), later ones are
    // kept in m_tail as well as written.
    const char *m_map = nullptr;
    quint32 m_mappedCount = 0;
    QByteArray m_tail;
    bool m_dBase4Memo = false;
    bool m_mdxCleared = false;
    bool m_scratch = false;
    // The file as it was when closed, with the live records and the built
    // indexes kept for an open of the same, unchanged file.
    struct FileStamp
    {
        quint64 device = 0, inode = 0, generation = 0;
        qint64 size = -1, modified = 0, changed = 0;
        bool operator==(const FileStamp &) const = default;
    };
    bool stampOpenFile(FileStamp *stamp) const;
    static void dropKeys(Index &index);
    std::optional<FileStamp> m_closedStamp;

    // The view
    RecordOrder m_natural; // live records in file order
    std::vector<std::unique_ptr<Index>> m_indexes;
    QString m_indexName;
    Index *m_index = nullptr;
    mutable Range m_range;
    mutable int m_begin = 0; // view is order()[m_begin, m_end)
    mutable int m_end = 0;
    mutable int m_pos = -1;
    // The current record as read on arriving at it (currentRecord()), with
    // the rows after it in the view when the table is walked row after row:
    // one lock for up to kMaxReadAhead rows instead of one per row. A row
    // ahead is read from that copy only while the copy is younger than
    // kReadCopyLifetimeNs by the coarse clock (a tick coarser at most), so a
    // walk sees what another process wrote a few milliseconds before it
    // reached the row; a write of this process shows at once.
    static constexpr qint64 kReadCopyLifetimeNs = 5000000;
    static constexpr int kMaxReadAhead = 256;
    mutable QByteArray m_readCopy;
    mutable std::vector<quint32> m_readCopyRecnos; // the records in m_readCopy
    mutable qint64 m_readCopyFirst = 0;            // view position of the first of them
    mutable int m_readCopyVisit = -1;              // the one this visit reads; -1 before it reads
    mutable qint64 m_readCopyTaken = 0;
    mutable quint64 m_readCopyWrites = 0;
    mutable int m_readAhead = 1;
    mutable bool m_bof = true;
    mutable bool m_eof = true;

    // Editing
    State m_state = State::Inactive;
    QByteArray m_buffer;
    std::map<int, QString> m_pendingMemos;
    std::map<int, QString> mutable m_memoCache;

    // Master link
    QPointer<Table> m_master;
    int m_masterField = -1;
    int m_detailField = -1;
    mutable Key m_appliedMasterKey;
    mutable bool m_masterApplied = false;
    QMetaObject::Connection m_masterConnection;

    int m_disabled = 0;

    PostCheck m_postCheck;
    std::optional<quint32> m_checkedRecno; // the edited record, during a check
};

} // namespace platform
