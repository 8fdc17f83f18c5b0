/*
 * Builds the atlas window once and puts it into one of two modes at each showing. FormShow() loads
 * the markers if there are none yet, restores the stored layout, then asks the host's overlay
 * switch whether browse() or showOverlay() runs. The selection notebook is given the ear map and
 * the two work side by side on the page, while the radio groups steer the map directly. done()
 * calls FormClose(), which stores the layout and undoes what the overlay changed, so the next
 * showing starts from the browsing arrangement.
 */
#include "nivo/TAuri2.h"

#include "nivo/AtlasHost.h"
#include "nivo/AtlasLayout.h"
#include "nivo/EarMarkerMap.h"
#include "nivo/PointSelection.h"
#include "nivo/PointSets.h"
#include "nivo/RadioGroup.h"

#include "platform/launcher/Clipboard.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nivo {

using platform::Messages;

namespace {

const QString kPrintTitle = QStringLiteral("Consulta");

constexpr int kWindowHeight = 604;
constexpr int kWindowWidth = 804; // after the first showing, both modes
constexpr int kColumnLeft = 368;
constexpr int kPicturesWidth = 77;
// The short widths keep the middle column clear of the left ear in the overlay, which starts at
// 420: the picture group ends at 368 + 47 = 415 and the exit button at 366 + 53 = 419. With the
// full widths both would reach past it.
constexpr int kShortPicturesWidth = 47;
constexpr int kExitWidth = 84;
constexpr int kShortExitWidth = 53;
// Where the left ear stands when both ears are in view.
constexpr int kOverlayLeftEar = 420;

// The narrow column keeps the old forms' small type, so its captions fit.
void makeCompact(RadioGroup *group)
{
    // The group must already have its layout when it comes here, since the layout is used without
    // a check.
    QFont small = group->font();
    small.setPointSize(8);
    group->setFont(small);
    group->layout()->setContentsMargins(4, 2, 2, 2);
    group->layout()->setSpacing(2);
}

} // namespace

// The host is kept by reference and used at showing and closing, so it must outlive the window. No
// mode is chosen here; that waits for FormShow().
TAuri2::TAuri2(AtlasHost &host, QWidget *parent)
    : Form(parent)
    , m_host(host)
    , m_data(host.bases())
{
    setObjectName(QStringLiteral("Auri2"));
    setWindowTitle(QStringLiteral("NIVO-TEST"));
    setModal(true);
    keepCentredOnScreen();
    resize(812, kWindowHeight);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    // The page gets no layout: its children stand at fixed pixel positions, so moving one means
    // checking its neighbours by hand.
    auto *page = new QWidget;
    TabbedNotebook1->addTab(page, QStringLiteral("Puntos del microsistema auricular"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(TabbedNotebook1);

    // Painting order: the selection notebook lowest, then the ear map (the
    // left ear covers the notebook in the overlay), then the middle column
    // and the count, which stay in view above both.
    m_map = new EarMarkerMap(page);
    TabbedNotebook2 = new PointSelection(host.bases(), *m_map, PointSelectionConfig::atlas(), page);
    TabbedNotebook2->setObjectName(QStringLiteral("TabbedNotebook2"));
    TabbedNotebook2->setGeometry(458, 0, 336, 540);
    // Qt puts a new child above its earlier siblings. The notebook needs the map at construction
    // and so comes second; without this call it would cover the map.
    TabbedNotebook2->lower();
    m_map->move(0, 0);
    m_map->setLeftPictureTransparent(true);

    RadioGroup3 = new RadioGroup(QStringLiteral("Lado"), {QStringLiteral("Izquierdo"), QStringLiteral("Derecho")},
                                 page);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RadioGroup3->setGeometry(kColumnLeft, 0, kExitWidth, 64);
    makeCompact(RadioGroup3);
    connect(RadioGroup3, &RadioGroup::clicked, this, &TAuri2::RadioGroup3Click);

    Panel5 = new QFrame(page);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setGeometry(kColumnLeft, 70, kExitWidth, 190);
    // Positions here count from Panel5, not from the page, so 0 is the column's left edge at 368.
    RadioGroup1 = new RadioGroup(QStringLiteral("Imagen"), pictureSetCaptions(), Panel5);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(0, 0, kPicturesWidth, 186);
    makeCompact(RadioGroup1);
    connect(RadioGroup1, &RadioGroup::clicked, this, &TAuri2::RadioGroup1Click);

    Button7 = new QPushButton(QStringLiteral("Salir"), page);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button7->setGeometry(kColumnLeft - 2, 505, kExitWidth, 27);
    connect(Button7, &QPushButton::clicked, this, &TAuri2::Button7Click);

    Panel4 = new QLabel(page);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameShape(QFrame::Panel);
    Panel4->setFrameShadow(QFrame::Sunken);
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setAutoFillBackground(true);
    Panel4->setGeometry(724, 2, 57, 17);
    // Whenever the notebook reports a count it replaces the text that browse() or showOverlay()
    // put here.
    connect(TabbedNotebook2, &PointSelection::countChanged, Panel4, &QLabel::setText);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // The object name is set apart from the caption, so a caption can change without breaking a
    // lookup by name.
    const auto addItem = [this](const char *name, const QString &caption, void (TAuri2::*handler)()) {
        QAction *item = PopupMenu2->addAction(caption);
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, handler);
    };
    addItem("ImprimirPantallacompleta1", QStringLiteral("Imprimir Pantalla en Vertical"),
            &TAuri2::ImprimirPantallacompleta1Click);
    addItem("ImrpimirpantallacompletaHorizontal1", QStringLiteral("Imrpimir pantalla en Horizontal"),
            &TAuri2::ImrpimirpantallacompletaHorizontal1Click);
    addItem("abri1", QStringLiteral("Abrir Word y pegar pantalla"), &TAuri2::abri1Click);
}

void TAuri2::FormShow()
{
    // An empty marker table is the sign that nothing is loaded. Later showings skip the load, and
    // one that left the table empty is tried again next time. A failure is told, but the window
    // still opens.
    if (m_map->markerTable().count() == 0) {
        QString error;
        if (!m_map->load(m_host.folders().programFolder, QStringLiteral("Auri2"), &error))
            Messages::error(error, this);
    }
    const AtlasLayout layout = m_host.settings().earMapLayout();
    RadioGroup3->setItemIndex(layout.side);
    TabbedNotebook2->setPageQuietly(layout.page);
    // The arguments stand for the right and the left ear, in that order. Both are switched on
    // again because an earlier overlay may have left only one marked.
    TabbedNotebook2->setMarkedEars(true, true);
    if (m_host.atlasOverlay() == 1)
        showOverlay();
    else
        browse();
    // Set after the mode is chosen, because showOverlay() replaces the group's items and the index
    // has to land on the final ones.
    RadioGroup1->setItemIndex(layout.pictures);
}

void TAuri2::browse()
{
    TabbedNotebook2->clearSystemHeading(PointSelection::FunctionalList::Hide);
    // Counted before the catalogue is put back in code order: a narrowing
    // left from an earlier showing is what the count tells.
    Panel4->setText(QString::number(TabbedNotebook2->catalogueCount()));
    m_data.browseFromStart();
    TabbedNotebook2->setDiseaseIndex(0);
    // Markers shown when the window last closed stay in view.
}

// Turns the window into the two-ear view: controls hidden or narrowed, old markers cleared, then
// one marker for each mark of the reading. FormClose() has to reverse each change of size, caption
// or visibility made here.
void TAuri2::showOverlay()
{
    RadioGroup3->hide();
    RadioGroup1->setItems(pictureSetShortCaptions());
    RadioGroup1->resize(kShortPicturesWidth, RadioGroup1->height());
    // Browsing leaves its markers on the map; without this they would mix with the points of the
    // reading.
    m_map->hideAll();
    shared::RecordResult sideList;
    // A failure of the side list is only kept in sideList at this point; the ears are drawn and
    // laid out first, and the message comes at the end.
    const AtlasOverlay overlay = m_data.overlay(m_reading, &sideList);
    for (const AtlasMark &mark : overlay.marks)
        m_map->showPoint(mark.code, mark.side == EarSide::Right, mark.side == EarSide::Left);
    // Points chosen afterwards draw on the ear of the last row walked.
    if (overlay.left > 0)
        TabbedNotebook2->setMarkedEars(false, true);
    else if (overlay.right > 0)
        TabbedNotebook2->setMarkedEars(true, false);
    Button7->resize(kShortExitWidth, Button7->height());
    m_map->showSideBySide(kOverlayLeftEar);
    resize(kWindowWidth, height());
    Panel4->setText(QString::number(overlay.count()));
    if (!sideList)
        Messages::error(sideList.error, this);
}

void TAuri2::FormClose()
{
    // Read before the items are replaced below, so the indexes are the ones the user left. The
    // values are positional: side, pictures, page, which is not the order in which FormShow()
    // applies them.
    const AtlasLayout layout{RadioGroup3->itemIndex(), RadioGroup1->itemIndex(), TabbedNotebook2->currentIndex()};
    // A failed store is reported and the closing goes on; only the layout is not kept.
    if (const shared::RecordResult written = m_host.settings().storeEarMapLayout(layout); !written)
        Messages::error(written.error, this);
    // Runs after either mode. After browsing these calls set the normal captions and widths again,
    // so no test of the mode is needed.
    RadioGroup3->show();
    RadioGroup1->setItems(pictureSetCaptions());
    RadioGroup1->resize(kPicturesWidth, RadioGroup1->height());
    Button7->resize(kExitWidth, Button7->height());
    resize(kWindowWidth, height());
    m_map->showOneSide();
    // The switch serves one showing: the next one browses unless it has been set to 1 again.
    m_host.setAtlasOverlay(0);
}

// QDialog's accept() and reject() both end in done(), so the layout is stored however the dialog
// is finished. FormClose() goes first, while the window can still be the parent of an error
// message.
void TAuri2::done(int result)
{
    FormClose();
    Form::done(result);
}

void TAuri2::Button7Click()
{
    close();
}

void TAuri2::RadioGroup3Click(int item)
{
    m_map->showSide(item);
}

void TAuri2::RadioGroup1Click(int item)
{
    // The result is the error text itself; an empty one means there is nothing to report.
    const QString errors = m_map->setPictureSet(item);
    if (!errors.isEmpty())
        Messages::error(errors, this);
}

void TAuri2::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu opens in screen coordinates, hence globalPos(). The chosen item's handler runs
    // before exec() returns.
    PopupMenu2->exec(event->globalPos());
}

void TAuri2::printScreen(QPageLayout::Orientation orientation)
{
    platform::showPrintResult(platform::printWidget(this, kPrintTitle, orientation, false), this);
}

void TAuri2::ImprimirPantallacompleta1Click()
{
    printScreen(QPageLayout::Portrait);
}

void TAuri2::ImrpimirpantallacompletaHorizontal1Click()
{
    printScreen(QPageLayout::Landscape);
}

void TAuri2::abri1Click()
{
    // Copied before the word processor starts, so the picture is ready to paste when it appears.
    // If the start fails, the copy stays on the clipboard and only the error is shown.
    platform::copyWidgetToClipboard(this);
    const QString error = platform::Launcher::startWordProcessor(QString());
    if (!error.isEmpty())
        Messages::error(error, this);
}

} // namespace nivo
