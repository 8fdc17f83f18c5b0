#pragma once

#include "tests/kolvar/WindowParts.h"

#include "kolvar/ConsultationHost.h"
#include "kolvar/Tconsulta5.h"

#include <QList>
#include <QWidget>

#include <memory>

// The consultation window built alone over one program folder, with a host
// that notes what the window asks of the program, a child of one hidden
// owner as it is of the main window.
namespace kolvartest {

class ConsultationWindow : public kolvar::ConsultationHost
{
public:
    explicit ConsultationWindow(const QString &programFolder)
        : parts(programFolder)
    {
        window = new kolvar::Tconsulta5(parts.bases, parts.settings, *this, owner.get());
    }

    // kolvar::ConsultationHost
    void showEnlargedPhoto() override { ++enlargedPhotos; }
    void showFiveElements(int selectedReading) override { fiveElements << selectedReading; }

    // In this order, so that the window goes first.
    WindowParts parts;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    kolvar::Tconsulta5 *window = nullptr;
    int enlargedPhotos = 0;
    QList<int> fiveElements; // the reading each "5 elementos" asked for
};

} // namespace kolvartest
