/*
 * Builds the main window with its menu tree and runs the program's start-up in stages. The
 * constructor makes the widgets and menus without touching the database. The first show queues
 * FormShow(), which connects the database, opens the practice record, loads the settings, checks
 * the agreement and applies colour and logo; after the next paint, splashThenMenuMarks() shows the
 * splash and sets the remaining menu marks. From then on a menu click either asks MenuHost to open
 * a window or changes a setting, whose mark is then set from what was really stored. Closing the
 * window closes the practice record and then the database.
 */
#include "kolvar/TMenuP.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/MenuHost.h"
#include "kolvar/PointReference.h"
#include "kolvar/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/startup/AfterPaint.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace kolvar {

namespace {

constexpr quint32 kStartColor = 8311171; // 7ED183
// Fixed size of the logo label, and so also the box into which showLogo() fits the picture.
const QSize kLogoSize(200, 85);

} // namespace

TMenuP::TMenuP(TBases &bases, KolvarSettings &settings, MenuHost &host, QWidget *parent)
    : QMainWindow(parent)
    , m_bases(bases)
    , m_practice(bases)
    , m_settings(settings)
    , m_host(host)
{
    setObjectName(QStringLiteral("MenuP"));
    setWindowTitle(QStringLiteral("VELTA-SONDEO"));
    resize(1024, 700);
    setAutoFillBackground(true);

    auto *central = new QWidget(this);
    auto *layout = new QGridLayout(central);
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kLogoSize);
    Image1->setAlignment(Qt::AlignCenter);
    // The empty row 0 and column 0 take all spare space, which pushes the logo in cell (1, 1) into
    // the bottom right corner at any window size.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    layout->addWidget(Image1, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    setCentralWidget(central);

    // The practice table is fetched through a lambda at the moment of use, because the database is
    // not connected until FormShow(). This object must exist before createMenu(), which adds its
    // groups through it.
    m_centroMenu = new shared::CentroMenu(this, [this] { return m_bases.practice(); });
    createMenu();
    FormCreate();
}

// This and the next accessors, down to reportFolder(), go straight to KolvarSettings. The window
// holds no copy of these values that could go stale.
QString TMenuP::programFolder() const
{
    return m_settings.programFolder();
}

QString TMenuP::settingsFileName() const
{
    return KolvarSettings::settingsFileName();
}

QString TMenuP::readingScale() const
{
    return m_settings.readingScale();
}

void TMenuP::setReadingScale(const QString &scale)
{
    m_settings.setReadingScale(scale);
}

QString TMenuP::reportFolder() const
{
    return m_settings.reportFolder();
}

// Gives the window a colour before any settings are read. FormShow() replaces it with the stored
// colour, or stores this one if none is kept yet.
void TMenuP::FormCreate()
{
    platform::Formats::apply();
    setColorValue(kStartColor);
}

// A null parent puts the menu on the menu bar itself; otherwise it is nested, as "Programa Kolvar"
// is inside "Ayuda".
QMenu *TMenuP::addSubmenu(QMenu *parent, const char *name, const QString &caption)
{
    return shared::addNamedMenu(menuBar(), parent, name, caption);
}

QAction *TMenuP::addCentroToggle(QMenu *menu, const char *name, const QString &caption,
                                 const char *field)
{
    QAction *action = shared::addNamedItem(menu, name, caption);
    action->setCheckable(true);
    // The lambda outlives this call, so it captures its own QString copy of the field name.
    const QString fieldName = QString::fromLatin1(field);
    // Connected to triggered, which setChecked() does not emit, so CentroToggleClick() can correct
    // the mark without calling itself again.
    connect(action, &QAction::triggered, this,
            [this, action, fieldName] { CentroToggleClick(action, fieldName); });
    return action;
}

// Must run once, after m_centroMenu is made and before FormShow(): the start-up steps use the
// action pointers and m_deviceItems filled here without checking them.
void TMenuP::createMenu()
{
    menuBar()->setObjectName(QStringLiteral("Menu2"));

    QMenu *ryodoraku = addSubmenu(nullptr, "Ryodoraku1", QStringLiteral("Ryodoraku"));
    // Items whose windows are not part of the program yet stay disabled.
    connect(shared::addNamedItem(ryodoraku, "Lectura2", QStringLiteral("Insetar datos")), &QAction::triggered, this,
            &TMenuP::Lectura2Click);
    connect(shared::addNamedItem(ryodoraku, "Consulta3", QStringLiteral("Consultar datos")), &QAction::triggered, this,
            &TMenuP::Consulta3Click);

    QMenu *terapeutica = addSubmenu(nullptr, "erapeutica1", QStringLiteral("Terapéutica"));
    // Creates the four items disabled and in display order; the connections below then enable each
    // one by its object name.
    for (const auto &[name, caption] : {std::pair{"PlantasMedicinales1", "Plantas Medicinales"},
                                        std::pair{"Homeopatia1", "Homeopatia"},
                                        std::pair{"FloresdeBach1", "Flores de Bach"},
                                        std::pair{"ElixiresTolcanas1", "Elixires Tolcanas"}})
        shared::addNamedItem(terapeutica, name, QString::fromUtf8(caption))->setEnabled(false);
    // The name must match one given in the loop above exactly, since the result of findChild() is
    // used at once.
    const auto enabled = [terapeutica](const char *name) {
        QAction *item = terapeutica->findChild<QAction *>(QString::fromLatin1(name));
        item->setEnabled(true);
        return item;
    };
    connect(enabled("Homeopatia1"), &QAction::triggered, this, &TMenuP::Homeopatia1Click);
    connect(enabled("FloresdeBach1"), &QAction::triggered, this, [this] { m_host.openBachFlowers(); });
    connect(enabled("ElixiresTolcanas1"), &QAction::triggered, this, [this] { m_host.openElixirs(); });
    connect(enabled("PlantasMedicinales1"), &QAction::triggered, this, &TMenuP::PlantasMedicinales1Click);

    QMenu *configurar = addSubmenu(nullptr, "Configurar1", QStringLiteral("C&onfigurar"));
    configurar->setToolTipsVisible(true); // the device groups carry hints
    connect(shared::addNamedItem(configurar, "DatosCentro1", QStringLiteral("&Datos del Centro")), &QAction::triggered, this,
            &TMenuP::DatosCentro1Click);
    connect(shared::addNamedItem(configurar, "ValorTotalIndice1", QStringLiteral("Valor Total Indice")),
            &QAction::triggered, this, &TMenuP::ValorTotalIndice1Click);
    ConversinaRyodoraku1 = shared::addNamedItem(configurar, "ConversinaRyodoraku1",
                                   QStringLiteral("Escala puntos Ryodoraku"));
    ConversinaRyodoraku1->setCheckable(true);
    connect(ConversinaRyodoraku1, &QAction::triggered, this, &TMenuP::ConversinaRyodoraku1Click);
    configurar->addSeparator();

    // Each entry gives an object name, a caption and the number that stands for this choice in the
    // practice field, here 1 to 4.
    m_centroMenu->addGroup(configurar, "Indicador1", QStringLiteral("&Indicador"), QString(), PracticeField::GaugeStyle,
                   {{"Horizontal1", "&Horizontal", 1}, {"Vertical1", "&Vertical", 2},
                    {"Aguja1", "&Aguja", 3}, {"Pastel1", "&Pastel", 4}});
    m_centroMenu->addGroup(configurar, "Horario1", QStringLiteral("&Ajuste horario"), QString(),
                   PracticeField::TimeShift,
                   {{"N0horas1", "&0 horas", 0}, {"N1hora1", "&1 hora", 1}, {"N2horas1", "&2 horas", 2}});
    // The measuring-device settings: kept in Centro, hidden at every start.
    QMenu *rs232 = m_centroMenu->addGroup(configurar, "Rs2321", QStringLiteral("&Rs232"), QString(),
                                  PracticeField::Port,
                                  {{"Comm11", "Comm&1", 1}, {"Comm21", "Comm&2", 2}, {"Comm31", "Comm&3", 3},
                                   {"Comm41", "Comm&4", 4}, {"Comm51", "Comm&5", 5}, {"Comm61", "Comm&6", 6}});
    // The separator is kept by pointer because it belongs to the device block and is hidden
    // together with the groups around it.
    QAction *separator = configurar->addSeparator();
    separator->setObjectName(QStringLiteral("N1"));
    QMenu *cero = m_centroMenu->addGroup(configurar, "Ajustecero1", QStringLiteral("A&juste cero"),
                                 QStringLiteral("Para interferencias electromagnéticas"), PracticeField::Zero,
                                 {{"Cero31", "&3", 3}, {"Cero51", "&5", 5}, {"Cero71", "&7", 7},
                                  {"Cero91", "&9", 9}});
    QMenu *margen = m_centroMenu->addGroup(configurar, "Ajustelectura1", QStringLiteral("Aj&uste lectura"),
                                   QStringLiteral("Cuanto mayor, lectura más rápida."), PracticeField::Margin,
                                   {{"Margen01", "&0", 0}, {"Margen11", "&1", 1}, {"Margen21", "&2", 2},
                                    {"Margen31", "&3", 3}, {"Margen41", "&4", 4}});
    QMenu *tiempo = m_centroMenu->addGroup(configurar, "AjusteTiempoLectura1",
                                   QStringLiteral("Aju&ste Tiempo Lectura"),
                                   QStringLiteral("Cuanto menor, lectura más rápida"), PracticeField::ReadingTime,
                                   {{"N2seg1", "&2 seg.", 2}, {"N3seg1", "&3 seg.", 3},
                                    {"N4seg1", "&4 seg.", 4}, {"N5seg1", "&5 seg.", 5}});
    // A submenu is hidden in its parent through its menuAction(), not through the QMenu itself, so
    // the list holds actions. The separator then fits in the same list.
    m_deviceItems = {rs232->menuAction(), separator, cero->menuAction(), margen->menuAction(),
                     tiempo->menuAction()};

    // Kept in a member because splashThenMenuMarks() sets its mark separately from the groups of
    // m_centroMenu.
    PiePie1 = addCentroToggle(configurar, "PiePie1", QStringLiteral("&Pie-Pie"), PracticeField::FootToFoot);
    PiePie1->setVisible(false);
    addCentroToggle(configurar, "Manomano1", QStringLiteral("Mano-mano"), PracticeField::HandToHand)->setVisible(false);
    configurar->addSeparator();

    connect(shared::addNamedItem(configurar, "Color1", QStringLiteral("Color ventana principal")),
            &QAction::triggered, this, &TMenuP::Color1Click);
    Formatofechaespaol1 = shared::addNamedItem(configurar, "Formatofechaespaol1",
                                  QStringLiteral("Formato fecha español"));
    FormatofechaIngles1 = shared::addNamedItem(configurar, "FormatofechaIngles1",
                                  QStringLiteral("Formato fecha ingles"));
    Impresora1 = shared::addNamedItem(configurar, "Impresora1", QStringLiteral("Impresora"));
    // The two date items are in no exclusive action group; showDateOrder() is what keeps exactly
    // one of them marked.
    for (QAction *item : {Formatofechaespaol1, FormatofechaIngles1, Impresora1})
        item->setCheckable(true);
    connect(Formatofechaespaol1, &QAction::triggered, this, &TMenuP::Formatofechaespaol1Click);
    connect(FormatofechaIngles1, &QAction::triggered, this, &TMenuP::FormatofechaIngles1Click);
    connect(Impresora1, &QAction::triggered, this, &TMenuP::Impresora1Click);

    QMenu *ayuda = addSubmenu(nullptr, "Ayuda1", QStringLiteral("&Ayuda"));
    QMenu *programa = addSubmenu(ayuda, "ProgramaKolvar1", QStringLiteral("Programa Kolvar"));
    const struct
    {
        QMenu *menu;
        const char *name;
        const char *caption;
        const char *page;
    } helpItems[] = {
        {programa, "Introduccin1", "Introducción", "KOL-0.htm"},
        {programa, "Instalacinyconfiguracin1", "Instalación y configuración", "KOL-1-a.htm"},
        {programa, "Datoddelconsultanteylectura1", "Datos del consultante y lectura", "KOL-1-b.htm"},
        {programa, "Consultadedatos1", "Consulta de datos", "KOL-1-c.htm"},
        {programa, "Puntosdemedicin1", "Puntos de medición", "KOL-1-e.htm"},
        {programa, "Deteccindeproblemas1", "Detección de problemas", "KOL-1-f.htm"},
        {ayuda, "Ryodoraku2", "Ryodoraku", "KOL.htm"},
    };
    for (const auto &help : helpItems) {
        // Copied for the lambda, since helpItems and the loop variable are gone by the time the
        // item is clicked.
        const QString page = QString::fromLatin1(help.page);
        connect(shared::addNamedItem(help.menu, help.name, QString::fromUtf8(help.caption)), &QAction::triggered,
                this, [this, page] { helpClick(page); });
    }
    connect(shared::addNamedItem(ayuda, "Buscarinfopuntos1", QStringLiteral("P&untos acupuntura")), &QAction::triggered, this,
            &TMenuP::Buscarinfopuntos1Click);
    ayuda->addSeparator();
    connect(shared::addNamedItem(ayuda, "Acercade1", QStringLiteral("Acerca de...")), &QAction::triggered, this,
            &TMenuP::Acercade1Click);

    // A plain action on the menu bar, without a submenu, so one click leaves the program.
    QAction *salir = menuBar()->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("Salir1"));
    connect(salir, &QAction::triggered, this, &TMenuP::Salir1Click);
}

void TMenuP::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up runs from the event loop, once every window exists; a
    // refused agreement can then end that loop.
    if (!m_shownOnce) {
        // Qt sends a show event again whenever the window is hidden and reshown. Setting the flag
        // before queueing keeps the start-up to a single run.
        m_shownOnce = true;
        QMetaObject::invokeMethod(this, &TMenuP::FormShow, Qt::QueuedConnection);
    }
}

// Returns void so that a start-up step can report and leave in one statement, "return
// startUpError(...)".
void TMenuP::startUpError(const QString &text)
{
    // The remaining start-up steps are skipped; the window stays usable.
    platform::Messages::error(text, this);
}

// The order matters: the practice record needs the connected database, and the marks and colour
// need the loaded settings. Any step that fails ends the chain, so the later ones, splash and menu
// marks included, do not run.
void TMenuP::FormShow()
{
    if (!m_bases.connectDatabase(m_settings.dataFolder()))
        return startUpError(m_bases.errorString());
    if (const RecordResult opened = m_practice.open(); !opened)
        return startUpError(opened.error);
    // XVal is reset to 0 at each start; splashThenMenuMarks() reads it back after the splash. If
    // the write fails, start-up stops here.
    if (!m_centroMenu->store(QLatin1String(PracticeField::XVal), 0))
        return;
    hideDeviceItems();
    PointReference(m_bases).close();

    m_settings.load();
    // setChecked() emits toggled but not triggered, so showing the loaded values does not write
    // them back.
    Impresora1->setChecked(m_settings.showPrintDialog());
    ConversinaRyodoraku1->setChecked(m_settings.meridianScaling());

    // The agreement is asked for only if it has not been accepted yet. A refusal leaves before the
    // colour, the logo and the splash.
    if (!m_settings.agreementAccepted() && !m_host.askAgreement())
        return;

    const QString windowColor = m_settings.windowColor();
    // With no colour stored, the one already on screen is recorded, so the window does not need
    // repainting.
    if (windowColor.isEmpty()) {
        m_settings.setWindowColor(platform::colorValueToText(m_colorValue));
    } else {
        const std::optional<quint32> stored = platform::colorValueFromText(windowColor);
        // A text that cannot be read as a colour ends the start-up and is quoted in the message: a
        // refused "XYZ" appears as '$XYZ'.
        if (!stored)
            return startUpError(QStringLiteral("'$%1' no es un valor entero válido").arg(windowColor));
        setColorValue(*stored);
    }

    platform::PictureResult logo = platform::loadPictureIfExists(
        platform::joinPath(m_settings.programFolder(), QStringLiteral("LOGO.JPG")), platform::PictureLayout::Screen);
    // Only a reported error stops here. A result that is ok but holds a null image goes on, and
    // showLogo() then leaves the label empty.
    if (!logo.ok())
        return startUpError(logo.error);
    m_logo = QPixmap::fromImage(std::move(logo.image));
    showLogo();

    // Waits for a paint so that the window appears with its colour and logo before the splash
    // comes up.
    platform::afterNextPaint(this, [this] { splashThenMenuMarks(); });
}

void TMenuP::splashThenMenuMarks()
{
    m_host.showSplash();

    // The record is opened again once the splash is over. If that fails, the entry mode and the
    // marks stay as they are.
    if (const RecordResult opened = m_practice.open(); !opened)
        return startUpError(opened.error);
    if (m_practice.value(QLatin1String(PracticeField::XVal)) == 0)
        hideDeviceItems();
    // Start value of the entry mode; Lectura2Click() changes it to "5" before opening the clients
    // window.
    m_settings.setEntryMode(QStringLiteral("1"));
    // The groups ask for their values through this callback, one field name at a time, so the
    // marks come from the record just opened.
    m_centroMenu->checkAll([this](const QString &field) { return m_practice.value(field); });
    PiePie1->setChecked(m_practice.value(QLatin1String(PracticeField::FootToFoot)) == 1);
    showDateOrder();
}

void TMenuP::hideDeviceItems()
{
    for (QAction *item : std::as_const(m_deviceItems))
        item->setVisible(false);
}

void TMenuP::showDateOrder()
{
    // Only "I" counts as English. Any other value, an empty one included, marks the Spanish item.
    const bool english = m_settings.dateOrder() == QLatin1String("I");
    FormatofechaIngles1->setChecked(english);
    Formatofechaespaol1->setChecked(!english);
}

void TMenuP::CentroToggleClick(QAction *item, const QString &field)
{
    // The new value comes from the stored field, not from the mark, which Qt has already flipped.
    // 0 becomes 1, and any other number becomes 0.
    const int value = m_practice.value(field) == 0 ? 1 : 0;
    // If the write fails, the mark goes back to the stored state. With 0 stored, a click tries 1;
    // on failure the field still reads 0 and the item is unchecked again.
    item->setChecked(m_centroMenu->store(field, value) ? value == 1 : m_practice.value(field) == 1);
}

// Shows why a setting could not be stored; it was not applied either.
bool TMenuP::stored(bool done)
{
    if (!done)
        platform::Messages::error(m_settings.errorString(), this);
    // Handing the result back lets Color1Click() make its next step depend on it; the other
    // callers ignore it and reread the setting.
    return done;
}

void TMenuP::ConversinaRyodoraku1Click()
{
    // Toggles the setting itself rather than following the item's mark. The mark is then reread,
    // which undoes Qt's own flip when the store was refused.
    stored(m_settings.storeMeridianScaling(!m_settings.meridianScaling()));
    ConversinaRyodoraku1->setChecked(m_settings.meridianScaling());
}

void TMenuP::Impresora1Click()
{
    stored(m_settings.storeShowPrintDialog(!m_settings.showPrintDialog()));
    Impresora1->setChecked(m_settings.showPrintDialog());
}

void TMenuP::FormatofechaIngles1Click()
{
    stored(m_settings.storeDateOrder(QStringLiteral("I")));
    // Needed even if the order did not change: clicking the item that is already marked makes Qt
    // unmark it, and this puts the mark back.
    showDateOrder();
}

void TMenuP::Formatofechaespaol1Click()
{
    stored(m_settings.storeDateOrder(QStringLiteral("E")));
    showDateOrder();
}

// The one place that changes the colour, so that m_colorValue and the painted background stay in
// step. Working on a copy of the palette leaves its other roles as they were.
void TMenuP::setColorValue(quint32 value)
{
    m_colorValue = value;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colorFromValue(value));
    setPalette(pal);
}

void TMenuP::Color1Click()
{
    const std::optional<quint32> chosen = platform::chooseWindowColor(m_settings.windowColor(), m_colorValue);
    // An empty result means no colour was chosen. The window is repainted only after the store
    // succeeds, so the screen does not show a colour that was not kept.
    if (chosen && stored(m_settings.storeWindowColor(platform::colorValueToText(*chosen))))
        setColorValue(*chosen);
}

void TMenuP::Lectura2Click()
{
    // Set before the window opens, so that the mode is already in place when the clients window
    // starts.
    m_settings.setEntryMode(QStringLiteral("5"));
    m_host.openClients();
}

void TMenuP::Consulta3Click()
{
    m_host.openConsultation();
}

void TMenuP::DatosCentro1Click()
{
    m_host.openPracticeData();
}

void TMenuP::Homeopatia1Click()
{
    m_host.openHomeopathy();
}

void TMenuP::PlantasMedicinales1Click()
{
    m_host.openPlants();
}

void TMenuP::Buscarinfopuntos1Click()
{
    m_host.openPointBrowser();
}

void TMenuP::ValorTotalIndice1Click()
{
    m_host.openFullScale();
}

void TMenuP::helpClick(const QString &page)
{
    // The help folder is read at each click and joined with the page name, so "KOL.htm" is looked
    // for directly inside that folder.
    m_host.showHelpPage(platform::resolvePath(platform::joinPath(m_settings.helpFolder(), page)));
}

void TMenuP::Acercade1Click()
{
    m_host.showAbout();
}

void TMenuP::Salir1Click()
{
    // Goes through closeEvent(), so this item and the window's own close button do the same
    // clean-up.
    close();
}

void TMenuP::showLogo()
{
    if (m_logo.isNull()) {
        Image1->clear();
        return;
    }
    // Keeps the proportions within the 200 x 85 label: a 400 x 340 picture is limited by its
    // height, scaled by 0.25 and shown as 100 x 85. m_logo keeps the full-size picture.
    Image1->setPixmap(m_logo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TMenuP::closeEvent(QCloseEvent *event)
{
    // Runs before the base class handles the event. Nothing here rejects the event or asks the
    // user first.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TMenuP::FormClose()
{
    // The record goes first because it works on the connection that the next line ends.
    m_practice.close();
    m_bases.disconnectDatabase();
}

} // namespace kolvar
