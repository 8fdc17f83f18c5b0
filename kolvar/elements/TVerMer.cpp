/*
 * Shows one acupuncture point with its caption, picture and red marker. The caller fills PointCode
 * and PointSide first; FormShow then opens the host's point reference, looks the point up and
 * hands the picture name and marker position to showPicture. Closing the dialog passes through
 * done, which gives the shared table back closed and with its key index named.
 */
#include "kolvar/elements/TVerMer.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/elements/ElementsHost.h"
#include "kolvar/elements/PointLookup.h"

#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolvar::elements {

namespace {

// Offset of the image inside its panel, used as a margin on both sides: the panel measures 257 +
// 32 by 355 + 32, so 289 by 387.
const QPoint kImagePlace(16, 16);
const QSize kImageSize(257, 355);
const QSize kMarkerSize(15, 25);

} // namespace

TVerMer::TVerMer(ElementsHost &host, QWidget *parent)
    : platform::Form(parent), m_host(host)
{
    setObjectName(QStringLiteral("VerMer"));
    setWindowTitle(QStringLiteral("PUNTO ACUPUNTURA"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Punto"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    layout->addWidget(Label1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedSize(kImageSize + QSize(2 * kImagePlace.x(), 2 * kImagePlace.y()));
    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(kImagePlace, kImageSize));
    Image1->setAlignment(Qt::AlignCenter);
    xpun = new QLabel(panel);
    xpun->setObjectName(QStringLiteral("xpun"));
    xpun->resize(kMarkerSize);
    xpun->setStyleSheet(QStringLiteral("background-color: red; border-radius: 7px;"));
    // Marker and image are siblings in the panel, so stacking order decides which one covers the
    // other.
    xpun->raise();
    layout->addWidget(panel);

    auto *close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TVerMer::FormShow()
{
    PointCode = normalisedPointCode(PointCode);
    platform::Table *pbase = m_host.pointReference();
    if (!pbase || !pbase->open()) {
        showPicture(QString(), 0, 0);
        return;
    }
    const PointView view = findPoint(*pbase, PointCode, PointSide);
    // Without a caption from the lookup, the label keeps the text it already had.
    if (view.caption)
        Label1->setText(*view.caption);
    showPicture(view.picture, view.xp, view.yp);
}

void TVerMer::showPicture(const QString &picture, int xp, int yp)
{
    // Clearing first keeps the previous point's picture from staying behind. An xp of zero or less
    // hides image and marker alike; yp is not tested.
    Image1->clear();
    bool shown = xp > 0;
    if (shown && !picture.isEmpty()) {
        // A picture that is not there, or named outside the picture folder,
        // hides the marker too: it would point at nothing.
        const platform::PictureResult loaded =
            isPlainFileName(picture) ? platform::loadPicture(platform::resolvePath(
                                           platform::joinPath(m_host.imageFolder(), picture + QStringLiteral(".JPG"))))
                                     : platform::PictureResult{};
        shown = loaded.ok() && !loaded.image.isNull();
        if (shown)
            Image1->setPixmap(QPixmap::fromImage(loaded.image));
    }
    // The position is relative to the panel, not the image: (16, 16) puts the marker's corner on
    // the image's corner.
    if (shown)
        xpun->move(xp, yp);
    Image1->setVisible(shown);
    xpun->setVisible(shown);
}

void TVerMer::FormClose()
{
    platform::Table *pbase = m_host.pointReference();
    if (!pbase)
        return;
    pbase->close();
    // The other windows expect the reference on its key index; a closed
    // table takes the tag for its next opening and cannot refuse it.
    static_cast<void>(pbase->setIndexName(QString::fromLatin1(IndexName::PointsByKey)));
}

// QDialog's accept and reject both end here, so the button and the Escape key release the table
// alike.
void TVerMer::done(int result)
{
    FormClose();
    platform::Form::done(result);
}

} // namespace kolvar::elements
