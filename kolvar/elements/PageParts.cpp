/*
 * Small builders and painters shared by the pages of the window. One group creates labels,
 * squares, legends and mode buttons, setting the object names and event filters the pages rely on.
 * Another works on a reading: it fills diagrams by band and moves value labels apart on the
 * finished picture. The pieces keep no state of their own; widgets belong to the parent passed in,
 * and pages keep the returned pointers.
 */
#include "kolvar/elements/PageParts.h"

#include "kolvar/elements/ElementsHost.h"
#include "kolvar/elements/PageSource.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/rtf/RichTextFile.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kolvar::elements {

namespace {

// How far a label over a picture may move from its home to stay clear.
constexpr int LabelRoom = 40;

// The button group makes the three choices exclusive and is owned by the box, so `buttons` is
// valid as long as the box lives. No button is checked here.
QGroupBox *createModeGroup(QWidget *parent, const QString &name, QButtonGroup *&buttons)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(name);
    auto *row = new QHBoxLayout(group);
    buttons = new QButtonGroup(group);
    const QStringList items{QStringLiteral("Color"), QStringLiteral("Valor"), QStringLiteral("Etiqueta")};
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], group);
        button->setObjectName(name + QString::number(i));
        // The id equals the position, so the group's checked id reads 0 for Color, 1 for Valor and
        // 2 for Etiqueta, and -1 while none is checked.
        buttons->addButton(button, i);
        row->addWidget(button);
    }
    return group;
}

} // namespace

void paintSquare(QLabel *square, const QColor &colour)
{
    square->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

void setFontColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // Both roles are set because labels draw their text with WindowText and push buttons with
    // ButtonText, so one function serves either kind of widget.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *pictureLabel(QWidget *parent, const char *name, QSize size)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(size);
    // With the pixmap at the top-left and unscaled, a mouse position on the label is also a pixel
    // position in the picture.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *overLabel(QLabel *picture, const QString &name, QPoint at)
{
    // As a child of the picture, the label is placed in the picture's coordinates and moves along
    // with it.
    auto *label = new QLabel(picture);
    label->setObjectName(name);
    label->move(at);
    QFont font = label->font();
    font.setPointSize(7);
    font.setBold(true);
    label->setFont(font);
    label->hide();
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *createSquare(QWidget *parent, const QString &name, QObject *filter)
{
    auto *square = new QLabel(parent);
    square->setObjectName(name);
    square->setFixedSize(18, 18);
    // Without tracking, moves arrive only while a button is held, and the filter would miss plain
    // hovering.
    square->setMouseTracking(true);
    square->installEventFilter(filter);
    return square;
}

QPushButton *createRestoreButton(QWidget *parent, const char *name)
{
    auto *restore = new QPushButton(QStringLiteral("R"), parent);
    restore->setObjectName(QString::fromLatin1(name));
    restore->setFixedSize(22, 22);
    restore->setStyleSheet(QStringLiteral("border-radius: 11px; border: 1px solid black;"));
    restore->setToolTip(QStringLiteral("Restaurar colores originales"));
    return restore;
}

QList<QLabel *> createLegend(QWidget *parent, const QStringList &names, QObject *filter)
{
    QList<QLabel *> squares;
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // `names` needs an entry for each band, in the order of allBands. paintLegend looks squares up
    // by the band's number, so that order must match the enum's.
    for (int b = 0; b < BandCount; ++b) {
        QLabel *square = createSquare(box, names[b], filter);
        squares << square;
        grid->addWidget(square, b, 0);
        grid->addWidget(new QLabel(bandLegend(allBands[size_t(b)]), box), b, 1);
    }
    // The parent must already have a layout; it is used without a test.
    parent->layout()->addWidget(box);
    return squares;
}

void paintLegend(const QList<QLabel *> &squares, const PageSource &source)
{
    for (Band band : allBands)
        paintSquare(squares[int(band)], source.bandColour(band));
}

QVBoxLayout *createModeColumn(QWidget *controls, const QString &name, QButtonGroup *&modes,
                              const QStringList &squares, QObject *filter, QList<QLabel *> &legend)
{
    // The column is made first because createLegend adds its box to the layout of `controls`.
    auto *column = new QVBoxLayout(controls);
    column->addWidget(createModeGroup(controls, name, modes));
    legend = createLegend(controls, squares, filter);
    return column;
}

QList<QPoint> slotSeeds(QPoint (*seed)(MeridianSlot))
{
    QList<QPoint> seeds;
    // Slots count from 1, so slot i ends up at list index i - 1.
    for (int i = 1; i <= SlotCount; ++i)
        seeds << seed(MeridianSlot(i));
    return seeds;
}

// Both diagrams take the same seed for a slot and differ just in the value that picks the band.
// The images are changed in place; showing them is left to the caller.
void fillSides(const PageSource &source, QImage &right, QImage &left, QPoint (*seed)(MeridianSlot))
{
    const ReadingValues &values = source.values();
    for (int i = 0; i < SlotCount; ++i) {
        const QPoint at = seed(MeridianSlot(i + 1));
        source.fill(right, at, source.bandColour(bandOf(values.right[size_t(i)])), DiagramPasses);
        source.fill(left, at, source.bandColour(bandOf(values.left[size_t(i)])), DiagramPasses);
    }
}

QPoint valueHome(QPoint seed)
{
    // The value is written a little left of and below the seed: a seed at (100, 50) gives (94,
    // 58).
    return seed + QPoint(-6, 8);
}

void arrangeLabels(QLabel *image, const QImage &shown, const InkMap &ink, const QList<PictureLabel> &labels,
                   const QList<QPoint> &seeds)
{
    QList<QLabel *> placed;
    QList<QRect> wanted;
    QList<QPoint> areas;
    for (const PictureLabel &label : labels) {
        // isHidden tells whether the label itself is hidden, so labels on a page not yet on screen
        // still take part. The three lists grow together and share one index.
        if (!label.label->isHidden()) {
            placed << label.label;
            wanted << QRect(label.home, label.label->size());
            areas << label.area.value_or(QPoint(-1, -1)); // outside: no area
        }
    }
    const QList<QPoint> places = spreadLabels(wanted, {}, seeds, image->rect(), LabelRoom, ink, areas);
    for (int i = 0; i < placed.size(); ++i) {
        placed[i]->move(places[i]);
        // The text colour is chosen from the picture beneath the label, so the label has to be
        // moved first.
        setFontColour(placed[i], labelTextColour(averageColour(shown, placed[i]->geometry())));
    }
}

bool loadText(const ElementsHost &host, QTextEdit *edit, const QString &file)
{
    const QString path = platform::resolvePath(platform::joinPath(host.textFolder(), file));
    QString error;
    if (platform::loadRichOrPlainText(path, edit->document(), &error))
        return true;
    // A failed load is reported to the user here over the edit's window, so callers getting false
    // need no message of their own.
    platform::Messages::error(error, edit->window());
    return false;
}

} // namespace kolvar::elements
