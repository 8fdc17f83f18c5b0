#pragma once

#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"

#include <QList>
#include <QPoint>
#include <QStringList>

#include <optional>

class QButtonGroup;
class QColor;
class QImage;
class QLabel;
class QPushButton;
class QString;
class QTextEdit;
class QVBoxLayout;
class QWidget;

// The controls the pages of the five-element window build alike, and the
// placing of labels over their pictures.
namespace kolvar::elements {

class ElementsHost;
class PageSource;

// Fill passes: ten leave the band colour nearly pure on the body picture,
// two a lighter tone on the diagrams.
inline constexpr int OrganPasses = 10;
inline constexpr int DiagramPasses = 2;

void paintSquare(QLabel *square, const QColor &colour);
void setFontColour(QWidget *widget, const QColor &colour);
QLabel *pictureLabel(QWidget *parent, const char *name, QSize size);
// A small label over a picture, at a place of the picture, hidden.
QLabel *overLabel(QLabel *picture, const QString &name, QPoint at);
QLabel *caption(const QString &text, QWidget *parent);
// A colour square whose mouse events go to `filter`.
QLabel *createSquare(QWidget *parent, const QString &name, QObject *filter);
// The round button "R" that asks to restore the colours.
QPushButton *createRestoreButton(QWidget *parent, const char *name);

// The seven band squares with their legend texts, by Band, added to the
// layout of `parent`.
QList<QLabel *> createLegend(QWidget *parent, const QStringList &names, QObject *filter);
void paintLegend(const QList<QLabel *> &squares, const PageSource &source);
// "Color", "Valor", "Etiqueta": the display modes that head a diagram
// page's controls, items named `name` + 0 .. 2.
// The column of a diagram page's controls, headed by the modes group
// and the legend.
QVBoxLayout *createModeColumn(QWidget *controls, const QString &name, QButtonGroup *&modes,
                              const QStringList &squares, QObject *filter, QList<QLabel *> &legend);

// A diagram's seed of each slot, in slot order.
QList<QPoint> slotSeeds(QPoint (*seed)(MeridianSlot));
// Colours each slot's region of the two sides' copies of a diagram in the
// band colour of that side's value.
void fillSides(const PageSource &source, QImage &right, QImage &left, QPoint (*seed)(MeridianSlot));

// A value label's home, just below its seed.
QPoint valueHome(QPoint seed);

// Moves the shown labels over a picture, each from its home place, clear
// of each other, the seeds and the picture's own outlines and texts, and
// writes each in the colour that reads on what lies under it.
// A label given an area point stays in the region round it.
struct PictureLabel
{
    QLabel *label;
    QPoint home;
    std::optional<QPoint> area;
};
void arrangeLabels(QLabel *image, const QImage &shown, const InkMap &ink, const QList<PictureLabel> &labels,
                   const QList<QPoint> &seeds);

// Loads a text of the text folder into `edit`; false after the message
// when it cannot be read.
bool loadText(const ElementsHost &host, QTextEdit *edit, const QString &file);

} // namespace kolvar::elements
