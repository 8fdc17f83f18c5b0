/*
 * Sets up the main window and its menu, and runs the start-up in steps. The first show event
 * queues FormShow(), which loads the stored colour and the agreement state, and arranges for
 * greet() after a paint, which shows the agreement if needed and then the splash. greet() relies
 * on the state FormShow() read. Menu clicks that open other windows are passed to the host.
 */
#include "refs/petalux/TElixir.h"

#include "refs/petalux/ElixirHost.h"
#include "refs/petalux/PetaluxSettings.h"

#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/startup/AfterPaint.h"

#include <QMenuBar>

namespace petalux {

namespace {

constexpr quint32 kMoneyGreen = 0xC0DCC0; // the window's colour until one is stored

} // namespace

// The folder is kept with a slash at its end: "/opt/petalux" becomes "/opt/petalux/", and a folder
// that already ends in one is unchanged.
TElixir::TElixir(ElixirHost &host, const QString &programFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_host(host)
    , m_programFolder(programFolder.endsWith(QLatin1Char('/')) ? programFolder : programFolder + QLatin1Char('/'))
{
    setObjectName(QStringLiteral("Elixir"));
    setWindowTitle(QStringLiteral("ESENCIAS FLORALES"));
    setAutoFillBackground(true);
    setColorValue(kMoneyGreen);

    QMenuBar *menu = menuBar();
    // Adds one entry either to a submenu or, when parent is null, to the bar, so one of the two
    // pointers must be set.
    auto item = [this](QMenu *parent, QMenuBar *bar, const char *name, const QString &caption,
                       void (TElixir::*handler)()) {
        QWidget *owner = parent ? static_cast<QWidget *>(parent) : bar;
        QAction *action = owner->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item(nullptr, menu, "ElixiresTolcanas1", QStringLiteral("Elixires Tolcanas"), &TElixir::ElixiresTolcanas1Click);
    item(nullptr, menu, "FloresdeBach1", QStringLiteral("Flores de Bach"), &TElixir::FloresdeBach1Click);
    QMenu *configure = menu->addMenu(QStringLiteral("Configurar"));
    configure->setObjectName(QStringLiteral("Configurar1"));
    item(configure, nullptr, "Colorventanaprincipal1", QStringLiteral("Color ventana principal"),
         &TElixir::Colorventanaprincipal1Click);
    item(configure, nullptr, "Acercade1", QStringLiteral("Acerca de..."), &TElixir::Acercade1Click);
    // Added without the helper because close() returns bool and so does not fit the helper's
    // handler type.
    QAction *quit = menu->addAction(QStringLiteral("Salir"));
    quit->setObjectName(QStringLiteral("Salir1"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    resize(900, 640);
}

QString TElixir::settingsFileName() const
{
    return QString::fromLatin1(PetaluxSettings::FileName);
}

void TElixir::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up runs from the event loop, once every window exists; a
    // refused agreement can then end that loop. The agreement and the splash
    // come over the window once it is on the screen.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QMetaObject::invokeMethod(this, &TElixir::FormShow, Qt::QueuedConnection);
        platform::afterNextPaint(this, [this] { greet(); });
    }
}

// Leaves m_windowColor and m_colorValue describing the same colour. With nothing stored, the text
// is made from the start colour 0xC0DCC0; a readable stored text is kept as it was written.
void TElixir::FormShow()
{
    const PetaluxSettings settings(settingsPath());
    m_windowColor = settings.windowColor();
    const std::optional<quint32> stored =
        m_windowColor.isEmpty() ? std::nullopt : platform::colorValueFromText(m_windowColor);
    // A stored value that is not hexadecimal keeps the start colour.
    if (stored)
        setColorValue(*stored);
    else
        m_windowColor = platform::colorValueToText(m_colorValue);

    m_agreementAccepted = !settings.agreement().isEmpty();
}

void TElixir::greet()
{
    // An agreement accepted earlier skips the question. A refusal returns before the splash, as
    // the program is then ending.
    if (!m_agreementAccepted && !m_host.showAgreement())
        return;
    m_host.showAbout();
}

// Changes only the shown colour and its number; callers must bring m_windowColor into line
// themselves.
void TElixir::setColorValue(quint32 value)
{
    m_colorValue = value;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colorFromValue(value));
    setPalette(pal);
}

void TElixir::Colorventanaprincipal1Click()
{
    const std::optional<quint32> chosen = platform::chooseWindowColor(m_windowColor, m_colorValue);
    if (!chosen)
        return;
    const QString text = platform::colorValueToText(*chosen);
    // Saved before it is applied, so a failed write leaves the window, its colour text and the
    // file's reader in agreement on the old colour.
    if (const shared::RecordResult saved = PetaluxSettings(settingsPath()).setWindowColor(text); !saved) {
        platform::Messages::error(saved.error, this);
        return;
    }
    setColorValue(*chosen);
    m_windowColor = text;
}

void TElixir::ElixiresTolcanas1Click()
{
    m_host.showElixirs();
}

void TElixir::FloresdeBach1Click()
{
    m_host.showBachFlowers();
}

void TElixir::Acercade1Click()
{
    m_host.showAbout();
}

} // namespace petalux
