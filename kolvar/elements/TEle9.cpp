/*
 * Runs the window of the five elements: it loads a reading with its pictures, passes them to the
 * pages and answers their colour, mode and print requests. Showing a reading gathers the data into
 * members before the dialog runs, and FormShow then hands them to the pages. The pages take this
 * object as their source of values, colours and region fill, so a colour has to be changed here
 * before a page repaints. Choices of mode and colour go to an ini file, which is read again when
 * the window is shown.
 */
#include "kolvar/elements/TEle9.h"

#include "kolvar/elements/ClockPage.h"
#include "kolvar/elements/DiathesisPage.h"
#include "kolvar/elements/ElementsHost.h"
#include "kolvar/elements/ElementsPage.h"
#include "kolvar/elements/ElementsReport.h"
#include "kolvar/elements/EmotionsPage.h"
#include "kolvar/elements/OrgansPage.h"
#include "kolvar/elements/PageParts.h"
#include "kolvar/elements/ProfilePage.h"
#include "kolvar/elements/ReportPage.h"
#include "kolvar/elements/TVerMer.h"
#include "kolvar/elements/TreatmentPanel.h"

#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/printing/PrintJob.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kolvar::elements {

namespace {

const QString kChooseReading = QStringLiteral("Elegir Nombre Consultante y Lectura");

QString switchText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TEle9::TEle9(ElementsHost &host, QWidget *parent)
    : platform::Form(parent), m_host(host), m_colours(defaultColours())
{
    setObjectName(QStringLiteral("Ele9"));
    setWindowTitle(QStringLiteral("Los 5 elementos"));
    auto *layout = new QVBoxLayout(this);
    DBText1 = caption(QString(), this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    layout->addWidget(DBText1);
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));

    // The page gets this object as its source while m_organs is still unset. Since fill reads its
    // mode and tolerance from m_organs, no page may ask for a fill before this assignment is done.
    m_organs = new OrgansPage(*this, TabbedNotebook1);
    connect(m_organs, &OrgansPage::bandColourClicked, this, &TEle9::pickBandColour);
    connect(m_organs, &OrgansPage::sideColourClicked, this, &TEle9::pickSideColour);
    connect(m_organs, &OrgansPage::restoreClicked, this, &TEle9::Shape15MouseUp);
    connect(m_organs, &OrgansPage::fullnessClicked, this, &TEle9::CheckBox4Click);
    // The order of the addTab calls fixes the tab indexes. Page values are passed straight to
    // setCurrentIndex, so a tab added in between has to move the later values of Page too.
    TabbedNotebook1->addTab(m_organs, QStringLiteral("Organos"));

    // Made before the elements page, which takes a reference to it.
    m_verMer = new TVerMer(m_host, this);
    m_elements = new ElementsPage(*this, m_host, *m_verMer);
    connect(m_elements, &ElementsPage::modeClicked, this, &TEle9::RadioGroup1Click);
    connect(m_elements, &ElementsPage::pointPanelClicked, this, &TEle9::CheckBox6Click);
    // The treatment panel makes this page taller than small screens.
    auto *elements = new QScrollArea(TabbedNotebook1);
    elements->setObjectName(QStringLiteral("ElementsScroll"));
    elements->setWidgetResizable(true);
    elements->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the page, which was made without a parent. The tab
    // therefore holds the scroll area and not the page itself.
    elements->setWidget(m_elements);
    TabbedNotebook1->addTab(elements, QStringLiteral("Elementos"));

    m_clock = new ClockPage(*this, TabbedNotebook1);
    connect(m_clock, &ClockPage::modeClicked, this, &TEle9::RadioGroup3Click);
    connect(m_clock, &ClockPage::bandColourClicked, this, &TEle9::pickBandColour);
    connect(m_clock, &ClockPage::restoreClicked, this, &TEle9::Shape15MouseUp);
    connect(m_clock->exitButton(), &QPushButton::clicked, this, &QDialog::accept);
    TabbedNotebook1->addTab(m_clock, QStringLiteral("Horario"));

    m_emotions = new EmotionsPage(*this, TabbedNotebook1);
    TabbedNotebook1->addTab(m_emotions, QStringLiteral("Emociones"));
    m_diatheses = new DiathesisPage(*this, m_host, TabbedNotebook1);
    TabbedNotebook1->addTab(m_diatheses, QStringLiteral("Diatesis"));
    m_profile = new ProfilePage(m_host, TabbedNotebook1);
    TabbedNotebook1->addTab(m_profile, QStringLiteral("Perfil"));
    m_report = new ReportPage(TabbedNotebook1);
    connect(m_report, &ReportPage::printRequested, this, &TEle9::Button24Click);
    TabbedNotebook1->addTab(m_report, QStringLiteral("Imprimir"));
    // Qt sends tabBarClicked for a mouse click on the tab bar but not for setCurrentIndex, so code
    // that changes the page has to call the handler itself when it needs its effect.
    connect(TabbedNotebook1, &QTabWidget::tabBarClicked, this, &TEle9::TabbedNotebook1Click);
    layout->addWidget(TabbedNotebook1);
    // The treatment methods with their help beside the diagrams take the
    // width of a laptop screen.
    resize(1320, 730);
    // At this point the colours are still the defaults; applySettings reads the file when the
    // window is shown.
    m_organs->showColours();

    // PopupMenu1, on the window and its pictures.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The context menu lists the actions added to the window. Being its child is not enough to
    // make an action appear, hence addAction.
    const auto popupItem = [this](const char *name, const QString &text, void (TEle9::*click)()) {
        auto *item = new QAction(text, this);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, click);
        addAction(item);
    };
    popupItem("Imprimirpantallaproporcional1", QStringLiteral("Imprimir pantalla proporcional"),
              &TEle9::Imprimirpantallaproporcional1Click);
    popupItem("Imprimirpantallacompleta1", QStringLiteral("Imprimir pantalla completa"),
              &TEle9::Imprimirpantallacompleta1Click);
}

TreatmentPanel *TEle9::treatmentPanel() const
{
    return m_elements->treatmentPanel();
}

QString TEle9::settingsPath() const
{
    return elements::settingsPath(m_host.programFolder());
}

// A failure is told here, and the callers below go on regardless, so a choice that cannot be
// stored still takes effect on the screen.
bool TEle9::writeSetting(const QString &section, const QString &key, const QString &value)
{
    platform::IniFile ini(settingsPath());
    if (ini.writeString(section, key, value))
        return true;
    platform::Messages::error(ini.errorString(), this);
    return false;
}

bool TEle9::readPictures(Pictures &pictures)
{
    const auto read = [this](const QString &name, QImage &image) {
        const QString path = platform::resolvePath(platform::joinPath(m_host.imageFolder(), name));
        platform::PictureResult picture = platform::loadPicture(path);
        if (!picture.ok() || picture.image.isNull()) {
            platform::Messages::error(QStringLiteral("No se puede leer la imagen \"%1\": %2").arg(name, picture.error),
                                      this);
            return false;
        }
        // The conversion gives the four pictures one pixel layout, whatever their files hold.
        image = picture.image.convertToFormat(QImage::Format_RGB888);
        return true;
    };
    // A sex other than "M", an empty one included, gets the second picture.
    const QString organs = m_host.clientSex() == QLatin1String("M") ? QStringLiteral("Organs1.bmp")
                                                                    : QStringLiteral("Organs2.bmp");
    // The && chain stops at the first picture that fails, so one message is shown and not four.
    return read(organs, pictures.organs) && read(QStringLiteral("5ele3a.bmp"), pictures.elements)
           && read(QStringLiteral("5ele1.bmp"), pictures.clock) && read(QStringLiteral("5ele2.bmp"), pictures.emotions);
}

void TEle9::showReading(int selectedReading)
{
    // Set before the checks, so it names the reading asked for even when the window does not open.
    SelectedReading = selectedReading;
    platform::Table *table = m_host.loadedReading(selectedReading);
    if (!table) {
        platform::Messages::message(kChooseReading, this);
        return;
    }
    // Values and pictures are read into locals and copied to the members once the loads have
    // succeeded. A failure on the way leaves the former reading in m_values and m_pictures
    // untouched.
    ReadingValues values;
    if (const RecordResult read = readValues(*table, values); !read) {
        platform::Messages::message(read.error, this);
        return;
    }
    platform::Table *clients = m_host.clients();
    // The key joins client code, reading number, reading field, date and time with "/", so a
    // difference in one part is enough to count as another reading. Without an active client table
    // the first part is empty.
    const QString owner =
        QStringList{clients && clients->isActive() ? clients->asString(QString::fromLatin1(Field::Code)) : QString(),
                    QString::number(selectedReading), table->asString(QString::fromLatin1(Field::Reading)),
                    values.date, values.time}
            .join(QLatin1Char('/'));
    Pictures pictures;
    // This return comes before the captures are cleared, so a showing that fails to load does not
    // cost the user the pictures already taken.
    if (!readPictures(pictures) || !treatmentPanel()->load())
        return;
    // Pictures captured for another client or reading never print under this one.
    if (owner != m_reportOwner)
        m_report->clearCaptures();
    m_reportOwner = owner;
    m_values = values;
    m_pictures = pictures;
    // Blocks until the window is closed, so the members have to be complete by now.
    exec();
}

void TEle9::FormShow()
{
    TabbedNotebook1->setCurrentIndex(Organos);
    m_organs->start(m_pictures.organs);
    // The modes, fullness and colours have to be in place before the click handlers below, which
    // are the ones that also answer a later change of them.
    const ElementSettings settings = applySettings();
    // Another client's texts never stay under this one.
    m_diatheses->clear();
    m_profile->clear();
    platform::Table *clients = m_host.clients();
    DBText1->setText(clients && clients->isActive() ? clients->asString(QString::fromLatin1(Field::Name)) : QString());

    m_elements->start(m_pictures.elements);
    m_clock->start(m_pictures.clock, m_values.date);
    m_emotions->setPicture(m_pictures.emotions);

    // The handlers are called as if their buttons had been pressed, after the pages have received
    // their pictures, so the window opens with its content already worked out.
    m_organs->Button11Click();
    m_elements->Button12Click();
    m_elements->Button13Click();
    m_clock->Button15Click();
    m_clock->Button16Click();
    m_emotions->chooseEmotions();
    m_organs->Button4Click();
    // The tonify and sedate colours are handed over once per showing; the colour pickers below
    // change neither of them.
    treatmentPanel()->start(m_values, m_colours.tonify, m_colours.sedate, settings.pointColour);
}

ElementSettings TEle9::applySettings()
{
    const platform::IniFile ini(settingsPath());
    readColours(ini, m_colours);
    const ElementSettings settings = readSettings(ini);
    m_elements->setMode(settings.elementMode);
    m_clock->setMode(settings.clockMode);
    m_elements->setPointPanel(settings.pointPanel);
    m_organs->setFullness(settings.fullness);
    // The squares were last painted with the colours held before the file was read.
    m_organs->showColours();
    return settings;
}

void TEle9::fill(QImage &picture, QPoint seed, const QColor &colour, int passes) const
{
    // Mode and tolerance are read at each call, so a change on the organs page acts from the next
    // fill on, whichever page asks for it.
    fillRegion(picture, seed, colour, passes, m_organs->fillMode(), m_organs->tolerance());
}

// QDialog's accept and reject both end here, so the exit button and the Escape key get the same
// cleanup.
void TEle9::done(int result)
{
    // Closing forgets the chosen method; its marks stay until the next showing.
    treatmentPanel()->clearSelection();
    platform::Form::done(result);
}

void TEle9::TabbedNotebook1Click(int page)
{
    // The other pages need no step on entry. Qt also sends -1 for a click beside the tabs, which
    // matches neither test and does nothing.
    if (page == Elementos) {
        m_elements->Button12Click();
        m_elements->Button13Click();
    } else if (page == Horario) {
        m_clock->showHour(m_values.time, m_host.clockOffset());
    }
}

void TEle9::CheckBox4Click()
{
    writeSetting(QString::fromLatin1(Settings::FullnessSection), QString::fromLatin1(Settings::Fullness),
                 switchText(m_organs->fullness()));
    m_organs->Button4Click();
}

void TEle9::RadioGroup1Click()
{
    // The mode is stored as the number of its enumerator, so renumbering the enum would change
    // what an existing file means.
    writeSetting(QString::fromLatin1(Settings::Section), QString::fromLatin1(Settings::ElementMode),
                 QString::number(int(m_elements->mode())));
    m_elements->Button13Click();
}

void TEle9::RadioGroup3Click()
{
    writeSetting(QString::fromLatin1(Settings::Section), QString::fromLatin1(Settings::ClockMode),
                 QString::number(int(m_clock->mode())));
    m_clock->Button15Click();
}

void TEle9::CheckBox6Click()
{
    // The page acts first, so the value stored is the state the panel has after the click.
    m_elements->CheckBox6Click();
    writeSetting(QString::fromLatin1(Settings::Section), QString::fromLatin1(Settings::PointPanel),
                 switchText(m_elements->pointPanel()));
}

QImage TEle9::capturePage(Page page)
{
    TabbedNotebook1->setCurrentIndex(page);
    // Changing the index from code does not send tabBarClicked, so the entry step is run by hand;
    // without it the clock page would be captured without the showHour call a click gives it.
    TabbedNotebook1Click(page);
    // The grab takes the whole window with its tab bar and name line, not just the page.
    return grab().toImage();
}

void TEle9::takeCaptures()
{
    // The chart comes from the host and not from a tab of this window, which is why it stands
    // outside the table below.
    if (m_report->isChecked(ReportPage::Grafica))
        m_report->setCapture(Capture::Grafica, m_host.consultationChart());
    // Boxes, tabs and captures are numbered by separate enums, so each row ties the three
    // together. Pages whose box is not ticked are skipped and keep an earlier capture.
    const struct
    {
        ReportPage::Box box;
        Page page;
        Capture capture;
    } pages[] = {{ReportPage::Organos, Organos, Capture::Organos},
                 {ReportPage::Elementos, Elementos, Capture::Elementos},
                 {ReportPage::Horario, Horario, Capture::Horarios},
                 {ReportPage::Emociones, Emociones, Capture::Emociones}};
    for (const auto &p : pages) {
        if (m_report->isChecked(p.box))
            m_report->setCapture(p.capture, capturePage(p.page));
    }
}

void TEle9::Button24Click()
{
    takeCaptures();
    // Texts are gathered first, so a missing birth date or blood group is
    // told before the job starts and that section is left out; each on its
    // page, as its button loads it.
    ReportContent content;
    content.practice = ElementsReport::readFields(m_host.practice(), ElementsReport::practiceFields());
    content.client = ElementsReport::readFields(m_host.clients(), ElementsReport::clientFields());
    content.photo = m_host.consultationPhoto();
    // Has to follow takeCaptures to include the new pictures. It copies the whole store, so a
    // capture from an earlier round goes along even if its box is no longer ticked.
    content.captures = m_report->captures();
    if (m_report->isChecked(ReportPage::PerfilAs)) {
        TabbedNotebook1->setCurrentIndex(Perfil);
        content.zodiac = m_profile->zodiacLines();
    }
    if (m_report->isChecked(ReportPage::PerfilSan)) {
        TabbedNotebook1->setCurrentIndex(Perfil);
        content.bloodGroup = m_profile->bloodGroupLines();
    }
    if (m_report->isChecked(ReportPage::Diatesis)) {
        TabbedNotebook1->setCurrentIndex(Diatesis);
        content.diatheses = m_diatheses->shownTexts();
    }
    // Gathering the captures and texts has moved through the tabs; this brings the user back to
    // the print page before the job begins.
    TabbedNotebook1->setCurrentIndex(Imprimir);

    const QString title = ElementsReport::jobTitle(content.client.value(QString::fromLatin1(Field::Name)));
    platform::PrintJob job(title);
    if (!job.begin(m_host.showPrintDialog(), this))
        return platform::showPrintResult(job.result(), this);
    // Kept only once the job has begun, so a job that does not start leaves the former title for
    // the next full-page print.
    m_printTitle = title;
    ElementsReport(content, ElementsReport::lineFits(job)).print(job);
    platform::showPrintResult(job.finish(), this);
}

void TEle9::Imprimirpantallaproporcional1Click()
{
    printScreen(true);
}

void TEle9::Imprimirpantallacompleta1Click()
{
    printScreen(false);
}

void TEle9::printScreen(bool proportional)
{
    // A full-page print takes the title of the last job that began. A proportional one gets its
    // own from the name and the current tab, and falls back to the same title when there is none.
    QString title = m_printTitle;
    if (proportional) {
        if (const auto pageTitle = ElementsReport::screenTitle(DBText1->text(), TabbedNotebook1->currentIndex()))
            title = *pageTitle;
    }
    platform::PrintJob job(title);
    // The && spares the host the question for a full-page print, which passes false whatever the
    // host would answer.
    if (!job.begin(proportional && m_host.showPrintDialog(), this))
        return platform::showPrintResult(job.result(), this);
    m_printTitle = title;

    // White behind the window and no "Salir" on paper.
    const QPalette face = palette();
    // The flag is saved as well as the palette, so the lines after the grab put back the former
    // state instead of assuming the fill was off.
    const bool filled = autoFillBackground();
    QPalette white = face;
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // From the palette change to the restoring lines there must be no early return, or the window
    // would stay white and without its exit button.
    m_clock->exitButton()->hide();
    const QImage picture = grab().toImage();
    m_clock->exitButton()->show();
    setAutoFillBackground(filled);
    setPalette(face);

    const QRect page(QPoint(), job.pageSize());
    // A full-page print passes the page rectangle itself, and drawImage stretches to fill it: a
    // window of 1320 by 730 on a page of 2400 by 3300 grows about 1.8 times across but 4.5 times
    // down.
    job.painter().drawImage(proportional ? platform::fitToArea(picture.size(), page) : page, picture);
    platform::showPrintResult(job.finish(), this);
}

void TEle9::pickBandColour(Band band)
{
    // The present colour is passed along with the request, and an empty result leaves both the
    // file and the screen as they were.
    const std::optional<QColor> chosen = platform::chooseColor(QColor(), bandColour(band));
    if (!chosen)
        return;
    const quint32 value = platform::colorToValue(*chosen);
    platform::IniFile ini(settingsPath());
    if (!writeColour(ini, Settings::bandKey(band), value))
        platform::Messages::error(ini.errorString(), this);
    // Assigned even when the write has failed, and before the two calls below, which need the new
    // colour.
    m_colours.band(band) = value;
    m_organs->showColours();
    m_organs->Button11Click();
}

void TEle9::pickSideColour(Side side)
{
    const std::optional<QColor> chosen = platform::chooseColor(QColor(), sideColour(side));
    if (!chosen)
        return;
    const quint32 value = platform::colorToValue(*chosen);
    platform::IniFile ini(settingsPath());
    if (!writeColour(ini, QString::fromLatin1(side == Side::Right ? Settings::Right : Settings::Left), value))
        platform::Messages::error(ini.errorString(), this);
    (side == Side::Right ? m_colours.right : m_colours.left) = value;
    // A side colour ends with the squares; unlike a band colour it does not run Button11Click.
    m_organs->showColours();
}

void TEle9::Shape15MouseUp()
{
    if (!platform::Messages::askYesNo(QStringLiteral("Restaurar colores originales ?? "), std::nullopt, this))
        return;
    const ElementColours defaults = defaultColours();
    // The three parts are copied one by one because assigning the whole set would also reset the
    // tonify and sedate colours.
    m_colours.bands = defaults.bands;
    m_colours.right = defaults.right;
    m_colours.left = defaults.left;
    // The screen goes back to the defaults before the file is written, so a write error is told
    // but does not undo the restoring.
    m_organs->showColours();
    platform::IniFile ini(settingsPath());
    if (!writeRestoredColours(ini))
        platform::Messages::error(ini.errorString(), this);
    m_organs->Button11Click();
}

} // namespace kolvar::elements
