#pragma once

#include "platform/files/ProgramLock.h"

#include <QApplication>
#include <QString>

#include <memory>

namespace platform {

// The application object of every program. Qt reads the system locale only
// while the application is made, and Qt's file dialogs date their files
// with it: it is Spanish for that moment, whatever the desktop's, and the
// desktop's is given back afterwards to the programs this one starts.
class ProgramApplication : public QApplication
{
public:
    ProgramApplication(int &argc, char **argv);

private:
    static int &withSpanishLocale(int &argc);
};

// What every program of the suite does first, once its QApplication exists:
// - Qt's own texts (colour, file and print dialogs, context menus, the
//   calendar) in Spanish, the few its Spanish catalogue lacks included, and
//   Spanish dates, month names and numbers, whatever the desktop's language
//   (also under LANG=C);
// - `title` names the program on the desktop and captions its plain and
//   error message boxes. It is not the application's display name, which
//   Qt would append to every window title;
// - every window keeps to its screen (fitToScreen).
// Returns false when Qt's Spanish translations are not installed; the
// program then runs with Qt's texts in English.
bool startProgram(const QString &title);

// Holds the program folder for this copy of the program `name` for as long
// as the result lives: two copies on one folder would write the same tables
// and files. A second copy is told "<name> ya está abierto en esta carpeta
// de programa." and gets null; its main() then ends. Different programs on
// one folder hold different locks and run side by side.
[[nodiscard]] std::unique_ptr<ProgramLock> holdProgramFolder(const QString &name);

// Where Qt's translation files are looked for.
QString qtTranslationsFolder();

} // namespace platform
