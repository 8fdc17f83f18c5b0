#pragma once

#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/TBases.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace nivotest {

// What the tests of NIVO's data classes share: a small program folder made
// anew for each test, and the data module over its tables.
class DataTest : public QObject
{
protected:
    QTemporaryDir m_dir;
    std::unique_ptr<nivo::TBases> m_bases;

    QString folder() const { return m_dir.path(); }
    QString data() const { return dataFolder(folder()); }

    // An empty folder tree with every table; closes the data module first.
    bool freshFolder()
    {
        m_bases.reset();
        return m_dir.isValid() && QDir(folder()).removeRecursively() && QDir().mkpath(folder())
               && createTree(folder());
    }

    bool connectData()
    {
        m_bases = std::make_unique<nivo::TBases>();
        return m_bases->connectDatabase(data());
    }

    void fill(const char *table, const QList<QVariantMap> &rows)
    {
        QString error;
        QVERIFY2(testsupport::fillTable(data(), QLatin1String(table), rows, &error), qPrintable(error));
    }
};

} // namespace nivotest
