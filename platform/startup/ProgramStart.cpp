/*
 * Puts a program into Spanish at start-up and keeps a second copy of it off the same program
 * folder. ProgramApplication comes first: it swaps LC_ALL around the making of QApplication and
 * puts it back. startProgram() needs that object, since the translators and the window filter hang
 * on the application instance. holdProgramFolder() stands apart and hands the caller a lock to
 * keep.
 */
#include "platform/startup/ProgramStart.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/startup/ScreenFit.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <optional>

namespace platform {
namespace {

// LC_ALL as the desktop set it, while the application is being made.
std::optional<QByteArray> &desktopLocale()
{
    // Optional, because an LC_ALL set to nothing and one not set at all must be given back
    // differently.
    static std::optional<QByteArray> locale;
    return locale;
}

// Texts of Qt's dialogs that its Spanish catalogue leaves in English.
struct MissingText
{
    const char *context;
    const char *source;
    const char *spanish;
};

// Context and source are compared byte by byte, so both must repeat Qt's own text exactly,
// punctuation included.
constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Drive", "Unidad"},
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QPrintSettingsOutput", "Pages", "Páginas"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indique páginas o intervalos separados por comas. Un intervalo son dos números separados por un guion. "
     "Por ejemplo: 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
    {"QPrintSettingsOutput", "Off", "Desactivada"},
    {"QPrintSettingsOutput", "Long side binding", "Encuadernación por el lado largo"},
    {"QPrintSettingsOutput", "Short side binding", "Encuadernación por el lado corto"},
};

// Answers for the table's entries and gives a null string for the rest, which makes Qt go on to
// the translator installed before it.
class MissingSpanish : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // No catalogue is loaded here, so the base class would report it empty, and Qt announces no
    // language change for an empty translator.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        for (const MissingText &text : kMissingTexts) {
            if (qstrcmp(context, text.context) == 0 && qstrcmp(source, text.source) == 0)
                return QString::fromUtf8(text.spanish);
        }
        return QString();
    }
};

} // namespace

// Called inside the base class initialiser, the one place that runs before QApplication reads the
// locale. It passes on the caller's own argc, because QApplication keeps the reference.
int &ProgramApplication::withSpanishLocale(int &argc)
{
    if (qEnvironmentVariableIsSet("LC_ALL"))
        desktopLocale() = qgetenv("LC_ALL");
    qputenv("LC_ALL", "es_ES.UTF-8");
    return argc;
}

ProgramApplication::ProgramApplication(int &argc, char **argv)
    : QApplication(withSpanishLocale(argc), argv)
{
    // Without a saved value the variable must go altogether, or programs started from here would
    // inherit the Spanish one.
    if (desktopLocale())
        qputenv("LC_ALL", *desktopLocale());
    else
        qunsetenv("LC_ALL");
    desktopLocale().reset();
    // The C library follows the desktop's locale again.
    std::setlocale(LC_ALL, "");
}

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// The locale, name and window fitting are set before the catalogue is looked for, so they hold
// even when this returns false.
bool startProgram(const QString &title)
{
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(spanish);
    QCoreApplication::setApplicationName(title);
    fitEveryWindowToScreen();

    // "qt_es" gathers the Spanish files of every installed Qt module.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The locale is tried from the longest name to the shortest, qt_es_ES and then qt_es, before
    // the same is done for qtbase.
    if (!translator->load(spanish, QStringLiteral("qt"), QStringLiteral("_"), qtTranslationsFolder())
        && !translator->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationsFolder())) {
        delete translator;
        qWarning("Qt's Spanish translations are not in %s", qPrintable(qtTranslationsFolder()));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Installed last, so it is asked first.
    QCoreApplication::installTranslator(new MissingSpanish(QCoreApplication::instance()));
    return true;
}

std::unique_ptr<ProgramLock> holdProgramFolder(const QString &name)
{
    auto lock = std::make_unique<ProgramLock>(joinPath(programFolder(), name + QStringLiteral(".lck")));
    if (!lock->heldElsewhere())
        return lock;
    Messages::error(QStringLiteral("%1 ya está abierto en esta carpeta de programa.").arg(name));
    return nullptr;
}

} // namespace platform
