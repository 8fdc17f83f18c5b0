/*
 * Tests the client list as ClientStore offers it: opening and searching by name, limiting to a
 * town, editing, adding and deleting, with the files that go with a client. Rows are put into a
 * temporary data folder, a store is made over a TBases, and results are read from the store or
 * from the stored rows. A store works on the tables of the TBases it is given, so several stores
 * over one TBases see the same current record. Some tests open the list through the store, others
 * open the clients table directly.
 */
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
    // Borrowed from m_fixture, which owns it; init takes it anew for each test, and it must not be
    // used after cleanup.
    TBases *m_bases = nullptr;

    QString kolvarPath(const QString &name) const { return m_fixture.path(QStringLiteral("Kolvar/") + name); }
    ClientFolders folders() const { return {kolvarPath(QStringLiteral("Img_cli")), kolvarPath(QStringLiteral("Informes"))}; }
    void fill(const char *table, const QList<QVariantMap> &rows) { m_fixture.fill(table, rows); }
    QVariantList column(const char *table, const char *field) const { return m_fixture.column(table, field); }
    QString data() const { return m_fixture.data(); }
    void touch(const QString &path) { QVERIFY(testsupport::writeFile(path, "x")); }

    // Three clients of two towns, stored out of name order.
    void fillThreeClients()
    {
        // Ana, code 1, is second in stored order and first by name. Tests count on both:
        // rowsOf(...).at(1) is Ana, and the list opens on her. She is also the only one with a
        // birth date.
        fill(TableName::Clientes,
             {{{Field::Code, 3}, {Field::Name, "CARLOS VIDAL"}, {Field::Town, "Reus"}, {Field::Sex, "M"}},
              {{Field::Code, 1}, {Field::Name, "ANA PUIG"}, {Field::Town, "Lleida"}, {Field::Sex, "F"},
               {Field::BloodGroup, "AB"}, {Field::BirthDate, QDate(1960, 2, 29)}},
              {{Field::Code, 2}, {Field::Name, "BEATRIZ SOLER"}, {Field::Town, "Lleida"}, {Field::Sex, "F"}}});
    }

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
        // Compared by character codes, the names with an accented first letter would come after
        // ZAPATA; here Á counts as A, and Ñ follows N. NUÑEZ therefore precedes ÑÚÑEZ, and ÚBEDA
        // precedes URIBE on its second letter, B before R.
        QCOMPARE(names, (QStringList{"ABAD MIRÓ, JOAN", "ÁVILA RUIZ, EVA", "ÉCIJA MAS, IU", "NUÑEZ VIVES, ANA",
                                     "ÑÚÑEZ SOLER, PAU", "ÚBEDA PONS, LAIA", "URIBE COLL, MAR", "ZAPATA GIL, ROC"}));
        // AV without an accent must stop at ÁVILA, the second name filled in and so code 2.
        QVERIFY(clients->findNearest(QStringLiteral("AV")));
        QCOMPARE(clients->asInteger(QLatin1String(Field::Code)), 2);
    }

    void openedByNameOnTheFirst()
    {
        fillThreeClients();
        ClientStore store(*m_bases);
        QVERIFY(!store.isOpen());
        QCOMPARE(store.current(), ClientSummary());
        const RecordResult opened = store.openByName();
        QVERIFY2(opened.ok, qPrintable(opened.error));
        QVERIFY(store.isOpen());
        QCOMPARE(store.count(), 3);
        const ClientSummary first = store.current();
        QCOMPARE(first.code, 1);
        QCOMPARE(first.name.trimmed(), QStringLiteral("ANA PUIG"));
        QCOMPARE(first.sex, QStringLiteral("F"));
        QCOMPARE(first.bloodGroup.trimmed(), QStringLiteral("AB"));
        QCOMPARE(first.town.trimmed(), QStringLiteral("Lleida"));
        QCOMPARE(first.birthDateText, QStringLiteral("29/02/1960"));
        QVERIFY(store.isBrowsing());
        QVERIFY(store.browsedRecord() > 0);

        store.close();
        QVERIFY(!store.isOpen());
        // Closing the store has to leave the reading template table closed too, not just the
        // client list.
        QVERIFY(!m_bases->readingTemplate()->isActive());
    }

    void missingTableIsSaid()
    {
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("CLIENTES.DBF"))));
        const RecordResult opened = ClientStore(*m_bases).openByName();
        QVERIFY(!opened.ok);
        QVERIFY(!opened.error.isEmpty());
    }

    // A search stops at the first name not before the typed text: B lies between ANA PUIG and
    // BEATRIZ SOLER and gives code 2. Past the end it falls back to the last client, so ZZ gives
    // Carlos, code 3, and still counts as found.
    void searchesByNameAndInTheOrderShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("code");
        QTest::newRow("start of a name") << "BEA" << true << 2;
        QTest::newRow("between two names") << "B" << true << 2;
        QTest::newRow("whole name") << "CARLOS VIDAL" << true << 3;
        QTest::newRow("after the last: the last") << "ZZ" << true << 3;
    }

    void searchesByNameAndInTheOrderShown()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QFETCH(int, code);
        fillThreeClients();
        ClientStore store(*m_bases);
        QVERIFY(store.openByName().ok);
        QCOMPARE(store.findByName(typed).ok, found);
        if (found)
            QCOMPARE(store.current().code, code);
        // Opening again puts the list back on its first client, so the second search does not
        // start from where the first one ended.
        QVERIFY(store.openByName().ok);
        QCOMPARE(store.findNearest(typed).ok, found);
        if (found)
            QCOMPARE(store.current().code, code);
    }

    // The town limit lists the current client's town; lifting it, or a
    // search by name, gives the whole list again.
    void townLimit()
    {
        fillThreeClients();
        ClientStore store(*m_bases);
        QVERIFY(store.openByName().ok);
        // With no limit set there is nothing to lift, and the result says so with false.
        QVERIFY(!store.liftTownLimit());
        const RecordResult limited = store.limitToTown();
        QVERIFY2(limited.ok, qPrintable(limited.error));
        // The list opens on Ana of Lleida; she and Beatriz make the two, and Carlos of Reus is
        // left out.
        QCOMPARE(store.count(), 2);
        QCOMPARE(store.current().town.trimmed(), QStringLiteral("Lleida"));
        QVERIFY(store.liftTownLimit());
        QCOMPARE(store.count(), 3);

        QVERIFY(store.limitToTown().ok);
        // Carlos lives outside the limited town, so he can be found only if the search lifts the
        // limit first.
        QVERIFY(store.findByName(QStringLiteral("CARLOS")).ok);
        QCOMPARE(store.count(), 3);
        QCOMPARE(store.current().code, 3);
    }

    // "&Modificar": the birth date given is written and posted; none keeps
    // the stored one.
    void birthDateWrittenWithTheRecord()
    {
        fillThreeClients();
        ClientStore store(*m_bases);
        QVERIFY(store.openByName().ok);
        QVERIFY(store.hasRecord());
        RecordResult saved = store.saveCurrent(QDate(1971, 4, 30));
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QVERIFY(!store.hasChanges());
        QCOMPARE(store.current().birthDateText, QStringLiteral("30/04/1971"));
        // nullopt means that no date was given; the date saved just before must survive, which the
        // stored rows confirm.
        saved = store.saveCurrent(std::nullopt);
        QVERIFY(saved.ok);
        const QList<QVariantMap> rows = m_fixture.rowsOf(TableName::Clientes, {Field::Code, Field::BirthDate});
        QCOMPARE(rows.at(1).value(Field::Code).toInt(), 1);
        QCOMPARE(rows.at(1).value(Field::BirthDate).toDate(), QDate(1971, 4, 30));
        // Row 0 is Carlos, whose date is still empty: the save touched the current record and not
        // his.
        QCOMPARE(rows.at(0).value(Field::BirthDate).toDate(), QDate());
    }

    // Text typed into a list control goes into the record being changed,
    // written by the next post and dropped by a cancel.
    void typedFieldPostedOrDropped()
    {
        fillThreeClients();
        ClientStore store(*m_bases);
        QVERIFY(store.openByName().ok);
        const QString town = QLatin1String(Field::Town);
        QVERIFY(store.setFieldText(town, store.fieldText(town)).ok);
        QVERIFY(!store.hasChanges()); // the same text changes nothing
        QVERIFY(store.setFieldText(town, QStringLiteral("Tarragona")).ok);
        QVERIFY(store.hasChanges());
        QVERIFY(!store.isAdding());
        // The result tells whether a new client was dropped. Here an existing record was being
        // edited, so it is false, and the old town is back.
        QVERIFY(!store.cancelChanges());
        QCOMPARE(store.fieldText(town).trimmed(), QStringLiteral("Lleida"));

        QVERIFY(store.setFieldText(town, QStringLiteral("Tarragona")).ok);
        const RecordResult posted = store.post();
        QVERIFY2(posted.ok, qPrintable(posted.error));
        QCOMPARE(m_fixture.rowsOf(TableName::Clientes, {Field::Town}).at(1).value(Field::Town).toString().trimmed(),
                 QStringLiteral("Tarragona"));
    }

    // A new client is posted with its code or dropped by a cancel; the list
    // goes back to name order on it.
    void newClientConfirmedOrCancelled()
    {
        fillThreeClients();
        ClientStore store(*m_bases);
        QVERIFY(store.openByName().ok);
        int code = 0;
        QVERIFY(store.addClient(&code).ok);
        QCOMPARE(code, 4);
        QVERIFY(store.isAdding());
        QVERIFY(store.hasRecord());
        // The new client is not in the table yet, so it has no record number, and 0 says so.
        QCOMPARE(store.browsedRecord(), 0);
        QVERIFY(store.cancelChanges());
        QCOMPARE(column(TableName::Clientes, Field::Code).size(), 3);

        // The cancelled code was never stored, so the highest is still 3 and 4 is given out a
        // second time.
        QVERIFY(store.addClient(&code).ok);
        QVERIFY(store.setFieldText(QLatin1String(Field::Name), QStringLiteral("AAA NUEVO")).ok);
        QVERIFY(store.post().ok);
        QVERIFY(store.orderByName().ok);
        // Going back to name order must keep the posted client current, although AAA NUEVO now
        // sorts ahead of Ana.
        QCOMPARE(store.currentCode(), 4);
        QVERIFY(store.findNearest(QStringLiteral("A")).ok);
        QCOMPARE(store.current().code, 4);
        QCOMPARE(store.count(), 4);
    }

    // An empty list has nothing to write: "&Modificar" must not add a client.
    void emptyListHasNoRecord()
    {
        // hasRecord is false both before opening and on an open but empty table. currentCode then
        // answers 0, which cannot be mistaken for a new client's code, since those start at 1.
        ClientStore store(*m_bases);
        QVERIFY(!store.hasRecord());
        QVERIFY(store.openByName().ok);
        QVERIFY(store.isEmpty());
        QVERIFY(!store.hasRecord());
        QCOMPARE(store.currentCode(), 0);
    }

    // Birth date, sex and blood group are each asked for, in that order, which the list comparison
    // checks as well. A sex of one blank counts as missing.
    void fieldsAReadingNeeds_data()
    {
        QTest::addColumn<QVariantMap>("client");
        QTest::addColumn<QStringList>("messages");
        const QVariantMap complete{{Field::Code, 1}, {Field::Name, "ANA"}, {Field::BirthDate, QDate(1960, 1, 2)},
                                   {Field::Sex, "F"}, {Field::BloodGroup, "O"}};
        QTest::newRow("complete") << complete << QStringList();
        QVariantMap noDate = complete;
        noDate.remove(Field::BirthDate);
        QTest::newRow("no birth date") << noDate << QStringList{"Introducir Fecha Nacimiento !"};
        QTest::newRow("nothing")
            << QVariantMap{{Field::Code, 1}, {Field::Name, "ANA"}, {Field::Sex, " "}}
            << QStringList{"Introducir Fecha Nacimiento !", "Introducir Sexo (H=Hombre - M=Mujer) !",
                           QString::fromUtf8("Introducir Grupo Sanguíneo !")};
    }

    void fieldsAReadingNeeds()
    {
        QFETCH(QVariantMap, client);
        QFETCH(QStringList, messages);
        fill(TableName::Clientes, {client});
        ClientStore store(*m_bases);
        QVERIFY(store.openByName().ok);
        QCOMPARE(store.missingForReading(), messages);
    }

    // A new code is the highest one plus one, and at least 1: {5, 2} gives 6 whatever the stored
    // order, {1, 9} gives 10 without filling the gap, and {-3} gives 1, not -2.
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
        // addClient leaves the table in insert state with the code filled in; the caller still has
        // to post to store the client.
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
        // Runs once for each writer, with a TBases of its own over the same data folder. The
        // outcome is a number: 2 when the tables do not open, 1 when an add or post fails, 0 when
        // all clients are stored. QVERIFY cannot be used here, since it returns without a value.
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

        // Sets swallow duplicates, so a code given out twice would make the count fall short of 1
        // + 2 * 500 = 1001. The names do the same for a record overwritten by the other writer.
        QSet<int> codes;
        QSet<QString> names;
        for (const QVariantMap &row : m_fixture.rowsOf(TableName::Clientes, {Field::Code, Field::Name})) {
            codes.insert(row.value(Field::Code).toInt());
            names.insert(row.value(Field::Name).toString().trimmed());
        }
        QCOMPARE(codes.size(), 1 + 2 * kClients);
        QCOMPARE(names.size(), 1 + 2 * kClients);
        // Starting from 7 and going up by one for each of the 1000 new clients, the last code must
        // be 1007; together with the count this rules out gaps.
        QVERIFY(codes.contains(7 + 2 * kClients));
    }

    void newClientDefaults()
    {
        QVERIFY(m_bases->clients()->open());
        ClientStore store(*m_bases);
        int code = 0;
        QVERIFY(store.addClient(&code).ok);
        QVERIFY(m_bases->clients()->post());

        // A second table object reads the record back as stored, not from the buffer that the
        // insert filled.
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
        // Guards the loop too: with no L fields found it would check nothing and still pass.
        QCOMPARE(flags, 32);
        QCOMPARE(stored.asString(QLatin1String(Field::Reactions)), QStringLiteral("F"));
        QCOMPARE(stored.asInteger(QLatin1String(Field::Code)), 1);
    }

    void deleteClientWithReadingsAndFiles()
    {
        fill(TableName::Clientes, {{{Field::Code, 7}, {Field::Name, "Ana"}}, {{Field::Code, 8}, {Field::Name, "Berta"}}});
        // Client 7 has three readings, two with the same number, mixed with one of client 8; all
        // three must go and the other stay.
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
        // Both stores are temporaries: the current record lives in the clients table of m_bases,
        // so the second store deletes the client that the first one reported.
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
        // A folder with something in it, under the photo's name, cannot be removed as a file, and
        // so serves as the photo that stays.
        QVERIFY(QDir().mkpath(stuck + QStringLiteral("/inside")));
        touch(QDir(where.images).filePath(QStringLiteral("7.bmp")));

        QVERIFY(m_bases->clients()->open());
        QStringList fileErrors;
        // File errors are kept out of the result: the deletion is ok, and the text for the stuck
        // file arrives in fileErrors.
        QVERIFY(ClientStore(*m_bases).deleteCurrentClient(where, &fileErrors).ok);
        QCOMPARE(fileErrors, QStringList{QStringLiteral("No se puede borrar el fichero %1").arg(stuck)});
        QVERIFY(!QFile::exists(QDir(where.images).filePath(QStringLiteral("7.bmp"))));
        QVERIFY(column(TableName::Clientes, Field::Code).isEmpty());
        QVERIFY(column(TableName::Tclient, Field::ClientCode).isEmpty());
    }

    // An empty code would otherwise turn into the file name .jpg, so removal must do nothing and
    // report no errors.
    void noCodeNoFiles()
    {
        const ClientFolders where = folders();
        touch(QDir(where.images).filePath(QStringLiteral(".jpg")));
        QVERIFY(ClientStore::removeClientFiles(QString(), where).isEmpty());
        QVERIFY(QFile::exists(QDir(where.images).filePath(QStringLiteral(".jpg"))));
    }

    // Without the history table the readings cannot be deleted, so the deletion must fail with the
    // client still stored; removing the client first would leave readings without an owner.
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

// No widgets are used, so the test runs on a core application and needs no display.
QTEST_GUILESS_MAIN(TestClientStore)
#include "tst_kolvar_clientstore.moc"
