#pragma once

#include "shared/SharedHost.h"

#include <QFile>
#include <QString>

// A program that compiles the shared windows in, with its folder in a test's
// temporary folder.
class TestHost : public shared::SharedHost
{
public:
    explicit TestHost(const QString &folder, const QString &fileName = QStringLiteral("Reg_Kolvar.INI"))
        : m_folder(folder.endsWith(u'/') ? folder : folder + u'/')
        , m_fileName(fileName)
    {
    }

    QString programFolder() const override { return m_folder; }
    QString settingsFileName() const override { return m_fileName; }
    QString readingScale() const override { return scale; }
    void setReadingScale(const QString &value) override { scale = value; }
    bool hasLinkButtons() const override { return links; }
    void quitApplication() override { ++quitCalls; }

    // The settings file as the window left it (empty when never written).
    QByteArray settingsText() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeSettings(const QByteArray &text) const
    {
        QFile file(settingsPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QString scale;
    bool links = false;
    int quitCalls = 0;

private:
    QString m_folder;
    QString m_fileName;
};
