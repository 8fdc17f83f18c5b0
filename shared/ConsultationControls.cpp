/*
 * Supplies small building blocks for consultation windows: pop-up items, a scoped wait cursor, a
 * client photo box, a lines/bars choice and a preset for the chart panel. The photo box holds its
 * picture only in its label, and photo() reads it back from there. The view choice reports through
 * one callback, reached either by a button's toggled signal or directly from apply().
 */
#include "shared/ConsultationControls.h"

#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shared {

// The widget owns the action. With this policy Qt builds the pop-up from the widget's actions, so
// items appear in the order they were added.
QAction *addPopupItem(QWidget *widget, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, widget);
    action->setObjectName(QString::fromLatin1(name));
    widget->addAction(action);
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

WaitCursor::WaitCursor()
{
    // Qt keeps override cursors on a stack, so objects of this class may be nested: each
    // destructor removes one entry.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

ConsultationPhoto::ConsultationPhoto(const char *panelName, const char *enlargeItemName, QWidget *parent)
    : QGroupBox(QStringLiteral("Foto Paciente"), parent)
    , Image1(new QLabel(this))
    , OcultarFoto1(addPopupItem(this, "OcultarFoto1", QStringLiteral("Ocultar Foto")))
{
    setObjectName(QString::fromLatin1(panelName));
    auto *layout = new QVBoxLayout(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the 150 x 150 label whatever its proportions. Only the display
    // is scaled; photo() still returns the pixels as loaded.
    Image1->setScaledContents(true);
    Image1->setFixedSize(150, 150);
    layout->addWidget(Image1, 0, Qt::AlignCenter);
    connect(OcultarFoto1, &QAction::triggered, this, &ConsultationPhoto::OcultarFoto1Click);
    connect(addPopupItem(this, enlargeItemName, QStringLiteral("Ver Foto Ampliada")), &QAction::triggered, this,
            &ConsultationPhoto::enlargeRequested);
}

// Code 12 looks for "12.bmp". When there is no image the label receives a null pixmap, which
// clears the previous client's photo.
void ConsultationPhoto::showPhotoOf(const QString &clientImageFolder, int clientCode)
{
    const QString path = platform::joinPath(clientImageFolder, QString::number(clientCode) + QStringLiteral(".bmp"));
    // A photo that cannot be read is passed over like a missing one.
    Image1->setPixmap(QPixmap::fromImage(platform::loadPictureIfExists(path).image));
}

QImage ConsultationPhoto::photo() const
{
    return Image1->pixmap().toImage();
}

void ConsultationPhoto::OcultarFoto1Click()
{
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false while
    // the whole window is not shown. The caption then names what the next click will do.
    const bool show = Image1->isHidden();
    Image1->setVisible(show);
    OcultarFoto1->setText(show ? QStringLiteral("Ocultar Foto") : QStringLiteral("Mostrar Foto"));
}

ViewChoice addViewChoice(QWidget *window, const std::function<void(bool bars)> &chosen)
{
    ViewChoice choice;
    choice.lines = new QRadioButton(QStringLiteral("Lineas"), window);
    choice.lines->setObjectName(QStringLiteral("RadioButton3"));
    choice.bars = new QRadioButton(QStringLiteral("Barras"), window);
    choice.bars->setObjectName(QStringLiteral("RadioButton4"));
    // Checked before the signals are connected, so building the buttons does not run `chosen`.
    choice.lines->setChecked(true);
    choice.chosen = chosen;
    for (QRadioButton *button : {choice.lines, choice.bars}) {
        const bool bars = button == choice.bars;
        // A change toggles both buttons, one off and one on; the test of `on` lets the callback
        // run once. The lambda holds its own copy of `chosen`, so replacing the member later does
        // not alter what a click runs.
        QObject::connect(button, &QRadioButton::toggled, window, [chosen, bars](bool on) {
            if (on)
                chosen(bars);
        });
    }
    return choice;
}

void ViewChoice::apply(int lbar) const
{
    QRadioButton *button = lbar == 1 ? bars : lines;
    // setChecked(true) on a checked button emits nothing, so the callback is called directly in
    // that case. Otherwise the toggled signal runs it, and calling it here as well would run it
    // twice.
    if (button->isChecked())
        chosen(button == bars);
    else
        button->setChecked(true);
}

bool ViewChoice::barsChosen() const
{
    return bars->isChecked();
}

ChartSettingsPanel::Options consultationChartOptions(const QString &section)
{
    ChartSettingsPanel::Options options;
    options.section = section;
    options.boxName = QStringLiteral("CheckBox3");
    options.arrangement = ChartSettingsPanel::Arrangement::TwoRows;
    options.swatchSize = QSize(28, 22);
    options.rotateOnlyWhile3D = true;
    return options;
}

} // namespace shared
