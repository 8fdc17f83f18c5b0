#pragma once

#include "kolvar/TBases.h"

#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/TestSupport.h"

#include <QList>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace kolvartest {

// A small Kolvar program folder with the data module connected to it, for
// the tests of the record logic.
class DataFixture
{
public:
    // A new folder, in place of any earlier one; false, with the reason in
    // whyNot(), when it cannot be made.
    bool make()
    {
        clear();
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        if (!m_folder->isReady())
            return fail(m_folder->whyNot());
        if (!createTree(m_folder->path()))
            return fail(QStringLiteral("no program tree in %1").arg(m_folder->path()));
        m_bases = std::make_unique<kolvar::TBases>();
        return m_bases->connectDatabase(data()) || fail(m_bases->errorString());
    }

    void clear()
    {
        m_bases.reset();
        m_folder.reset();
    }

    QString whyNot() const { return m_whyNot; }
    kolvar::TBases &bases() { return *m_bases; }
    QString data() const { return dataFolder(m_folder->path()); }
    QString path(const QString &name) const { return m_folder->filePath(name); }

    // Appends rows to a table's file; a failure fails the running test.
    void fill(const char *table, const QList<QVariantMap> &rows)
    {
        QVERIFY2(testsupport::fillTable(data(), QString::fromLatin1(table), rows, &m_whyNot), qPrintable(m_whyNot));
    }

    // Every row of a table's file, in record order, as field -> value.
    QList<QVariantMap> rowsOf(const char *table, const QStringList &fields) const
    {
        return testsupport::tableRows(data(), QString::fromLatin1(table), fields);
    }

    // One field over a table's file, in record order.
    QVariantList column(const char *table, const char *field) const
    {
        QVariantList values;
        for (const QVariantMap &row : rowsOf(table, {QString::fromLatin1(field)}))
            values << row.first();
        return values;
    }

private:
    bool fail(const QString &why)
    {
        m_whyNot = why;
        return false;
    }

    // The data module goes before its folder.
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<kolvar::TBases> m_bases;
    QString m_whyNot;
};

} // namespace kolvartest
