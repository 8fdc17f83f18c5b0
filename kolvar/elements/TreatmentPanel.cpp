/*
 * Lets the user pick one of nine treatment methods and shows its marks on a right and a left
 * diagram. load has to succeed first, as it brings in the blank picture and the point table; start
 * then hands over the reading and the colours. A click goes through RadioGroup2Click to
 * runSelected, which wipes both diagrams, calls runMethod and gives its steps to apply, where
 * texts go into labels and fills into m_right and m_left. m_selected, -1 for none, lets the colour
 * controls run the same method again after a change.
 */
#include "kolvar/elements/TreatmentPanel.h"

#include "kolvar/elements/ElementCharts.h"
#include "kolvar/elements/ElementsHost.h"
#include "kolvar/elements/TVerMer.h"

#include "platform/formats/Formats.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/rtf/RichTextFile.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kolvar::elements {

namespace {

// The position in this list is the method's id: the button groups, runMethod, the circles and
// PointMethodFound use the same 0 to 8, so a moved name would stand beside another method's marks.
const QStringList kMethodNames{QStringLiteral("Disf. derecha-izquierda"), QStringLiteral("Regulación simple."),
                               QStringLiteral("Plenitud o vacio"),        QStringLiteral("Gran plenitud o gran vacio"),
                               QStringLiteral("Ple. y vacio (mismo elem.)"), QStringLiteral("Luo de Grupo 1"),
                               QStringLiteral("Luo de Grupo 2"),          QStringLiteral("Niveles bajos"),
                               QStringLiteral("Niveles altos")};

constexpr int DiagramPasses = 2;
// How far a point label may move from its place to stay clear of the others.
constexpr int LabelRoom = 30;

// A point label's own place, just below its meridian's seed.
QPoint labelHome(MeridianSlot slot)
{
    // The offset is for the label's top left corner: a seed at (100, 100) gives (92, 106).
    return elementSeed(slot) + QPoint(-8, 6);
}

// An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity is lifted
// for that moment and then put back. With nothing checked, the group stays as it was.
void uncheck(QButtonGroup *group)
{
    group->setExclusive(false);
    if (QAbstractButton *checked = group->checkedButton())
        checked->setChecked(false);
    group->setExclusive(true);
}

QLabel *swatch(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(22, 16);
    return label;
}

void paint(QLabel *square, const QColor &colour)
{
    square->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

} // namespace

TreatmentPanel::TreatmentPanel(ElementsHost &host, TVerMer &pointView, QWidget *parent)
    : QWidget(parent), m_host(host), m_pointView(pointView)
{
    setObjectName(QStringLiteral("TreatmentPanel"));
    auto *layout = new QHBoxLayout(this);

    auto *controls = new QWidget(this);
    auto *grid = new QGridLayout(controls);
    auto *title = new QLabel(QStringLiteral("PUNTOS DE APLICACION"), controls);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3);
    m_methods = new QButtonGroup(this);
    m_methods->setObjectName(QStringLiteral("RadioGroup2"));
    m_help = new QButtonGroup(this);
    m_help->setObjectName(QStringLiteral("RadioGroup6"));
    // The index becomes the id in both groups and the place in m_circles, so idClicked hands the
    // slots a method number directly. The help buttons read 1 to 9 while their ids run from 0 to
    // 8.
    for (int method = 0; method < MethodCount; ++method) {
        auto *help = new QRadioButton(QString::number(method + 1), controls);
        help->setObjectName(QStringLiteral("RadioGroup6%1").arg(method));
        m_help->addButton(help, method);
        auto *circle = new QLabel(controls);
        circle->setObjectName(QStringLiteral("Shape%1").arg(28 + method));
        circle->setFixedSize(12, 12);
        circle->setStyleSheet(QStringLiteral("background-color: red; border-radius: 6px;"));
        circle->hide();
        m_circles << circle;
        auto *item = new QRadioButton(kMethodNames[method], controls);
        item->setObjectName(QStringLiteral("RadioGroup2%1").arg(method));
        m_methods->addButton(item, method);
        grid->addWidget(help, method + 1, 0);
        grid->addWidget(circle, method + 1, 1);
        grid->addWidget(item, method + 1, 2);
    }
    // A click on the selected item runs its method again.
    connect(m_methods, &QButtonGroup::idClicked, this, &TreatmentPanel::RadioGroup2Click);
    connect(m_help, &QButtonGroup::idClicked, this, &TreatmentPanel::RadioGroup6Click);
    Shape18 = swatch(controls, "Shape18");
    Shape19 = swatch(controls, "Shape19");
    Shape18->installEventFilter(this);
    Shape19->installEventFilter(this);
    auto *swatches = new QHBoxLayout;
    swatches->addWidget(Shape18);
    swatches->addWidget(new QLabel(QStringLiteral("Tonificar"), controls));
    swatches->addWidget(Shape19);
    swatches->addWidget(new QLabel(QStringLiteral("Sedar"), controls));
    CheckBox5 = new QCheckBox(QStringLiteral("Color"), controls);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    // clicked, unlike toggled, stays silent when start sets the box from code, so restoring the
    // setting neither runs a method nor writes the file.
    connect(CheckBox5, &QCheckBox::clicked, this, &TreatmentPanel::CheckBox5Click);
    swatches->addWidget(CheckBox5);
    grid->addLayout(swatches, MethodCount + 1, 0, 1, 3);
    grid->setRowStretch(MethodCount + 2, 1);
    layout->addWidget(controls);

    // The help stands beside the methods, as tall as their list; its place
    // stays kept while it is hidden, so the diagrams never move.
    Panel33 = new QFrame(this);
    Panel33->setObjectName(QStringLiteral("Panel33"));
    Panel33->setFrameShape(QFrame::StyledPanel);
    auto *helpColumn = new QVBoxLayout(Panel33);
    Memo1 = new QPlainTextEdit(Panel33);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    helpColumn->addWidget(Memo1);
    auto *hide = new QPushButton(QStringLiteral("Ocultar ayuda"), Panel33);
    hide->setObjectName(QStringLiteral("Button23"));
    connect(hide, &QPushButton::clicked, this, &TreatmentPanel::Button23Click);
    helpColumn->addWidget(hide);
    Panel33->setFixedWidth(260);
    QSizePolicy kept = Panel33->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    Panel33->setSizePolicy(kept);
    Panel33->hide();
    layout->addWidget(Panel33);

    layout->addWidget(createDiagram("Image3", QStringLiteral("DERECHA"), Side::Right));
    layout->addWidget(createDiagram("Image11", QStringLiteral("IZQUIERDA"), Side::Left));
    layout->addStretch();
}

// Also stores the picture label in Image3 or Image11. The point labels are its children, so apply
// and spreadLabels can find them by name within one side, and their positions count from its top
// left corner.
QWidget *TreatmentPanel::createDiagram(const char *name, const QString &title, Side side)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->addWidget(new QLabel(title, box));
    auto *image = new QLabel(box);
    image->setObjectName(QString::fromLatin1(name));
    image->setFixedSize(245, 245);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const auto label = [&](const QString &labelName, QPoint at, const QColor &background) {
        auto *point = new QLabel(QStringLiteral("99"), image);
        point->setObjectName(labelName);
        point->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                                 .arg(labelTextColour(background).name(), background.name()));
        QFont font = point->font();
        font.setPointSize(7);
        point->setFont(font);
        point->move(at);
        point->hide();
        point->installEventFilter(this);
        m_pointLabels.insert(point, side);
    };
    for (int i = 1; i <= SlotCount; ++i)
        label(pointLabel(side, MeridianSlot(i)), labelHome(MeridianSlot(i)), Qt::white);
    // The four stand in a column 13 pixels apart, at y 96, 109, 122 and 135, and are not moved
    // afterwards.
    for (int n = 1; n <= 4; ++n)
        label(centreLabel(side, n), QPoint(108, 96 + 13 * (n - 1)), Qt::red);
    (side == Side::Right ? Image3 : Image11) = image;
    column->addWidget(image);
    column->addStretch();
    return box;
}

// Both parts are read into locals and reach the members at the end, so a failure in either leaves
// the picture and table of an earlier showing as they were.
bool TreatmentPanel::load()
{
    const QString name = QStringLiteral("5ele3.bmp");
    const platform::PictureResult picture =
        platform::loadPicture(platform::resolvePath(platform::joinPath(m_host.imageFolder(), name)));
    if (!picture.ok() || picture.image.isNull()) {
        platform::Messages::error(QStringLiteral("No se puede leer la imagen \"%1\": %2").arg(name, picture.error), this);
        return false;
    }
    platform::Table *tkir = m_host.treatmentPoints();
    TreatmentTable table;
    if (const RecordResult read = tkir ? readTreatmentTable(*tkir, table)
                                       : RecordResult::failed(QStringLiteral("Falta la tabla TKIR.DBF."));
        !read) {
        platform::Messages::error(read.error, this);
        return false;
    }
    // A bitmap with a palette could hold just its own colours; as RGB888 the copies can take
    // whichever colour the user picks.
    m_picture = picture.image.convertToFormat(QImage::Format_RGB888);
    m_table = table;
    return true;
}

// The reading, the colours and the box must be set before PuntosClick, which already runs the
// methods with them. It leaves the last method's marks on the diagrams, so labelsClick follows to
// show them blank.
void TreatmentPanel::start(const ReadingValues &values, quint32 tonify, quint32 sedate, bool colourBox)
{
    m_values = values;
    m_tonify = tonify;
    m_sedate = sedate;
    CheckBox5->setChecked(colourBox);
    showSwatches();
    Button23Click();
    for (QLabel *circle : m_circles)
        circle->hide();
    PointMethodFound.fill(false);
    PuntosClick();
    labelsClick();
}

void TreatmentPanel::showSwatches()
{
    paint(Shape18, platform::colorFromValue(m_tonify));
    paint(Shape19, platform::colorFromValue(m_sedate));
}

QColor TreatmentPanel::colourOf(MarkColour colour) const
{
    return platform::colorFromValue(colour == MarkColour::Tonify ? m_tonify : m_sedate);
}

// Goes back to blank diagrams. QImage shares its pixels until a copy is written to, so later fills
// in m_right or m_left leave m_picture unmarked.
void TreatmentPanel::labelsClick()
{
    m_right = m_picture;
    m_left = m_picture;
    Image3->setPixmap(QPixmap::fromImage(m_right));
    Image11->setPixmap(QPixmap::fromImage(m_left));
    for (QLabel *label : m_pointLabels.keys())
        label->hide();
}

// Carries out the steps in order; where two name the same label, the later text stays. A step's
// label must be a name createDiagram made on that side, as the pointer found is used directly.
// Fills change the images in memory and reach the screen with the pixmaps set at the end.
void TreatmentPanel::apply(const MethodResult &result)
{
    for (const MarkStep &step : result.steps) {
        QLabel *image = step.side == Side::Right ? Image3 : Image11;
        if (!step.label.isEmpty()) {
            auto *label = image->findChild<QLabel *>(step.label);
            label->setText(step.text);
            // The size has to fit the new text before spreadLabels measures the label.
            label->adjustSize();
            label->show();
        }
        if (step.fill)
            fillRegion(step.side == Side::Right ? m_right : m_left, *step.fill, colourOf(step.colour), DiagramPasses);
    }
    spreadLabels(Side::Right);
    spreadLabels(Side::Left);
    Image3->setPixmap(QPixmap::fromImage(m_right));
    Image11->setPixmap(QPixmap::fromImage(m_left));
}

// Starts from the home places, not the present ones, so repeated runs do not push labels further
// and further away. labels and wanted grow together, and places is read by the same index.
void TreatmentPanel::spreadLabels(Side side)
{
    QLabel *image = side == Side::Right ? Image3 : Image11;
    QList<QLabel *> labels;
    QList<QRect> wanted;
    QList<QRect> centre;
    QList<QPoint> seeds;
    for (int i = 1; i <= SlotCount; ++i) {
        const MeridianSlot slot = MeridianSlot(i);
        seeds << elementSeed(slot);
        auto *label = image->findChild<QLabel *>(pointLabel(side, slot));
        // isHidden asks about the label itself; isVisible would also be false while the panel's
        // window is not yet shown, and the label would be left out.
        if (!label->isHidden()) {
            labels << label;
            wanted << QRect(labelHome(slot), label->size());
        }
    }
    for (int n = 1; n <= 4; ++n) {
        if (auto *label = image->findChild<QLabel *>(centreLabel(side, n)); !label->isHidden())
            centre << label->geometry();
    }
    // The prefix is needed because the member of the same name hides the free function here.
    const QList<QPoint> places = elements::spreadLabels(wanted, centre, seeds, image->rect(), LabelRoom);
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->move(places[i]);
}

// The wipe comes before the test, so with m_selected at -1 the call still leaves both diagrams
// blank.
void TreatmentPanel::runSelected()
{
    labelsClick();
    if (m_selected < 0)
        return;
    const MethodResult result = runMethod(m_selected, m_values, m_table, CheckBox5->isChecked());
    PointMethodFound[size_t(m_selected)] = result.found;
    apply(result);
}

// PuntosClick calls this from code, so the button is checked here; setChecked does not send
// idClicked, and the method does not run twice.
void TreatmentPanel::RadioGroup2Click(int method)
{
    m_selected = method;
    m_methods->button(method)->setChecked(true);
    runSelected();
}

// Takes methods 0 to 8 through the same path as a click, then lights the circles from what
// runSelected stored in PointMethodFound. The marks of method 8 stay on the diagrams although no
// method is selected at the end.
void TreatmentPanel::PuntosClick()
{
    for (int method = 0; method < MethodCount; ++method)
        RadioGroup2Click(method);
    clearSelection();
    for (int method = 0; method < MethodCount; ++method)
        m_circles[method]->setVisible(PointMethodFound[size_t(method)]);
}

void TreatmentPanel::clearSelection()
{
    m_selected = -1;
    uncheck(m_methods);
}

// The diagrams are redrawn before the setting is written, so a failed write brings a message but
// the new state still holds.
void TreatmentPanel::CheckBox5Click()
{
    runSelected();
    platform::IniFile ini(settingsPath(m_host.programFolder()));
    if (!ini.writeBool(QString::fromLatin1(Settings::Section), QString::fromLatin1(Settings::PointColour),
                       CheckBox5->isChecked()))
        platform::Messages::error(ini.errorString(), this);
}

// A cancelled dialog leaves colour, file and diagrams alone. value refers to the member itself, so
// the chosen colour is used even when storing it fails.
void TreatmentPanel::pickColour(bool tonify)
{
    quint32 &value = tonify ? m_tonify : m_sedate;
    const std::optional<QColor> chosen = platform::chooseColor(QColor(), platform::colorFromValue(value));
    if (!chosen)
        return;
    value = platform::colorToValue(*chosen);
    platform::IniFile ini(settingsPath(m_host.programFolder()));
    if (!writeColour(ini, QString::fromLatin1(tonify ? Settings::Tonify : Settings::Sedate), value))
        platform::Messages::error(ini.errorString(), this);
    showSwatches();
    runSelected();
}

// The panel is opened and emptied before the file is read, so after a failure the previous help
// does not stand under another item. Item 0, the button marked 1, reads PA0.txt.
void TreatmentPanel::RadioGroup6Click(int item)
{
    Panel33->show();
    Memo1->clear();
    QTextDocument text;
    QString error;
    const QString path =
        platform::resolvePath(platform::joinPath(m_host.textFolder(), QStringLiteral("PA%1.txt").arg(item)));
    if (!platform::loadRichOrPlainText(path, &text, &error)) {
        platform::Messages::error(error, this);
        return;
    }
    Memo1->setPlainText(text.toPlainText());
}

// start calls this too, so a showing begins without help. Unchecking m_help keeps the buttons in
// step with the hidden panel.
void TreatmentPanel::Button23Click()
{
    Panel33->hide();
    Memo1->clear();
    uncheck(m_help);
}

// Stands in for the clicked signal that a QLabel lacks, for the swatches and the point labels. The
// base class's answer then lets the event go on to the label.
bool TreatmentPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Shape18 || watched == Shape19) {
            pickColour(watched == Shape18);
        } else if (auto *label = qobject_cast<QLabel *>(watched); label && m_pointLabels.contains(label)) {
            // Code and side are set before exec so that they are in place when the window opens; a
            // label on Image11 gives "I".
            m_pointView.PointCode = label->text();
            m_pointView.PointSide = m_pointLabels.value(label) == Side::Right ? QStringLiteral("D") : QStringLiteral("I");
            m_pointView.exec();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kolvar::elements
