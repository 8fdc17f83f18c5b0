#pragma once

#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"
#include "kolvar/elements/KolvarElementsHost.h"
#include "kolvar/elements/TEle9.h"

#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ele9test {

// What the five-element window's tests share: a program folder, the data
// module on it, the window with its host, and the message script.
class Ele9TestBase : public QObject
{
protected:
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<kolvar::KolvarSettings> m_settings;
    std::unique_ptr<kolvar::TBases> m_bases;
    std::unique_ptr<kolvar::elements::KolvarElementsHost> m_host;
    std::unique_ptr<kolvar::elements::TEle9> m_window;
    std::unique_ptr<platform::MessageScript> m_messages;

    template <typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(m_window.get(), name);
    }

    QString setting(const char *section, const char *key) const
    {
        return platform::IniFile(m_settings->settingsPath()).readString(section, key);
    }

    void fill(const char *table, const QList<QVariantMap> &rows)
    {
        QString error;
        QVERIFY2(testsupport::fillTable(m_settings->dataFolder(), QString::fromLatin1(table), rows, &error),
                 qPrintable(error));
    }

    // The data module on the folder's tables, their tables open and the
    // last client current, and the window's host on it.
    void openDataModule()
    {
        m_bases = std::make_unique<kolvar::TBases>();
        QVERIFY(m_bases->connectDatabase(m_settings->dataFolder()));
        for (platform::Table *table : {m_bases->loaded1(), m_bases->loaded2(), m_bases->clients(), m_bases->practice()})
            QVERIFY(table->open());
        m_bases->clients()->last();
        m_host = std::make_unique<kolvar::elements::KolvarElementsHost>(*m_bases, *m_settings);
    }

    // Shows the window on a reading, runs `inside` while it shows, closes
    // it; false when the window never showed.
    bool showWhile(int selectedReading, const std::function<void()> &inside)
    {
        const testsupport::ModalDriver whileShown(m_window.get(), [&] {
            inside();
            m_window->accept();
        });
        m_window->showReading(selectedReading);
        return whileShown.ran();
    }
};

} // namespace ele9test
