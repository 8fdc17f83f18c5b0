#include "kolvar/ClientStore.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "platform/table/Table.h"

#include "tests/kolvar/KolvarDataFixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>


using namespace kolvar;

class TestClientStore : public QObject
{
    Q_OBJECT

    kolvartest::DataFixture m_fixture;
    TBases *m_bases = nullptr;

    QString kolvarPath(const QString &name) const { return m_fixture.path(QStringLiteral("Kolvar/") + name); }
    ClientFolders folders() const { return {kolvarPath(QStringLiteral("Img_cli")), kolvarPath(QStringLiteral("Informes"))}; }
    void fill(const char *table, const QList<QVariantMap> &rows) { m_fixture.fill(table, rows); }
    QVariantList column(const char *table, const char *field) const { return m_fixture.column(table, field); }
    QString data() const { return m_fixture.data(); }
    void touch(const QString &path) { QVERIFY(testsupport::writeFile(path, "x")); }

private slots:
    void init()
    {
        QVERIFY2(m_fixture.make(), qPrintable(m_fixture.whyNot()));
        m_bases = &m_fixture.bases();
    }

    void cleanup() { m_fixture.clear(); }

    // The client list by name reads as a Spanish list: accented capitals
    // with their base letters, Ñ after N; a search by name agrees.
    void clientsByNameInSpanishOrder()
    {
        QList<QVariantMap> rows;
        int code = 0;
        for (const char *name : {"ÚBEDA PONS, LAIA", "ÁVILA RUIZ, EVA", "ZAPATA GIL, ROC", "ÑÚÑEZ SOLER, PAU",
                                 "NUÑEZ VIVES, ANA", "ABAD MIRÓ, JOAN", "URIBE COLL, MAR", "ÉCIJA MAS, IU"})
            rows << QVariantMap{{Field::Code, ++code}, {Field::Name, QString::fromUtf8(name)}};
        fill(TableName::Clientes, rows);
        platform::Table *clients = m_bases->clients();
        QVERIFY(clients->setIndexName(QLatin1String(IndexName::ClientsByName)));
        QVERIFY(clients->open());
        QStringList names;
        for (clients->first(); !clients->eof(); clients->next())
            names << clients->asString(QLatin1String(Field::Name));
        QCOMPARE(names, (QStringList{"ABAD MIRÓ, JOAN", "ÁVILA RUIZ, EVA", "ÉCIJA MAS, IU", "NUÑEZ VIVES, ANA",
                                     "ÑÚÑEZ SOLER, PAU", "ÚBEDA PONS, LAIA", "URIBE COLL, MAR", "ZAPATA GIL, ROC"}));
        QVERIFY(clients->findNearest(QStringLiteral("AV")));
        QCOMPARE(clients->asInteger(QLatin1String(Field::Code)), 2);
    }

    void newClientCode_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("expected");
        QTest::newRow("first client") << QList<int>{} << 1;
        QTest::newRow("after the last") << QList<int>{1, 2, 3} << 4;
        QTest::newRow("after the highest, not the last added") << QList<int>{5, 2} << 6;
        QTest::newRow("a gap stays a gap") << QList<int>{1, 9} << 10;
        QTest::newRow("negative codes start again at 1") << QList<int>{-3} << 1;
    }

    void newClientCode()
    {
        QFETCH(QList<int>, codes);
        QFETCH(int, expected);
        QList<QVariantMap> rows;
        for (int code : codes)
            rows << QVariantMap{{Field::Code, code}, {Field::Name, QStringLiteral("Cliente %1").arg(code)}};
        fill(TableName::Clientes, rows);
        QVERIFY(m_bases->clients()->open());

        ClientStore store(*m_bases);
        int code = 0;
        const RecordResult added = store.addClient(&code);
        QVERIFY2(added.ok, qPrintable(added.error));
        QCOMPARE(code, expected);
        QCOMPARE(m_bases->clients()->state(), platform::Table::State::Insert);
        QVERIFY(m_bases->clients()->post());
        QCOMPARE(store.currentCode(), expected);
        QCOMPARE(column(TableName::Clientes, Field::Code).size(), codes.size() + 1);
    }

    // Two copies of Kolvar add clients to one table at the same time: each
    // client is posted with a code of its own and keeps its name.
    void twoProgramsAddClients()
    {
        constexpr int kClients = 500;
        fill(TableName::Clientes, {{{Field::Code, 7}, {Field::Name, QStringLiteral("Primero")}}});
        const QString dataFolder = data();
        const auto addClients = [&dataFolder](int writer) {
            TBases bases;
            if (!bases.connectDatabase(dataFolder) || !bases.clients()->open())
                return 2;
            ClientStore store(bases);
            for (int n = 1; n <= kClients; ++n) {
                int code = 0;
                platform::Table *clients = bases.clients();
                if (!store.addClient(&code).ok
                    || !clients->setValue(QLatin1String(Field::Name), QStringLiteral("Cliente %1-%2").arg(writer).arg(n))
                    || !clients->post()) {
                    qWarning("%d/%d: %s", writer, n, qPrintable(clients->errorString()));
                    return 1;
                }
            }
            return 0;
        };
        m_fixture.bases().clients()->close();
        QCOMPARE(testsupport::runAsTwoPrograms(addClients), std::make_pair(0, 0));

        QSet<int> codes;
        QSet<QString> names;
        for (const QVariantMap &row : m_fixture.rowsOf(TableName::Clientes, {Field::Code, Field::Name})) {
            codes.insert(row.value(Field::Code).toInt());
            names.insert(row.value(Field::Name).toString().trimmed());
        }
        QCOMPARE(codes.size(), 1 + 2 * kClients);
        QCOMPARE(names.size(), 1 + 2 * kClients);
        QVERIFY(codes.contains(7 + 2 * kClients));
    }

    void newClientDefaults()
    {
        QVERIFY(m_bases->clients()->open());
        ClientStore store(*m_bases);
        int code = 0;
        QVERIFY(store.addClient(&code).ok);
        QVERIFY(m_bases->clients()->post());

        platform::Table stored;
        stored.setDatabaseName(data());
        stored.setTableName(QString::fromLatin1(TableName::Clientes));
        QVERIFY(stored.open());
        QCOMPARE(stored.recordCount(), 1);
        int flags = 0;
        for (const platform::FieldDef &field : clientesFields()) {
            if (field.type != 'L')
                continue;
            ++flags;
            QVERIFY2(stored.value(field.name) == QVariant(false), qPrintable(field.name));
        }
        QCOMPARE(flags, 32);
        QCOMPARE(stored.asString(QLatin1String(Field::Reactions)), QStringLiteral("F"));
        QCOMPARE(stored.asInteger(QLatin1String(Field::Code)), 1);
    }

    void deleteClientWithReadingsAndFiles()
    {
        fill(TableName::Clientes, {{{Field::Code, 7}, {Field::Name, "Ana"}}, {{Field::Code, 8}, {Field::Name, "Berta"}}});
        fill(TableName::Tclient, {{{Field::ClientCode, 7}, {Field::Reading, 1}},
                                  {{Field::ClientCode, 8}, {Field::Reading, 2}},
                                  {{Field::ClientCode, 7}, {Field::Reading, 1}},
                                  {{Field::ClientCode, 7}, {Field::Reading, 3}}});
        const ClientFolders where = folders();
        for (const QString &file : {QStringLiteral("7.jpg"), QStringLiteral("7.bmp"), QStringLiteral("8.jpg")})
            touch(QDir(where.images).filePath(file));
        touch(QDir(where.reports).filePath(QStringLiteral("7")));
        touch(QDir(where.reports).filePath(QStringLiteral("8")));

        platform::Table *clients = m_bases->clients();
        QVERIFY(clients->open()); // in name order: Ana (7) first
        QCOMPARE(ClientStore(*m_bases).currentCode(), 7);
        QStringList fileErrors;
        const RecordResult deleted = ClientStore(*m_bases).deleteCurrentClient(where, &fileErrors);
        QVERIFY2(deleted.ok, qPrintable(deleted.error));
        QVERIFY(fileErrors.isEmpty());

        QCOMPARE(column(TableName::Clientes, Field::Code), QVariantList{8});
        QCOMPARE(column(TableName::Tclient, Field::ClientCode), QVariantList{8});
        QVERIFY(!m_bases->history()->isActive());
        QVERIFY(!QFile::exists(QDir(where.images).filePath(QStringLiteral("7.jpg"))));
        QVERIFY(!QFile::exists(QDir(where.images).filePath(QStringLiteral("7.bmp"))));
        QVERIFY(!QFile::exists(QDir(where.reports).filePath(QStringLiteral("7"))));
        QVERIFY(QFile::exists(QDir(where.images).filePath(QStringLiteral("8.jpg"))));
        QVERIFY(QFile::exists(QDir(where.reports).filePath(QStringLiteral("8"))));
    }

    // A photo that cannot be removed is reported; the rest still goes.
    void fileThatStaysIsReported()
    {
        fill(TableName::Clientes, {{{Field::Code, 7}, {Field::Name, "Ana"}}});
        fill(TableName::Tclient, {{{Field::ClientCode, 7}, {Field::Reading, 1}}});
        const ClientFolders where = folders();
        const QString stuck = QDir(where.images).filePath(QStringLiteral("7.jpg"));
        QVERIFY(QDir().mkpath(stuck + QStringLiteral("/inside")));
        touch(QDir(where.images).filePath(QStringLiteral("7.bmp")));

        QVERIFY(m_bases->clients()->open());
        QStringList fileErrors;
        QVERIFY(ClientStore(*m_bases).deleteCurrentClient(where, &fileErrors).ok);
        QCOMPARE(fileErrors, QStringList{QStringLiteral("No se puede borrar el fichero %1").arg(stuck)});
        QVERIFY(!QFile::exists(QDir(where.images).filePath(QStringLiteral("7.bmp"))));
        QVERIFY(column(TableName::Clientes, Field::Code).isEmpty());
        QVERIFY(column(TableName::Tclient, Field::ClientCode).isEmpty());
    }

    void noCodeNoFiles()
    {
        const ClientFolders where = folders();
        touch(QDir(where.images).filePath(QStringLiteral(".jpg")));
        QVERIFY(ClientStore::removeClientFiles(QString(), where).isEmpty());
        QVERIFY(QFile::exists(QDir(where.images).filePath(QStringLiteral(".jpg"))));
    }

    void missingHistoryKeepsTheClient()
    {
        fill(TableName::Clientes, {{{Field::Code, 7}, {Field::Name, "Ana"}}});
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("Tclient.DBF"))));
        QVERIFY(m_bases->clients()->open());
        QStringList fileErrors;
        const RecordResult deleted = ClientStore(*m_bases).deleteCurrentClient(folders(), &fileErrors);
        QVERIFY(!deleted.ok);
        QVERIFY(!deleted.error.isEmpty());
        QCOMPARE(column(TableName::Clientes, Field::Code), QVariantList{7});
    }
};

QTEST_GUILESS_MAIN(TestClientStore)
#include "tst_kolvar_clientstore.moc"
