/*
 * Colours the body picture by the bands of the reading, lists the alterations and draws the radar
 * chart. start must come first: it takes the picture and derives the hint regions and the empty
 * radar from it or beside it. Button11Click then fills m_organs, shows it and goes on to
 * Button4Click, which redraws the radar. Clicks on the legend and side squares leave as signals,
 * so colours are changed elsewhere and shown here by showColours. Events of the watched labels all
 * pass through eventFilter.
 */
#include "kolvar/elements/OrgansPage.h"

#include "kolvar/elements/PageParts.h"
#include "kolvar/elements/PageSource.h"

#include "platform/formats/Formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace kolvar::elements {

namespace {

// The legend squares, by Band.
const QStringList kSquares{"Shape6", "Shape2", "Shape1", "Shape3", "Shape5", "Shape4", "Shape7"};

QString decimal(quint32 value)
{
    return QString::number(value);
}

} // namespace

OrgansPage::OrgansPage(const PageSource &source, QWidget *parent)
    : QWidget(parent), m_source(source)
{
    auto *layout = new QHBoxLayout(this);

    Image8 = pictureLabel(this, "Image8", QSize(136, 313));
    Image8->installEventFilter(this);
    layout->addWidget(Image8, 0, Qt::AlignTop);

    auto *middle = new QWidget(this);
    // The layout must be on the widget before createLegend runs, since that adds its box to the
    // parent's present layout.
    auto *column = new QVBoxLayout(middle);
    m_legend = createLegend(middle, kSquares, this);
    QPushButton *restore = createRestoreButton(middle, "Shape15");
    connect(restore, &QPushButton::clicked, this, &OrgansPage::restoreClicked);
    column->addWidget(restore);
    Label6 = new QLabel(QStringLiteral("0"), middle);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label7 = new QLabel(QStringLiteral("0"), middle);
    Label7->setObjectName(QStringLiteral("Label7"));
    column->addWidget(Label6);
    column->addWidget(Label7);
    column->addWidget(caption(QStringLiteral("Alteraciones"), middle));
    REdit1 = new QTextEdit(middle);
    REdit1->setObjectName(QStringLiteral("REdit1"));
    REdit1->setReadOnly(true);
    column->addWidget(REdit1, 1);
    // The fill's mode and tolerance, kept out of sight.
    ComboBox1 = new QComboBox(middle);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The item order matters: fillMode casts the chosen index straight to platform::FillMode.
    ComboBox1->addItems({QStringLiteral("Color (rgb)"), QStringLiteral("Color (hue)"), QStringLiteral("+Light"),
                         QStringLiteral("+Saturation"), QString(), QString()});
    ComboBox1->hide();
    TrackBar1 = new QSlider(Qt::Horizontal, middle);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setValue(30);
    TrackBar1->hide();
    layout->addWidget(middle, 1);

    auto *right = new QWidget(this);
    auto *radarColumn = new QVBoxLayout(right);
    Image10 = pictureLabel(right, "Image10", QSize(Radar::Size, Radar::Size));
    radarColumn->addWidget(Image10);
    auto *options = new QGridLayout;
    CheckBox4 = new QCheckBox(QStringLiteral("Plenitud"), right);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    // clicked, not toggled, so that setFullness can set the box from code without sending
    // fullnessClicked.
    connect(CheckBox4, &QCheckBox::clicked, this, &OrgansPage::fullnessClicked);
    options->addWidget(CheckBox4, 0, 0);
    Shape16 = createSquare(right, QStringLiteral("Shape16"), this);
    Shape17 = createSquare(right, QStringLiteral("Shape17"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Etiquetas"), right);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Etiquetas"), right);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    // toggled also fires when code changes the box, and labelsBoxClick relies on that when it
    // clears the other side's box.
    connect(CheckBox2, &QCheckBox::toggled, this, &OrgansPage::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &OrgansPage::CheckBox3Click);
    options->addWidget(Shape16, 1, 0);
    options->addWidget(new QLabel(QStringLiteral("Lado derecho"), right), 1, 1);
    options->addWidget(CheckBox2, 1, 2);
    options->addWidget(Shape17, 2, 0);
    options->addWidget(new QLabel(QStringLiteral("Lado izquierdo"), right), 2, 1);
    options->addWidget(CheckBox3, 2, 2);
    radarColumn->addLayout(options);
    radarColumn->addStretch();
    layout->addWidget(right);
}

void OrgansPage::start(const QImage &organs)
{
    ComboBox1->setCurrentIndex(0);
    m_organs = organs;
    // The regions come from the picture as read, before Button11Click colours it, and use the same
    // tolerance that fills are given. Nothing is shown yet; the pixmap is set by Button11Click.
    m_regions = RegionMap(organs, tolerance());
    m_radar.clear();
}

void OrgansPage::setFullness(bool fullness)
{
    CheckBox4->setChecked(fullness);
}

bool OrgansPage::fullness() const
{
    return CheckBox4->isChecked();
}

void OrgansPage::showColours()
{
    paintLegend(m_legend, m_source);
    paintSquare(Shape16, m_source.sideColour(Side::Right));
    paintSquare(Shape17, m_source.sideColour(Side::Left));
    setFontColour(CheckBox2, m_source.sideColour(Side::Right));
    setFontColour(CheckBox3, m_source.sideColour(Side::Left));
}

platform::FillMode OrgansPage::fillMode() const
{
    // A combo box without a choice reports -1, which is taken as mode 0.
    return platform::FillMode(std::max(0, ComboBox1->currentIndex()));
}

double OrgansPage::tolerance() const
{
    // The slider runs from 0 to 100, so its starting value 30 becomes 0.3.
    return TrackBar1->value() / 100.0;
}

void OrgansPage::Button11Click()
{
    const ReadingValues &values = m_source.values();
    REdit1->clear();
    for (const QString &line : alterationLines(values))
        REdit1->append(line);
    // An organ may be drawn in several separate areas, so a slot can have more than one seed, and
    // each seed is filled with the colour of the slot's band. The array counts from 0 and
    // MeridianSlot from 1, hence i + 1. The fills change m_organs itself, so later colourings
    // start from the coloured picture until start is called again.
    for (Side side : {Side::Left, Side::Right}) {
        for (int i = 0; i < SlotCount; ++i) {
            const QColor colour = m_source.bandColour(bandOf(values.side(side)[size_t(i)]));
            for (const QPoint &seed : organSeeds(side, MeridianSlot(i + 1)))
                m_source.fill(m_organs, seed, colour, OrganPasses);
        }
    }
    Image8->setPixmap(QPixmap::fromImage(m_organs));
    Button4Click();
}

void OrgansPage::Button4Click()
{
    m_radar.draw(m_source.values(), m_source.colours(), CheckBox4->isChecked());
    Image10->setPixmap(QPixmap::fromImage(m_radar.image()));
}

void OrgansPage::CheckBox2Click()
{
    labelsBoxClick(Side::Right);
}

void OrgansPage::CheckBox3Click()
{
    labelsBoxClick(Side::Left);
}

// Ticking a box draws that side's labels over the present chart. Unticking has no way to take them
// off singly, so the chart is drawn anew.
void OrgansPage::labelsBoxClick(Side side)
{
    QCheckBox *box = side == Side::Right ? CheckBox2 : CheckBox3;
    QCheckBox *other = side == Side::Right ? CheckBox3 : CheckBox2;
    if (box->isChecked()) {
        m_radar.drawValueLabels(side, m_source.values(), m_source.colours());
        Image10->setPixmap(QPixmap::fromImage(m_radar.image()));
        return;
    }
    // A redrawing erases both sides' labels, so the other box goes too.
    Button4Click();
    // Clearing the other box runs its slot, which comes back here with the sides swapped and
    // redraws once more. By then both boxes are unticked, so it ends there.
    if (other->isChecked())
        other->setChecked(false);
}

void OrgansPage::showOrganHint(QPoint at, QPoint global)
{
    // The hint stays empty when the point lies in no organ region, and an old hint is then taken
    // down. The point can be used as a picture position because Image8 shows its pixmap unscaled
    // from the top-left corner.
    QString hint;
    if (const auto region = m_regions.regionAt(at))
        hint = bandHint(bandOf(m_source.values().side(region->side)[size_t(slotIndex(region->slot))]));
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, hint, Image8);
}

bool OrgansPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QLabel *>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    // The legend squares stand in Band order, so the index doubles as the band; it is -1 for the
    // other watched labels.
    const int band = m_legend.indexOf(widget);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (band >= 0)
            Label7->setText(decimal(m_source.colours().bands[size_t(band)]));
        break;
    case QEvent::ToolTip:
        if (widget == Image8) {
            const auto *help = static_cast<QHelpEvent *>(event);
            showOrganHint(help->pos(), help->globalPos());
            // The event ends here, so Qt's own tooltip handling does not follow.
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (widget == Image8) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            // The label may be larger than the picture, and a null picture contains no point; in
            // both cases Label6 keeps its number.
            if (m_organs.rect().contains(at))
                Label6->setText(decimal(platform::colorToValue(m_organs.pixelColor(at))));
            // Qt shows no hint while a button is held, so the press shows it;
            // passed on to the page, the press would hide it again.
            showOrganHint(at, mouse->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (widget == Image8)
            QToolTip::hideText();
        else if (band >= 0)
            emit bandColourClicked(allBands[size_t(band)]);
        else if (widget == Shape16 || widget == Shape17)
            emit sideColourClicked(widget == Shape16 ? Side::Right : Side::Left);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kolvar::elements
