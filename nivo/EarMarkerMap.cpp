/*
 * Shows two ear pictures, each in its own panel, with the visible markers painted over them.
 * load() fills the marker table and sizes `m_visible`, which holds one bit per marker in table
 * order; showPoint() and hideAll() change the bits, and each EarPicture reads table and bits from
 * the map when it paints or answers a tooltip. Marker boxes are in panel coordinates, so the
 * corner of `kPictureRect` is subtracted on the way into a picture and added on the way back. The
 * panels take turns, or stand together after showSideBySide().
 */
#include "nivo/EarMarkerMap.h"

#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"

#include <QEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

namespace nivo {

namespace {

// Where the picture stands in its panel; marker places are panel places.
constexpr QRect kPictureRect(8, 22, 355, 500);
constexpr QColor kOlive(128, 128, 0);
// How far a background pixel of a compressed picture strays from its colour.
constexpr int kKeyTolerance = 64;

QChar earOf(int side)
{
    return side == EarMarkerMap::RightSide ? RightEar : LeftEar;
}

} // namespace

// One ear's picture with the visible markers of that ear painted over it.
class EarPicture : public QWidget
{
public:
    EarPicture(EarMarkerMap &map, QChar ear, QWidget *parent)
        : QWidget(parent)
        , m_map(map)
        , m_ear(ear)
    {
        setGeometry(kPictureRect);
    }

    void setImage(const QImage &image)
    {
        m_image = image;
        applyTransparency();
        update();
    }
    void setTransparent(bool transparent)
    {
        m_transparent = transparent;
        applyTransparency();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!m_shown.isNull()) {
            // Fits the picture into the widget without distortion and centres it: 710 x 800
            // becomes 355 x 400, with 50 pixels free above and below. The markers are not scaled
            // along with it.
            const QSize size = m_shown.size().scaled(this->size(), Qt::KeepAspectRatio);
            const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
            painter.drawImage(target, m_shown);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        // From here on the painter takes panel coordinates: a box at (108, 122) lands at (100,
        // 100) in the picture. This must follow the picture, whose target is in widget
        // coordinates.
        painter.translate(-kPictureRect.topLeft());
        painter.setPen(Qt::black);
        const QList<MapMarker> &markers = m_map.m_table.markers();
        for (int i = 0; i < markers.size(); ++i) {
            const MapMarker &marker = markers.at(i);
            // Bit `i` belongs to marker `i`, so the whole table is walked and the other ear's
            // markers are skipped. Later markers cover earlier ones, which hintAt() mirrors by
            // searching backwards.
            if (marker.ear != m_ear || !m_map.m_visible.testBit(i))
                continue;
            painter.setBrush(QColor::fromRgb(marker.colour));
            drawMarker(painter, marker);
        }
    }

    // Markers are painted and not widgets of their own, so the hint is looked up by position each
    // time a tooltip is asked for.
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto *help = static_cast<QHelpEvent *>(event);
        const int side = m_ear == RightEar ? EarMarkerMap::RightSide : EarMarkerMap::LeftSide;
        const QString hint = m_map.hintAt(side, help->pos() + kPictureRect.topLeft());
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }

private:
    static void drawMarker(QPainter &painter, const MapMarker &marker)
    {
        // Inside the box, as a one-pixel pen would draw it.
        const QRectF box = QRectF(marker.box).adjusted(0.5, 0.5, -0.5, -0.5);
        // Circle, square and rounded square use the shorter side and are centred; only RoundRect
        // fills the box. A 20 x 12 box shrinks to 19 x 11, so a circle in it is 11 across.
        const qreal side = std::min(box.width(), box.height());
        QRectF square(0, 0, side, side);
        square.moveCenter(box.center());
        switch (marker.shape) {
        case MapMarker::Shape::Circle:
            painter.drawEllipse(square);
            break;
        case MapMarker::Shape::Square:
            painter.drawRect(square);
            break;
        case MapMarker::Shape::RoundSquare:
            painter.drawRoundedRect(square, side / 4, side / 4);
            break;
        case MapMarker::Shape::RoundRect:
            painter.drawRoundedRect(box, side / 2, side / 2);
            break;
        }
    }

    // The old picture control's transparency: the colour of the bottom-left
    // pixel lets the panel show through. A JPEG picture's background is not
    // of one exact colour, and its near colours left in place would speckle
    // the ear's edge: the background is every pixel near that colour joined
    // to the picture's border, so light places inside the ear stay.
    void applyTransparency()
    {
        m_shown = m_image;
        if (!m_transparent || m_image.isNull())
            return;
        // This format stores each pixel as one QRgb with alpha, which the pointer cast in `reach`
        // depends on.
        m_shown = m_image.convertToFormat(QImage::Format_ARGB32);
        const int w = m_shown.width();
        const int h = m_shown.height();
        const QRgb key = m_shown.pixel(0, h - 1);
        // Each channel is compared with the key and not with the neighbouring pixel, so a slow
        // change of shade cannot carry the fill further and further from the background. For a key
        // channel of 255, 191 still passes and 190 does not.
        const auto nearKey = [key](QRgb colour) {
            return qAbs(qRed(colour) - qRed(key)) <= kKeyTolerance
                && qAbs(qGreen(colour) - qGreen(key)) <= kKeyTolerance
                && qAbs(qBlue(colour) - qBlue(key)) <= kKeyTolerance;
        };
        // An explicit stack in place of recursion, whose depth would grow with the size of the
        // background. A cleared pixel has alpha 0, which also marks it as visited: it is stacked
        // only once, and the loop comes to an end.
        QList<QPoint> pending;
        const auto reach = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return;
            auto *pixel = reinterpret_cast<QRgb *>(m_shown.scanLine(y)) + x;
            if (qAlpha(*pixel) != 0 && nearKey(*pixel)) {
                *pixel = qRgba(0, 0, 0, 0);
                pending.append({x, y});
            }
        };
        // Every border pixel is a possible start, so background areas that the ear separates from
        // one another are all reached.
        for (int x = 0; x < w; ++x) {
            reach(x, 0);
            reach(x, h - 1);
        }
        for (int y = 0; y < h; ++y) {
            reach(0, y);
            reach(w - 1, y);
        }
        // Spreads to the four direct neighbours only, so the fill does not slip diagonally through
        // a thin outline.
        while (!pending.isEmpty()) {
            const QPoint at = pending.takeLast();
            reach(at.x() - 1, at.y());
            reach(at.x() + 1, at.y());
            reach(at.x(), at.y() - 1);
            reach(at.x(), at.y() + 1);
        }
    }

    EarMarkerMap &m_map;
    QChar m_ear;
    // `m_image` stays as loaded and `m_shown` is the copy that is painted, so transparency can be
    // switched off again without reading the file anew.
    QImage m_image;
    QImage m_shown;
    bool m_transparent = false;
};

EarMarkerMap::EarMarkerMap(QWidget *parent)
    : QWidget(parent)
{
    // Builds one ear's panel and hands picture and title back through the pointers. The title ends
    // at y = 20, just above the picture's top at 22. Qt's parent links delete the widgets along
    // with the map.
    const auto makePanel = [this](const char *panelName, const char *imageName, const char *titleName, QChar ear,
                                  QSize size, int titleWidth, EarPicture **picture, QLabel **title) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QLatin1String(panelName));
        panel->setGeometry(QRect(QPoint(0, 0), size));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        // Opaque, so nothing beneath shows through a transparent picture.
        panel->setAutoFillBackground(true);
        *picture = new EarPicture(*this, ear, panel);
        (*picture)->setObjectName(QLatin1String(imageName));
        *title = new QLabel(panel);
        (*title)->setObjectName(QLatin1String(titleName));
        (*title)->setGeometry(kPictureRect.left(), 2, titleWidth, 18);
        (*title)->setAutoFillBackground(true);
        QPalette palette = (*title)->palette();
        palette.setColor(QPalette::Window, kOlive);
        palette.setColor(QPalette::WindowText, Qt::white);
        (*title)->setPalette(palette);
        QFont font = (*title)->font();
        font.setBold(true);
        (*title)->setFont(font);
        return panel;
    };
    // The right ear is Panel9, Image3 and Label8, the left one Panel8, Image2 and Label7; the side
    // lookups at the end of the file rest on this pairing.
    Panel9 = makePanel("Panel9", "Image3", "Label8", RightEar, QSize(366, 537), 356, &Image3, &Label8);
    Panel8 = makePanel("Panel8", "Image2", "Label7", LeftEar, QSize(369, 536), 355, &Image2, &Label7);
    setFixedSize(PanelSize);
    showSide(LeftSide);
}

EarMarkerMap::~EarMarkerMap() = default;

bool EarMarkerMap::load(const QString &programFolder, const QString &window, QString *error)
{
    m_programFolder = programFolder;
    const bool ok = m_table.load(programFolder, window, error);
    // Sized even after a failed load, because painting and hintAt() test a bit for each marker the
    // table holds. All markers start hidden.
    m_visible = QBitArray(m_table.count());
    m_markerSides = QString::fromLatin1(BothEars);
    Image3->update();
    Image2->update();
    return ok;
}

// Without a visible marker there is nothing to repaint. `m_markerSides` keeps the answer of the
// last showPoint().
void EarMarkerMap::hideAll()
{
    if (m_visible.count(true) == 0)
        return;
    m_visible.fill(false);
    Image3->update();
    Image2->update();
}

// Adds to the markers already visible; hideAll() has to come first to show one point alone.
// `right` and `left` choose what is lit, while the returned sides tell where the point has a
// marker at all: with `right` false, a marker on the right ear stays dark but still counts.
QString EarMarkerMap::showPoint(const QString &code, bool right, bool left)
{
    const int rightMarker = m_table.markerOf(code, RightEar);
    const int leftMarker = m_table.markerOf(code, LeftEar);
    if (right && rightMarker >= 0 && !m_visible.testBit(rightMarker)) {
        m_visible.setBit(rightMarker);
        // Repaints just the marker's box, moved from panel to picture coordinates.
        Image3->update(m_table.markers().at(rightMarker).box.translated(-kPictureRect.topLeft()));
    }
    if (left && leftMarker >= 0 && !m_visible.testBit(leftMarker)) {
        m_visible.setBit(leftMarker);
        Image2->update(m_table.markers().at(leftMarker).box.translated(-kPictureRect.topLeft()));
    }
    m_markerSides = nivo::markerSides(rightMarker >= 0, leftMarker >= 0);
    return m_markerSides;
}

// Any value but RightSide counts as the left ear. While both panels are shown the choice is only
// remembered, and showOneSide() applies it later.
void EarMarkerMap::showSide(int side)
{
    m_side = side == RightSide ? RightSide : LeftSide;
    if (m_sideBySide)
        return;
    Panel8->setVisible(m_side == LeftSide);
    Panel9->setVisible(m_side == RightSide);
}

// Paths start from the folder given to load(), so that call comes first. An item out of range
// changes nothing and returns an empty string, just as success does.
QString EarMarkerMap::setPictureSet(int item)
{
    if (item < 0 || item >= PictureSetCount)
        return QString();
    m_pictureSet = item;
    QStringList errors;
    for (int side : {LeftSide, RightSide}) {
        const QString path =
            platform::resolvePath(platform::joinPath(m_programFolder, pictureFile(item, earOf(side))));
        const platform::PictureResult picture = platform::loadPicture(path);
        // Each ear is handled on its own: a picture that fails keeps its previous image and adds
        // its message, and the other is still loaded. `this->` is needed because the local
        // `picture` hides the method.
        if (picture.ok())
            static_cast<EarPicture *>(this->picture(side))->setImage(picture.image);
        else
            errors << picture.error;
    }
    return errors.join(u'\n');
}

void EarMarkerMap::setLeftPictureTransparent(bool transparent)
{
    Image2->setTransparent(transparent);
}

void EarMarkerMap::setTitle(const QString &text)
{
    Label8->setText(text);
    Label7->setText(text);
}

// setTitle() gives both strips the same text, so either one can answer.
QString EarMarkerMap::title() const
{
    return Label8->text();
}

void EarMarkerMap::showSideBySide(int leftPanelLeft)
{
    m_sideBySide = true;
    Panel8->move(leftPanelLeft, 0);
    Panel8->show();
    Panel9->show();
    // With the left panel at 400 the map becomes 769 wide. Panel9 ends at 366, so the strip from
    // there to 400 falls outside the mask. The panel must be moved before its geometry goes into
    // the mask.
    setFixedSize(leftPanelLeft + Panel8->width(), height());
    // The left ear covers the siblings stacked beneath the map; between the
    // two panels the controls there take the clicks.
    setMask(QRegion(Panel9->geometry()) + QRegion(Panel8->geometry()));
}

void EarMarkerMap::showOneSide()
{
    // Cleared before showSide(), which would otherwise return early and leave both panels visible.
    m_sideBySide = false;
    clearMask();
    Panel8->move(0, 0);
    setFixedSize(PanelSize);
    showSide(m_side);
}

bool EarMarkerMap::isMarkerVisible(const QString &name) const
{
    const int index = m_table.indexOf(name);
    // An unknown name gives a negative index, which must not reach testBit().
    return index >= 0 && m_visible.testBit(index);
}

QStringList EarMarkerMap::visibleMarkers() const
{
    QStringList names;
    for (int i = 0; i < m_table.count(); ++i) {
        if (m_visible.testBit(i))
            names << m_table.markers().at(i).name;
    }
    return names;
}

// Tests the marker's whole box, so the corners around a circle answer too. Hidden markers are
// passed over and let one beneath them answer.
QString EarMarkerMap::hintAt(int side, const QPoint &panelPoint) const
{
    const QChar ear = earOf(side);
    const QList<MapMarker> &markers = m_table.markers();
    // The last drawn lies on top.
    for (int i = int(markers.size()) - 1; i >= 0; --i) {
        if (markers.at(i).ear == ear && m_visible.testBit(i) && markers.at(i).box.contains(panelPoint))
            return markers.at(i).hint;
    }
    return QString();
}

QFrame *EarMarkerMap::panel(int side) const
{
    return side == RightSide ? Panel9 : Panel8;
}

QWidget *EarMarkerMap::picture(int side) const
{
    return side == RightSide ? static_cast<QWidget *>(Image3) : Image2;
}

QLabel *EarMarkerMap::titleStrip(int side) const
{
    return side == RightSide ? Label8 : Label7;
}

} // namespace nivo
