#pragma once

namespace kolvar {

// What the consultation window opens besides itself. The program context
// implements it and outlives the window.
class ConsultationHost
{
public:
    virtual ~ConsultationHost() = default;

    virtual void showEnlargedPhoto() = 0;
    // "5 elementos": the five-element analysis of loaded reading 1 (Tpunt2)
    // or 2 (Tpunt1).
    virtual void showFiveElements(int selectedReading) = 0;
};

} // namespace kolvar
