#pragma once

#include "nivo/PointSets.h"

#include <QBitArray>
#include <QWidget>

class QFrame;
class QLabel;

namespace nivo {

class EarPicture;

// The two ear panels (right `Panel9` over `Image3`, left `Panel8` over
// `Image2`, each with its title strip `Label8`/`Label7`) and the markers of
// the shipped marker table. The markers are not widgets: each ear picture
// paints the visible markers of its ear and shows their hints as tooltips.
// Normally one panel is in view, both at the map's top left.
class EarMarkerMap : public QWidget
{
    Q_OBJECT
public:
    // Items of "Lado".
    enum Side { LeftSide = 0, RightSide = 1 };

    explicit EarMarkerMap(QWidget *parent = nullptr);
    ~EarMarkerMap() override;

    // Reads the marker table of the program folder, the pictures come from
    // the same folder. `window` chooses the window's own marker rows ("Auri2"
    // for the atlas). False with a Spanish message; there are no markers
    // then.
    [[nodiscard]] bool load(const QString &programFolder, const QString &window = {}, QString *error = nullptr);
    const MarkerTable &markerTable() const { return m_table; }

    // Hides every marker of both ears; panels and title strips stay.
    void hideAll();
    // Shows the markers of `code` on the ears allowed (never hides any) and
    // returns the sides: "X" both or none, "D" right only, "E" left only;
    // markerSides() keeps the answer.
    QString showPoint(const QString &code, bool right = true, bool left = true);
    QString markerSides() const { return m_markerSides; }

    // "Lado": LeftSide shows `Panel8` and hides `Panel9`, RightSide the
    // reverse.
    void showSide(int side);
    int side() const { return m_side; }

    // "Imagen": loads the set's two pictures. Empty on success, else the
    // messages of the pictures that could not be loaded (the other picture
    // and the markers are unaffected).
    [[nodiscard]] QString setPictureSet(int item);
    int pictureSet() const { return m_pictureSet; }
    // The left picture drawn with its background colour transparent.
    void setLeftPictureTransparent(bool transparent);

    // Both title strips.
    void setTitle(const QString &text);
    QString title() const;

    // Both ears side by side: the left panel moved to `leftPanelLeft`, both
    // visible; the map takes mouse clicks only on the panels and keeps its
    // place among its siblings, so the window stacks what it covers beneath
    // it and what stays in view above it. showOneSide() puts the left panel
    // back and shows the side chosen last.
    void showSideBySide(int leftPanelLeft);
    void showOneSide();

    bool isMarkerVisible(const QString &name) const;
    QStringList visibleMarkers() const; // in table order
    int visibleCount() const { return int(m_visible.count(true)); }
    // The hint of the visible marker under a point of an ear panel, or empty.
    QString hintAt(int side, const QPoint &panelPoint) const;

    QFrame *panel(int side) const;
    QWidget *picture(int side) const;
    QLabel *titleStrip(int side) const;

    // The room the stacked panels take (the left one is the wider).
    static constexpr QSize PanelSize{369, 537};

private:
    friend class EarPicture;

    MarkerTable m_table;
    QString m_programFolder;
    QBitArray m_visible;
    QString m_markerSides = QString::fromLatin1(BothEars);
    int m_side = LeftSide;
    int m_pictureSet = -1;
    bool m_sideBySide = false;

    QFrame *Panel9 = nullptr;
    QFrame *Panel8 = nullptr;
    EarPicture *Image3 = nullptr;
    EarPicture *Image2 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label7 = nullptr;
};

} // namespace nivo
