#pragma once

#include "tests/kolvar/WindowParts.h"

#include "kolvar/ClientHost.h"
#include "kolvar/TClient.h"
#include "kolvar/TComm5.h"

#include "platform/video/QtCameraDriver.h"
#include "platform/video/VideoCap.h"
#include "shared/EditorHost.h"
#include "shared/TYEditor.h"
#include "shared/TZm1.h"
#include "shared/Tinfo3.h"
#include "shared/capture/TVideo2.h"

#include <QWidget>

#include <memory>

// The client window built alone over one program folder, with the windows
// it opens (reading, zoom, capture, information box, report editor) as its
// host, all children of one hidden owner as they are of the main window.
namespace kolvartest {

class ClientWindow : public kolvar::ClientHost, public shared::EditorHost
{
public:
    explicit ClientWindow(const QString &programFolder)
        : parts(programFolder)
    {
        client = new kolvar::TClient(parts.bases, parts.settings, *this, owner.get());
        comm5 = new kolvar::TComm5(parts.bases, parts.settings, owner.get());
        video2 = new shared::TVideo2(*client, videoCap, owner.get());
        zm1 = new shared::TZm1(shared::TZm1::Layout::Kolvar, owner.get());
        zm1->addHost(client, [window = client] { return window->photo(); });
        info3 = new shared::Tinfo3(owner.get());
        info3->setObjectName(QStringLiteral("info3"));
        yEditor = new shared::TYEditor(*this, owner.get());
    }

    // kolvar::ClientHost
    void startReading() override { comm5->exec(); }
    void capturePhoto() override { video2->exec(); }
    void showEnlargedPhoto() override { zm1->exec(); }
    bool showTextFile(const QString &path) override
    {
        if (!info3->loadFile(path))
            return false;
        info3->exec();
        return true;
    }
    shared::TYEditor &reportEditor() override { return *yEditor; }

    // shared::EditorHost
    QString reportProductWord() const override { return QStringLiteral("KOLVAR"); }
    QString reportFolder() const override { return parts.settings.reportFolder(); }

    // In this order, so that the windows go first.
    WindowParts parts;
    platform::VideoCap videoCap{std::make_unique<platform::QtCameraDriver>()};
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    kolvar::TClient *client = nullptr;
    kolvar::TComm5 *comm5 = nullptr;
    shared::TVideo2 *video2 = nullptr;
    shared::TZm1 *zm1 = nullptr;
    shared::Tinfo3 *info3 = nullptr;
    shared::TYEditor *yEditor = nullptr;
};

} // namespace kolvartest
