#pragma once

#include "shared/ChartSettingsPanel.h"

#include <QGroupBox>
#include <QImage>

#include <functional>

class QAction;
class QLabel;
class QRadioButton;

namespace shared {

// Controls the reading consultations of Kolvar and NIVO share.

// A pop-up menu item of `widget`, named as the old forms named it.
QAction *addPopupItem(QWidget *widget, const char *name, const QString &caption);

// The hourglass for as long as it lives.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The chosen client's photo `Image1` in the panel "Foto Paciente", with the
// pop-up items "Ocultar Foto" (`OcultarFoto1`, which toggles it) and "Ver
// Foto Ampliada".
class ConsultationPhoto : public QGroupBox
{
    Q_OBJECT
public:
    ConsultationPhoto(const char *panelName, const char *enlargeItemName, QWidget *parent);

    // The client's "<code>.bmp" of the folder; none when it is missing or
    // cannot be read.
    void showPhotoOf(const QString &clientImageFolder, int clientCode);
    QImage photo() const;

    void OcultarFoto1Click();

signals:
    void enlargeRequested();

private:
    QLabel *Image1;
    QAction *OcultarFoto1;
};

// The page choice "Lineas" (`RadioButton3`) / "Barras" (`RadioButton4`):
// `chosen` runs with the choice whenever a button is chosen.
struct ViewChoice
{
    QRadioButton *lines = nullptr;
    QRadioButton *bars = nullptr;
    std::function<void(bool bars)> chosen;

    // Chooses "Barras" for `lbar` 1, else "Lineas", and runs `chosen` even
    // when the choice was already so: the page must match it.
    void apply(int lbar) const;
    bool barsChosen() const;
};
ViewChoice addViewChoice(QWidget *window, const std::function<void(bool bars)> &chosen);

// The chart controls of a consultation window, kept in `section`.
ChartSettingsPanel::Options consultationChartOptions(const QString &section);

} // namespace shared
