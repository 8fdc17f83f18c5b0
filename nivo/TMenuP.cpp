/*
 * Runs the main window: builds its menu, carries out the start-up and closes tables and database
 * at the end. Construction touches no table. The first showing queues FormShow, which connects the
 * database, loads the settings and applies colour, serial mode and logo; after the next paint
 * splashThenTables shows the splash and opens the reference tables. Each step builds on earlier
 * ones and a failure ends the sequence, so m_started is set only once all of it has passed. Many
 * menu entries just ask the host for a window, while colour and serial mode are stored through the
 * settings.
 */
#include "nivo/TMenuP.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/startup/AfterPaint.h"
#include "shared/CentroMenu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace nivo {

namespace {

constexpr quint32 kStartColor = 8311171; // 7ED183
// The label scales its contents to this size, so other proportions are stretched: a logo of 400 by
// 400 is drawn as 200 by 85.
const QSize kLogoSize(200, 85);

} // namespace

TMenuP::TMenuP(MenuHost &host, NivoSettings &settings, QWidget *parent)
    : QMainWindow(parent)
    , m_host(host)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("MenuP"));
    setWindowTitle(QStringLiteral("NIVO-TEST"));
    resize(1024, 700);
    // Lets the window paint its background from the palette, which is where setColorValue puts the
    // colour.
    setAutoFillBackground(true);

    auto *central = new QWidget(this);
    auto *layout = new QGridLayout(central);
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(kLogoSize);
    Image1->setScaledContents(true);
    // Row 0 and column 0 take the spare space, which keeps the logo in the lower right corner as
    // the window grows.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    layout->addWidget(Image1, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    setCentralWidget(central);

    createMenu();
    FormCreate();
}

// This colour holds until FormShow applies the stored one. If the settings have none, it is also
// the colour that FormShow puts into them.
void TMenuP::FormCreate()
{
    setColorValue(kStartColor);
}

ProgramTables TMenuP::tables() const
{
    // The data module is made after this window: reached when used.
    return ProgramTables(m_host.bases());
}

// Read back from the label, so the image is null until FormShow has loaded a logo, and stays null
// when there is none.
QImage TMenuP::logo() const
{
    return Image1->pixmap().toImage();
}

void TMenuP::createMenu()
{
    menuBar()->setObjectName(QStringLiteral("Menu2"));
    // Gets a function instead of the table itself, because the bases cannot be reached yet while
    // the menu is being built.
    m_centroMenu = new shared::CentroMenu(this, [this] { return m_host.bases().practice(); });
    const auto addSubmenu = [this](QMenu *parent, const char *name, const QString &caption) {
        return shared::addNamedMenu(menuBar(), parent, name, caption);
    };
    const auto addItem = shared::addNamedItem;
    // Makes the handler for one window. The window value is copied into the inner function, since
    // that runs long after createMenu has returned.
    const auto show = [this](MenuWindow window) { return [this, window] { m_host.showWindow(window); }; };

    QMenu *auricular = addSubmenu(nullptr, "Lectura1", QStringLiteral("&Auricular"));
    Lectura1 = auricular->menuAction();
    connect(addItem(auricular, "Buscarinfopuntos1", QStringLiteral("Consultar p&untos del microsistema auricular")),
            &QAction::triggered, this, show(MenuWindow::Atlas));
    connect(addItem(auricular, "Datos1", QStringLiteral("Insertar valores aurículo paciente")), &QAction::triggered,
            this, show(MenuWindow::Clients));
    connect(addItem(auricular, "Consulta1", QStringLiteral("&Consultar datos aurículo paciente")),
            &QAction::triggered, this, show(MenuWindow::Consultation));

    QMenu *utilidades = addSubmenu(nullptr, "Utilidades1", QStringLiteral("Utilidades"));
    connect(addItem(utilidades, "Insertarenfermedades1", QStringLiteral("Insertar enfermedades")),
            &QAction::triggered, this, show(MenuWindow::Diseases));

    QMenu *configurar = addSubmenu(nullptr, "Configurar1", QStringLiteral("C&onfigurar"));
    configurar->setToolTipsVisible(true); // the device groups carry hints
    connect(addItem(configurar, "DatosCentro1", QStringLiteral("&Datos del Centro")), &QAction::triggered, this,
            show(MenuWindow::Practice));
    ComunicaciRS1 = addItem(configurar, "ComunicaciRS1", QStringLiteral("Comunicació RS"));
    ComunicaciRS1->setCheckable(true);
    // Stays hidden until applySerialMode finds serial mode on in the settings.
    ComunicaciRS1->setVisible(false);
    connect(ComunicaciRS1, &QAction::triggered, this, &TMenuP::ComunicaciRS1Click);
    // An entry holds an object name, a caption and the number that belongs to it in the group's
    // field: "Comm&3" goes with 3. The marks are set later, by checkAll in splashThenTables.
    Rs2321 = m_centroMenu
                 ->addGroup(configurar, "Rs2321", QStringLiteral("&Rs232"), QString(), Field::Port,
                            {{"Comm11", "Comm&1", 1}, {"Comm21", "Comm&2", 2}, {"Comm31", "Comm&3", 3},
                             {"Comm41", "Comm&4", 4}, {"Comm51", "Comm&5", 5}, {"Comm61", "Comm&6", 6}})
                 ->menuAction();
    Rs2321->setVisible(false);
    QAction *separator = configurar->addSeparator();
    separator->setObjectName(QStringLiteral("N1"));
    m_centroMenu->addGroup(configurar, "Indicador1", QStringLiteral("&Indicador"), QString(), Field::Gauge,
                           {{"Horizontal1", "&Horizontal", 1}, {"Vertical1", "&Vertical", 2},
                            {"Aguja1", "&Aguja", 3}, {"Pastel1", "&Pastel", 4}});
    // Go by the last number of an entry and not by its object name: "N61" carries 5 and "N91"
    // carries 7.
    QMenu *cero = m_centroMenu->addGroup(configurar, "Cero1", QStringLiteral("A&juste cero"),
                                         QStringLiteral("Para interferencias electromagnéticas"), Field::Zero,
                                         {{"N21", "&3", 3}, {"N61", "&5", 5}, {"N91", "&7", 7}, {"N92", "&9", 9}});
    QMenu *margen = m_centroMenu->addGroup(configurar, "Ajustelectura1", QStringLiteral("Aj&uste lectura"),
                                           QStringLiteral("Cuanto mayor, lectura más rápida."), Field::Margin,
                                           {{"N01", "&0", 0}, {"N11", "&1", 1}, {"N22", "&2", 2},
                                            {"N31", "&3", 3}, {"N42", "&4", 4}});
    QMenu *tiempo = m_centroMenu->addGroup(configurar, "AjusteTiempoLectura1",
                                           QStringLiteral("Aju&ste Tiempo Lectura"),
                                           QStringLiteral("Cuanto menor, lectura más rápida"), Field::ReadingTime,
                                           {{"N23", "&2 seg.", 2}, {"N32", "&3 seg.", 3}, {"N41", "&4 seg.", 4},
                                            {"N51", "&5 seg.", 5}});
    // Collected for hideDeviceItems. The Indicador group is not in the list, so it stays visible
    // when these are hidden.
    m_deviceItems = {separator, cero->menuAction(), margen->menuAction(), tiempo->menuAction()};
    connect(addItem(configurar, "Color1", QStringLiteral("Color ventana principal")), &QAction::triggered, this,
            &TMenuP::Color1Click);
    connect(addItem(configurar, "ValorTotalIndice1", QStringLiteral("Valor Total Indice")), &QAction::triggered,
            this, show(MenuWindow::FullScale));

    QMenu *ayuda = addSubmenu(nullptr, "Ayuda1", QStringLiteral("&Ayuda"));
    QMenu *programa = addSubmenu(ayuda, "ProgramaQuendra1", QStringLiteral("&Programa Nivo-Test"));
    QMenu *auriculo = addSubmenu(ayuda, "QZV1", QStringLiteral("&Auriculoterapia"));
    const struct
    {
        QMenu *menu;
        const char *name;
        const char *caption;
        const char *page;
    } helpItems[] = {
        {programa, "IntroduccinQZVTest1", "Introducción Nivo-test", "Ayuda\\NIVO-0.htm"},
        {programa, "Instalacionyconfiguracion1", "I&nstalacion y configuracion", "Ayuda\\NIVO-1-a.htm"},
        {programa, "Datosdelpacienteylectura1", "&Datos del consultante e introducción de valores",
         "Ayuda\\NIVO-1-b.htm"},
        {programa, "Puntosdemedicion1", "Consulta de datos", "Ayuda\\NIVO-1-c.htm"},
        {programa, "Consultadedatos1", "Introducción de enfermedades con sus puntos", "Ayuda\\NIVO-1-d.htm"},
        {programa, "Otrospuntos1", "Puntos del microsistema auricular", "Ayuda\\NIVO-2-e.htm"},
        {programa, "Detecciondeproblemas1", "D&eteccion de problemas", "Ayuda\\NIVO-1-f.htm"},
        {auriculo, "Introduccin1", "Introducción", "Ayuda\\AURICULO.htm"},
        {auriculo, "ratamientos1", "Tratamientos", "Ayuda\\AURICULO2.htm"},
        {auriculo, "Fases1", "Fases de Nogier", "Ayuda\\FASES.htm"},
    };
    for (const auto &help : helpItems) {
        // The captions hold accented letters and are read as UTF-8, while the page paths are plain
        // ASCII. The handler keeps its own copy of the path and looks up the program folder only
        // at the click.
        const QString page = QString::fromLatin1(help.page);
        connect(addItem(help.menu, help.name, QString::fromUtf8(help.caption)), &QAction::triggered, this,
                [this, page] {
                    m_host.showHelp(platform::resolvePath(platform::joinPath(folders().programFolder, page)));
                });
    }
    addItem(ayuda, "Aparato", QStringLiteral("Aparato&"))->setVisible(false);
    connect(addItem(ayuda, "Acercade1", QStringLiteral("Acerca de...")), &QAction::triggered, this,
            &TMenuP::Acercade1Click);

    QAction *salir = menuBar()->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("Salir1"));
    connect(salir, &QAction::triggered, this, &TMenuP::Salir1Click);
}

// Qt sends a show event again when the window comes back, for example after being minimised. The
// flag keeps the start-up to a single run.
void TMenuP::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up runs from the event loop, once every window exists; a
    // refused agreement can then end that loop.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QMetaObject::invokeMethod(this, &TMenuP::FormShow, Qt::QueuedConnection);
    }
}

void TMenuP::startUpError(const QString &text)
{
    // The remaining start-up steps are skipped; the window stays usable.
    platform::Messages::error(text, this);
}

// The order matters: the practice table needs the connection, storing DeviceShown needs the
// practice table, and the agreement is judged from the loaded settings. A refused agreement stops
// here, before colour, serial mode and logo are applied.
void TMenuP::FormShow()
{
    m_atlasOverlay = 0;
    TBases &bases = m_host.bases();
    if (!bases.connectDatabase(folders().dataFolder))
        return startUpError(bases.errorString());
    if (const RecordResult opened = tables().openPractice(); !opened)
        return startUpError(opened.error);
    // Each start sets this field to 0 and hides the device entries to match. If the value cannot
    // be stored, the start-up goes no further.
    if (!m_centroMenu->store(QLatin1String(Field::DeviceShown), 0))
        return;
    hideDeviceItems();

    m_settings.load();
    if (!m_settings.agreementAccepted() && !m_host.runAgreement())
        return;

    // With no stored colour, the one on screen goes into the settings. Otherwise the stored text
    // is converted; text that is not a number ends the start-up, so serial mode and logo are not
    // reached either.
    if (m_settings.windowColor().isEmpty()) {
        m_settings.setWindowColor(platform::colorValueToText(m_colorValue));
    } else {
        const std::optional<quint32> stored = platform::colorValueFromText(m_settings.windowColor());
        if (!stored)
            return startUpError(
                QStringLiteral("'$%1' no es un valor entero válido").arg(m_settings.windowColor()));
        setColorValue(*stored);
    }
    applySerialMode();

    platform::PictureResult logo = platform::loadPictureIfExists(
        platform::resolvePath(platform::joinPath(folders().programFolder, QStringLiteral("LOGO.bmp"))),
        platform::PictureLayout::Screen);
    if (!logo.ok())
        return startUpError(logo.error);
    // A null image without an error means there is no logo to show: the label stays empty and the
    // start-up goes on.
    if (!logo.image.isNull())
        Image1->setPixmap(QPixmap::fromImage(std::move(logo.image)));

    // Waiting for a paint lets the window appear with its colour and logo before the splash comes
    // up.
    platform::afterNextPaint(this, [this] { splashThenTables(); });
}

// Carries out the steps left after the first paint. The practice table must be open before the
// tables are asked about the device and the menu marks. The reference tables come last, so if they
// fail the menu is already marked.
void TMenuP::splashThenTables()
{
    m_host.showSplash();

    if (const RecordResult opened = tables().openPractice(); !opened)
        return startUpError(opened.error);
    if (!tables().deviceShown())
        hideDeviceItems();
    Lectura1->setVisible(true);
    // The function keeps its own ProgramTables, made once, and answers with the mark of whichever
    // field checkAll asks about.
    m_centroMenu->checkAll([tables = tables()](const QString &field) { return tables.menuMark(field); });

    if (const RecordResult opened = tables().openReferenceTables(); !opened)
        return startUpError(opened.error);
    m_started = true;
}

void TMenuP::hideDeviceItems()
{
    for (QAction *item : std::as_const(m_deviceItems))
        item->setVisible(false);
}

// With serial mode on, no device is read: the switch itself stays in the
// menu so that it can be turned off again.
void TMenuP::applySerialMode()
{
    const bool serial = m_settings.serialMode();
    // setChecked does not emit triggered, so putting the mark right here does not call
    // ComunicaciRS1Click again.
    ComunicaciRS1->setChecked(serial);
    ComunicaciRS1->setVisible(serial);
    Rs2321->setVisible(serial);
}

// The number is kept beside the palette because the colour chooser and the settings work with it.
// Starting from the current palette leaves its other colour roles as they were.
void TMenuP::setColorValue(quint32 value)
{
    m_colorValue = value;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colorFromValue(value));
    setPalette(pal);
}

// A setting that could not be stored is not applied either, so the window
// never shows what the next start would not find.
void TMenuP::Color1Click()
{
    // The chooser is given both the stored text and the colour on screen. If it returns no colour,
    // neither the setting nor the window changes.
    const std::optional<quint32> chosen = platform::chooseWindowColor(m_settings.windowColor(), m_colorValue);
    if (!chosen)
        return;
    if (!m_settings.storeWindowColor(platform::colorValueToText(*chosen)))
        return platform::Messages::error(m_settings.errorString(), this);
    setColorValue(*chosen);
}

// Stores the opposite of the saved mode instead of reading the menu mark. Qt has already flipped
// the mark when this runs, so applySerialMode is called after a failed store too and sets it back
// to the mode the settings hold.
void TMenuP::ComunicaciRS1Click()
{
    if (!m_settings.storeSerialMode(!m_settings.serialMode()))
        platform::Messages::error(m_settings.errorString(), this);
    applySerialMode();
}

void TMenuP::Acercade1Click()
{
    m_host.showAbout();
}

// Goes through closeEvent, so this entry and the window's own close button end in the same
// clean-up.
void TMenuP::Salir1Click()
{
    close();
}

void TMenuP::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

// The tables are closed while the connection still exists, and only then is the database
// disconnected. As closeEvent calls this however far the start-up got, it also runs when a step
// failed and tables were left unopened.
void TMenuP::FormClose()
{
    tables().closeAll();
    m_host.bases().disconnectDatabase();
}

} // namespace nivo
