/*
 * Shows the values of an evaluation on two clock pictures, one for the right side and one for the
 * left. The constructor builds the pictures with their value labels, and start must then supply
 * the blank clock picture before anything is filled. Button15Click writes the label texts in the
 * chosen mode and Button16Click fills the sectors; both finish by arranging the labels anew.
 * Values are read through the PageSource, and a click on a legend square is passed on as a signal.
 */
#include "kolvar/elements/ClockPage.h"

#include "kolvar/elements/PageParts.h"
#include "kolvar/elements/PageSource.h"

#include "platform/messages/Messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolvar::elements {

namespace {

// The legend squares, by Band.
const QStringList kSquares{"Shape25", "Shape20", "Shape23", "Shape21", "Shape24", "Shape22", "Shape26"};

// The clock texts before the page works them out.
const QString kClockTime = QStringLiteral("Hora");
const QString kClockFullness = QStringLiteral("Plenitud");
const QString kClockEmptiness = QStringLiteral("Vacio");

const QString kRightPrefix = QStringLiteral("Ld");
const QString kLeftPrefix = QStringLiteral("Li");

// Gives the object name under which the constructor creates a label and findChild later looks it
// up. The number is padded to two digits: "Ld" and 3 give "Ld03".
QString clockLabelName(const QString &prefix, int label)
{
    return prefix + QStringLiteral("%1").arg(label, 2, 10, QLatin1Char('0'));
}

} // namespace

ClockPage::ClockPage(const PageSource &source, QWidget *parent)
    : QWidget(parent), m_source(source)
{
    auto *layout = new QHBoxLayout(this);
    const auto clock = [&](const char *name, const QString &title, const QString &prefix) {
        auto *box = new QVBoxLayout;
        box->addWidget(caption(title, this));
        QLabel *image = pictureLabel(this, name, QSize(313, 313));
        // Labels are numbered from 1, and clockLabelSlot tells which slot each one shows.
        // Button15Click and arrangeClockLabels use the same mapping, so that a text and its place
        // belong to the same slot.
        for (int label = 1; label <= SlotCount; ++label)
            overLabel(image, clockLabelName(prefix, label), valueHome(clockSeed(clockLabelSlot(label))));
        box->addWidget(image);
        box->addStretch();
        layout->addLayout(box);
        return image;
    };
    Image4 = clock("Image4", QStringLiteral("Derecha"), kRightPrefix);
    Image6 = clock("Image6", QStringLiteral("Izquierda"), kLeftPrefix);

    auto *controls = new QWidget(this);
    QVBoxLayout *column =
        createModeColumn(controls, QStringLiteral("RadioGroup3"), m_radioGroup3, kSquares, this, m_legend);
    connect(m_radioGroup3, &QButtonGroup::idClicked, this, &ClockPage::modeClicked);
    QPushButton *restore = createRestoreButton(controls, "Shape27");
    connect(restore, &QPushButton::clicked, this, &ClockPage::restoreClicked);
    column->addWidget(restore);
    column->addWidget(caption(QStringLiteral("FECHA DE EVALUACION:"), controls));
    const auto text = [&](const char *name, const QString &initial) {
        auto *label = new QLabel(initial, controls);
        label->setObjectName(QString::fromLatin1(name));
        column->addWidget(label);
        return label;
    };
    LFecha = text("LFecha", QString());
    LTime = text("LTime", kClockTime);
    Ple1 = text("Ple1", kClockFullness);
    Vac1 = text("Vac1", kClockEmptiness);
    column->addStretch();
    auto *bottom = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Salir"), controls);
    Button1->setObjectName(QStringLiteral("Button1"));
    m_clockCycle = new QCheckBox(QStringLiteral("Ciclo Horario"), controls);
    m_clockCycle->setObjectName(QStringLiteral("CheckBox1"));
    bottom->addWidget(Button1);
    bottom->addWidget(m_clockCycle);
    column->addLayout(bottom);
    layout->addWidget(controls);
}

// Resets the page for a new evaluation. The new pictures are only stored here; Image4 and Image6
// show them after Button16Click.
void ClockPage::start(const QImage &clock, const QString &date)
{
    // Taken from the clock before any sector is filled; arrangeClockLabels uses this one map for
    // both sides.
    m_ink = InkMap(clock);
    // QImage copies share their pixels until one is written to, so filling one side changes
    // neither the other side nor the caller's picture.
    m_right = clock;
    m_left = clock;
    m_clockCycle->show();
    LFecha->setText(date);
    // The clock texts are worked out when the page is opened.
    LTime->setText(kClockTime);
    Ple1->setText(kClockFullness);
    Vac1->setText(kClockEmptiness);
}

LabelMode ClockPage::mode() const
{
    return LabelMode(m_radioGroup3->checkedId());
}

// Relies on the button ids being the LabelMode values, as mode() does. setChecked does not emit
// idClicked, so a change made here raises no modeClicked.
void ClockPage::setMode(LabelMode mode)
{
    m_radioGroup3->button(int(mode))->setChecked(true);
}

// The time is shown as given, even when it turns out to be invalid. In that case, or when there
// are no texts for the hour, Ple1 and Vac1 keep what they showed before.
void ClockPage::showHour(const QString &time, int tiempoL)
{
    LTime->setText(time);
    const std::optional<int> hour = clockHour(time, tiempoL);
    if (!hour) {
        platform::Messages::error(QStringLiteral("\"%1\" no es una hora válida").arg(time.trimmed()), window());
        return;
    }
    if (const auto texts = clockTexts(*hour)) {
        Ple1->setText(texts->first);
        Vac1->setText(texts->second);
    }
}

void ClockPage::Button15Click()
{
    const LabelMode labels = mode();
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image4 : Image6;
        const QString &prefix = side == Side::Right ? kRightPrefix : kLeftPrefix;
        for (int number = 1; number <= SlotCount; ++number) {
            auto *label = image->findChild<QLabel *>(clockLabelName(prefix, number));
            // The label number is turned into a slot and then into an index into the values of
            // that side.
            const QString text =
                valueLabel(m_source.values().side(side)[size_t(slotIndex(clockLabelSlot(number)))], labels);
            label->setText(text);
            label->adjustSize();
            // A slot without text hides its label instead of leaving an empty one on the picture.
            label->setVisible(!text.isEmpty());
        }
    }
    // The new texts have changed the label sizes, so the places are worked out again.
    arrangeClockLabels();
}

// The sectors are filled before the pixmaps are made, because QPixmap::fromImage copies the pixels
// as they are at that moment.
void ClockPage::Button16Click()
{
    paintLegend(m_legend, m_source);
    fillSides(m_source, m_right, m_left, clockSeed);
    Image4->setPixmap(QPixmap::fromImage(m_right));
    Image6->setPixmap(QPixmap::fromImage(m_left));
    arrangeClockLabels();
}

// Gives each label a preferred place and the seed point of its slot, along with the seeds of all
// slots. Each side is arranged against its own filled picture.
void ClockPage::arrangeClockLabels()
{
    const QList<QPoint> seeds = slotSeeds(clockSeed);
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image4 : Image6;
        const QString &prefix = side == Side::Right ? kRightPrefix : kLeftPrefix;
        // Each value stays in its own sector.
        QList<PictureLabel> labels;
        for (int number = 1; number <= SlotCount; ++number) {
            const QPoint seed = clockSeed(clockLabelSlot(number));
            labels.append({image->findChild<QLabel *>(clockLabelName(prefix, number)), valueHome(seed), seed});
        }
        arrangeLabels(image, side == Side::Right ? m_right : m_left, m_ink, labels, seeds);
    }
}

bool ClockPage::eventFilter(QObject *watched, QEvent *event)
{
    // For a watched object that is not a label the cast gives null, which is not a legend square,
    // so the index is -1. Otherwise the position in the legend is also the position in allBands.
    const int band = m_legend.indexOf(qobject_cast<QLabel *>(watched));
    if (band >= 0 && event->type() == QEvent::MouseButtonRelease)
        emit bandColourClicked(allBands[size_t(band)]);
    return QWidget::eventFilter(watched, event);
}

} // namespace kolvar::elements
