/*
 * Shows the element diagram twice, right and left, with labels laid over each picture, beside the
 * mode buttons and the hideable treatment panel. The constructor makes the labels once; later
 * methods find them again by object name under their picture. A showing runs start, then
 * Button12Click for the colours, then Button13Click for the texts, because the label layout reads
 * the coloured images. Clicks on the modes and the check box are only passed on as signals, and
 * the receiver decides what to call.
 */
#include "kolvar/elements/ElementsPage.h"

#include "kolvar/elements/PageParts.h"
#include "kolvar/elements/PageSource.h"
#include "kolvar/elements/TreatmentPanel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kolvar::elements {

namespace {

// The legend squares, by Band.
const QStringList kSquares{"Shape13", "Shape8", "Shape11", "Shape9", "Shape12", "Shape10", "Shape14"};

// Prefix plus suffix names a label when it is made and finds it again in Button13Click and
// arrangeElementLabels. The findChild results are used without a null test, so names must change
// in all these places together.
const QString kRightPrefix = QStringLiteral("dL_");
const QString kLeftPrefix = QStringLiteral("iL_");

// An element caption's home, above its element.
QPoint captionHome(const ElementGroup &group)
{
    // The mean of the seeds of the group's labels, moved 20 left and 34 up: seeds at (100, 100)
    // and (120, 140) give (90, 86). A group needs at least one label, or this divides by zero.
    QPoint centre;
    for (const auto &label : group.labels)
        centre += elementSeed(label.first);
    return centre / int(group.labels.size()) + QPoint(-20, -34);
}

} // namespace

ElementsPage::ElementsPage(const PageSource &source, ElementsHost &host, TVerMer &pointView, QWidget *parent)
    : QWidget(parent), m_source(source)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // Builds one side's column of title, picture and labels and returns the picture. The value
    // labels get their text and visibility later, in Button13Click.
    const auto diagram = [&](const char *name, const QString &title, const QString &prefix) {
        auto *box = new QVBoxLayout;
        box->addWidget(caption(title, this));
        QLabel *image = pictureLabel(this, name, QSize(245, 245));
        for (const ElementGroup &group : elementGroups()) {
            for (const auto &label : group.labels)
                overLabel(image, prefix + label.second, valueHome(elementSeed(label.first)));
            QLabel *element = overLabel(image, prefix + group.suffix, captionHome(group));
            element->setText(group.name);
            element->show();
        }
        box->addWidget(image);
        top->addLayout(box);
        return image;
    };
    Image1 = diagram("Image1", QStringLiteral("DERECHA"), kRightPrefix);
    Image2 = diagram("Image2", QStringLiteral("IZQUIERDA"), kLeftPrefix);

    auto *controls = new QWidget(this);
    QVBoxLayout *column =
        createModeColumn(controls, QStringLiteral("RadioGroup1"), m_radioGroup1, kSquares, this, m_legend);
    // idClicked comes only from a user's click, so setMode can check a button without emitting
    // modeClicked.
    connect(m_radioGroup1, &QButtonGroup::idClicked, this, &ElementsPage::modeClicked);
    CheckBox6 = new QCheckBox(QStringLiteral("Puntos aplicación"), controls);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    connect(CheckBox6, &QCheckBox::clicked, this, &ElementsPage::pointPanelClicked);
    column->addWidget(CheckBox6);
    column->addStretch();
    top->addWidget(controls);
    layout->addLayout(top);

    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    Panel6->setLayout(new QVBoxLayout);
    m_points = new TreatmentPanel(host, pointView, Panel6);
    Panel6->layout()->addWidget(m_points);
    Panel6->hide();
    layout->addWidget(Panel6, 1);
    layout->addStretch();
}

void ElementsPage::start(const QImage &diagram)
{
    // The ink map is taken from the diagram before any colour is filled in, and one map serves
    // both sides.
    m_diagram = diagram;
    m_ink = InkMap(diagram);
}

LabelMode ElementsPage::mode() const
{
    // The button ids have to equal the LabelMode values, as setMode looks its button up by the
    // same number. With no button checked the id is -1, which is no mode.
    return LabelMode(m_radioGroup1->checkedId());
}

void ElementsPage::setMode(LabelMode mode)
{
    m_radioGroup1->button(int(mode))->setChecked(true);
}

bool ElementsPage::pointPanel() const
{
    return CheckBox6->isChecked();
}

void ElementsPage::setPointPanel(bool shown)
{
    // setChecked emits no clicked signal, so the panel's visibility is set here as well. Unlike
    // CheckBox6Click, this leaves the selection in the panel alone.
    CheckBox6->setChecked(shown);
    Panel6->setVisible(shown);
}

void ElementsPage::CheckBox6Click()
{
    m_points->clearSelection();
    Panel6->setVisible(CheckBox6->isChecked());
}

void ElementsPage::Button12Click()
{
    // Both sides start again from the diagram as read, so colours of an earlier reading don't
    // stay. QImage shares pixels until one copy is written, which keeps m_diagram unchanged.
    m_right = m_diagram;
    m_left = m_diagram;
    paintLegend(m_legend, m_source);
    fillSides(m_source, m_right, m_left, elementSeed);
    Image1->setPixmap(QPixmap::fromImage(m_right));
    Image2->setPixmap(QPixmap::fromImage(m_left));
    // New colours can call for other label places, so the labels are arranged again even though
    // their texts are the same.
    arrangeElementLabels();
}

void ElementsPage::Button13Click()
{
    const LabelMode labels = mode();
    // "Color" keeps the kind of caption the last mode chose, with the sums of
    // the reading shown.
    if (labels != LabelMode::Colour)
        m_captionMode = labels;
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image1 : Image2;
        const QString &prefix = side == Side::Right ? kRightPrefix : kLeftPrefix;
        const SideValues &values = m_source.values().side(side);
        for (const ElementGroup &group : elementGroups()) {
            // The element captions follow m_captionMode, while the value labels below follow the
            // mode now checked. Choosing Code and then Colour therefore leaves the captions in the
            // Code form.
            image->findChild<QLabel *>(prefix + group.suffix)->setText(elementCaption(group, values, m_captionMode));
            for (const auto &[slot, suffix] : group.labels) {
                auto *label = image->findChild<QLabel *>(prefix + suffix);
                const QString text = valueLabel(values[size_t(slotIndex(slot))], labels);
                label->setText(text);
                label->adjustSize();
                // An empty text hides the label instead of leaving an empty box on the picture.
                label->setVisible(!text.isEmpty());
            }
        }
        for (const ElementGroup &group : elementGroups())
            image->findChild<QLabel *>(prefix + group.suffix)->adjustSize();
    }
    // Comes last, once every label on both sides has its final text and size.
    arrangeElementLabels();
}

void ElementsPage::arrangeElementLabels()
{
    const QList<QPoint> seeds = slotSeeds(elementSeed);
    for (Side side : {Side::Right, Side::Left}) {
        QLabel *image = side == Side::Right ? Image1 : Image2;
        const QString &prefix = side == Side::Right ? kRightPrefix : kLeftPrefix;
        // The values keep nearest their seeds; the wider captions find room after them.
        // The element circles are too small to hold them: they stand beside.
        QList<PictureLabel> labels;
        for (const ElementGroup &group : elementGroups()) {
            for (const auto &[slot, suffix] : group.labels)
                labels.append({image->findChild<QLabel *>(prefix + suffix), valueHome(elementSeed(slot)), {}});
        }
        // These have to stay behind the value labels in the list, since the order decides who gets
        // a place first.
        for (const ElementGroup &group : elementGroups())
            labels.append({image->findChild<QLabel *>(prefix + group.suffix), captionHome(group), {}});
        // m_right and m_left are null images until Button12Click has run.
        arrangeLabels(image, side == Side::Right ? m_right : m_left, m_ink, labels, seeds);
    }
}

} // namespace kolvar::elements
