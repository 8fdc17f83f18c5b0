#include "refs/tirna_vole/RemedyTables.h"

#include "platform/table/DataSource.h"
#include "platform/table/Database.h"
#include "platform/table/Table.h"
#include "refs/tirna_vole/TextSearch.h"
#include "refs/tirna_vole/TirnaVoleTables.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

namespace tirnavole {

using shared::RecordResult;

using platform::DataSource;
using platform::Table;

namespace {

// Text of a table in another code page, as the remedy table's page holds it.
QByteArray inCodePage(const QByteArray &bytes, const platform::CodePage &from, const platform::CodePage &to)
{
    return from.id() == to.id() ? bytes : to.encode(from.decode(bytes.constData(), bytes.size()));
}

// A row of the remedy list and the heading of the remedy card.
QString remedyLineOf(const Table &remedies)
{
    return remedies.asString(QString::fromLatin1(Field::Name)) + QStringLiteral(" - ")
           + remedies.asString(QString::fromLatin1(Field::Description));
}

// A field of the current record; empty when the table shows none.
QString currentText(const Table &table, const char *field)
{
    return table.isActive() && !table.isEmpty() ? table.asString(QString::fromLatin1(field)) : QString();
}

} // namespace

RemedyTables::RemedyTables(QObject *parent)
    : QObject(parent), m_descriptions(new Table(this)), m_tally(new Table(this)),
      m_remediesSource(nullptr), m_descriptionsSource(new DataSource(m_descriptions, this)),
      m_tallySource(new DataSource(m_tally, this))
{
    for (size_t kind = 0; kind < m_symptoms.size(); ++kind) {
        m_symptoms[kind] = new Table(this);
        m_symptoms[kind]->setTableName(QString::fromLatin1(SymptomKinds[kind].table));
        m_symptomsSources[kind] = new DataSource(m_symptoms[kind], this);
    }
    m_remediesSource = m_symptomsSources[0];
    m_tally->setTableName(QString::fromLatin1(TableName::Tally));
    // Emptied at every start and refilled as the user picks: nothing in it
    // outlives the session, so its rewrites need not wait for the disk.
    m_tally->setScratch(true);
    m_picks = std::make_unique<Tally>(*m_tally);
}

RemedyTables::~RemedyTables()
{
    close();
}

RecordResult RemedyTables::openRemedyTables()
{
    // The windows show the tables once, opened, linked and on the first
    // remedy, not at each of those steps: each showing lays out every memo.
    for (Table *table : m_symptoms)
        table->disableControls();
    const auto showTables = qScopeGuard([this] {
        for (Table *table : m_symptoms)
            table->enableControls();
    });
    for (Table *table : m_symptoms) {
        table->setDatabaseName(m_dataFolder);
        if (!table->open() || !table->setIndexName(QString::fromLatin1(IndexTag::Name)))
            return RecordResult::failed(*table);
    }
    for (size_t kind = 1; kind < m_symptoms.size(); ++kind) {
        if (!m_symptoms[kind]->setMasterLink(remedies(), QString::fromLatin1(Field::Name), QString::fromLatin1(Field::Name)))
            return RecordResult::failed(*m_symptoms[kind]);
    }
    remedies()->first();
    m_tally->setDatabaseName(m_dataFolder);
    if (!m_tally->open())
        return RecordResult::failed(*m_tally);
    return RecordResult::done();
}

RecordResult RemedyTables::open(const QString &dataFolder)
{
    close();
    m_dataFolder = dataFolder;
    m_tally->setDatabaseName(dataFolder);
    // Opened once for the session; the picks of the last one, if any, go.
    if (!m_tally->open() || (!m_tally->isEmpty() && !m_tally->emptyTable()))
        return RecordResult::failed(*m_tally);
    return openRemedyTables();
}

void RemedyTables::close()
{
    m_searchTexts.clear();
    for (size_t kind = m_symptoms.size(); kind-- > 0;) {
        m_symptoms[kind]->clearMasterLink();
        m_symptoms[kind]->close();
    }
    m_descriptions->close();
    m_tally->close();
}

QString RemedyTables::memo(int kind) const
{
    return currentText(*symptoms(kind), SymptomKinds[size_t(kind)].memo);
}

int RemedyTables::remedyCount() const
{
    return remedies()->recordCount();
}

bool RemedyTables::hasRemedy() const
{
    return remedies()->isActive() && !remedies()->isEmpty();
}

QString RemedyTables::remedyName() const
{
    return currentText(*remedies(), Field::Name);
}

QString RemedyTables::remedyLine() const
{
    return hasRemedy() ? remedyLineOf(*remedies()) : QString();
}

int RemedyTables::descriptionCount() const
{
    return m_descriptions->recordCount();
}

bool RemedyTables::hasDescription() const
{
    return m_descriptions->isActive() && !m_descriptions->isEmpty();
}

QString RemedyTables::descriptionText() const
{
    return currentText(*m_descriptions, Field::Text);
}

QString RemedyTables::descriptionRemedy() const
{
    return currentText(*m_descriptions, Field::Remedy);
}

void RemedyTables::moveToDescription(bool last)
{
    if (last)
        m_descriptions->last();
    else
        m_descriptions->first();
}

RecordResult RemedyTables::filterDescriptions(const QString &text)
{
    return DescriptionFilter::apply(*m_descriptions, text);
}

void RemedyTables::showAllDescriptions()
{
    DescriptionFilter::cancel(*m_descriptions);
}

bool RemedyTables::isHighlighted(const QString &description, const QString &filterText) const
{
    return DescriptionFilter::isHighlighted(description, filterText, m_descriptions->codePage());
}

RecordResult RemedyTables::openDescriptions(int kind)
{
    m_descriptions->close();
    // A filter belongs to the table it was made on. Its tag lives in memory
    // only and the table is closed, so dropping it and the order cannot fail.
    if (m_descriptions->hasIndex(QString::fromLatin1(IndexTag::Filter)))
        static_cast<void>(m_descriptions->deleteIndex(QString::fromLatin1(IndexTag::Filter)));
    static_cast<void>(m_descriptions->setIndexName(QString()));
    m_descriptionKind = kind;
    m_descriptions->setDatabaseName(m_dataFolder);
    m_descriptions->setTableName(QString::fromLatin1(SymptomKinds[size_t(kind)].descriptions));
    if (!m_descriptions->open())
        return RecordResult::failed(*m_descriptions);
    return RecordResult::done();
}

bool RemedyTables::findRemedy(const QString &name)
{
    return remedies()->setIndexName(QString::fromLatin1(IndexTag::NameAfterSearch)) && remedies()->findKey(name);
}

RecordResult RemedyTables::findNearestRemedy(const QString &text)
{
    Table *table = remedies();
    if (!table->setIndexName(QString::fromLatin1(IndexTag::NameAfterSearch)))
        return RecordResult::failed(*table);
    if (table->isEmpty())
        return RecordResult::done();
    // The smallest name at or after the text, both without case and accents;
    // past the last name, the last remedy.
    const QString wanted = nameSearchKey(text);
    const int field = table->fieldIndex(QString::fromLatin1(Field::Name));
    int found = table->recordCount() - 1;
    QString foundKey;
    for (int row = 0; row < table->recordCount(); ++row) {
        const QString key = nameSearchKey(table->valueAt(row, field).toString());
        if (key >= wanted && (foundKey.isNull() || key < foundKey)) {
            found = row;
            foundKey = key;
        }
    }
    if (!table->setRow(found))
        return RecordResult::failed(*table);
    return RecordResult::done();
}

QString RemedyTables::nameSearchKey(const QString &name)
{
    QString key;
    const QString decomposed = name.trimmed().normalized(QString::NormalizationForm_D);
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c.toCaseFolded();
    }
    return key;
}

const std::vector<RemedyTables::SearchText> &RemedyTables::searchTexts()
{
    if (!m_searchTexts.empty() || remedies()->isEmpty())
        return m_searchTexts;
    // In bulk, row by row with no cursor moving and each memo file read
    // once: the symptom tables on cursors of their own, joined by name as
    // their link joins them (the first record of a name).
    Table *table = remedies();
    const platform::CodePage page = table->codePage();
    std::array<Table, 4> symptoms; // by kind, from 1: the mental memos are the remedies' own
    std::array<QHash<QByteArray, int>, 4> rows; // the first row of each name
    std::array<int, 4> memoField{};
    for (size_t kind = 1; kind < m_symptoms.size(); ++kind) {
        Table &each = symptoms[kind];
        each.setReadOnly(true);
        each.setDatabaseName(m_dataFolder);
        each.setTableName(m_symptoms[kind]->tableName());
        if (!each.open())
            continue; // searched without them, as an unreadable memo is
        static_cast<void>(each.holdMemos()); // without it each memo is read from the file
        const int name = each.fieldIndex(QString::fromLatin1(Field::Name));
        memoField[kind] = each.fieldIndex(QString::fromLatin1(SymptomKinds[kind].memo));
        rows[kind].reserve(each.recordCount());
        // From the last row up, so the first row of a name is what stays.
        for (int row = each.recordCount(); row-- > 0;)
            rows[kind].insert(inCodePage(each.bytesAt(row, name), each.codePage(), page), row);
    }
    const auto memoOf = [&](size_t kind, const QByteArray &remedy) {
        const auto row = rows[kind].constFind(remedy);
        if (row == rows[kind].cend())
            return QByteArray();
        return inCodePage(symptoms[kind].bytesAt(*row, memoField[kind]), symptoms[kind].codePage(), page);
    };
    const bool held = table->holdMemos(); // without it each memo is read from the file
    const int name = table->fieldIndex(QString::fromLatin1(Field::Name));
    const int description = table->fieldIndex(QString::fromLatin1(Field::Description));
    const int mental = table->fieldIndex(QString::fromLatin1(SymptomKinds[0].memo));
    const int count = table->recordCount();
    m_searchTexts.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        const QByteArray remedy = table->bytesAt(row, name);
        m_searchTexts.push_back({page.decode(remedy.constData(), remedy.size()),
                                 {composeRemedyText(remedy, table->bytesAt(row, description),
                                                    {table->bytesAt(row, mental), memoOf(1, remedy),
                                                     memoOf(2, remedy), memoOf(3, remedy)}),
                                  page}});
    }
    if (held)
        table->releaseMemos();
    return m_searchTexts;
}

QStringList RemedyTables::remedyListRows()
{
    QStringList rows;
    Table *table = remedies();
    table->disableControls();
    for (table->first(); !table->eof(); table->next())
        rows << remedyLineOf(*table);
    table->enableControls();
    return rows;
}

RecordResult RemedyTables::numberCurrentRemedy(int *number)
{
    *number = 0;
    Table *table = remedies();
    const int recNo = hasRemedy() ? table->recNo() : 0;
    if (recNo == 0)
        return RecordResult::done();
    if (!table->edit() || !table->setValue(QString::fromLatin1(Field::Code), recNo) || !table->post()) {
        const RecordResult failed = RecordResult::failed(*table);
        table->cancel();
        return failed;
    }
    *number = recNo;
    return RecordResult::done();
}

RecordResult RemedyTables::packAll(const std::function<void(int, int)> &step)
{
    const QString remedy = remedyName();
    const int descriptionKind = m_descriptions->isActive() ? m_descriptionKind : -1;
    const bool wasOpen = remedies()->isActive();
    close();

    platform::Database folder;
    folder.setFolder(platform::Database::folderOf(m_dataFolder));
    const QStringList names = folder.tableNames();
    RecordResult outcome = RecordResult::done();
    if (names.isEmpty())
        outcome = RecordResult::failed(QStringLiteral("No hay ninguna tabla que compactar en la carpeta %1")
                                           .arg(QDir::toNativeSeparators(QDir::cleanPath(folder.folder()))));
    for (int i = 0; i < names.size(); ++i) {
        if (step)
            step(i, int(names.size()));
        const auto table = folder.table(names[i]);
        table->setExclusive(true);
        if (!table->open() || !table->pack()) {
            outcome = RecordResult::failed(QStringLiteral("No se pudo compactar la tabla %1: %2")
                                               .arg(QFileInfo(names[i]).fileName(), table->errorString()));
            break;
        }
        table->close();
    }

    RecordResult reopened = openRemedyTables();
    if (reopened && descriptionKind >= 0)
        reopened = openDescriptions(descriptionKind);
    if (reopened && !remedy.isEmpty() && !findRemedy(remedy))
        reopened = RecordResult::failed(QStringLiteral("No se encontró de nuevo el elemento %1").arg(remedy));
    // Tables that could not be opened before the pack have been reported then.
    if (!reopened && wasOpen) {
        const QString reason = QStringLiteral("No se pudieron abrir de nuevo las tablas: %1").arg(reopened.error);
        outcome = RecordResult::failed(outcome ? reason : outcome.error + u'\n' + reason);
    }
    return outcome;
}

} // namespace tirnavole
