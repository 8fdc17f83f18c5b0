/*
 * Helpers for the windows: one builds a read-only grid, the others load a photo, report a result
 * or open a help page. Those three show their own error messages, so callers carry on without
 * checking anything.
 */
#include "refs/reference/WindowParts.h"

#include "shared/PictureBox.h"
#include "shared/records/RecordResult.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"

#include <QHeaderView>
#include <QTableView>

namespace petalux {

QTableView *browseGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

void showPhoto(shared::PictureBox *box, const QString &path, QWidget *parent)
{
    // Cleared first, so that each early return below leaves the box empty instead of showing the
    // previous picture.
    box->clear();
    if (path.isEmpty())
        return;
    // Tested apart from loading, so a missing file gets a message of its own with the path as it
    // was given.
    if (!platform::pathExists(path)) {
        platform::Messages::error(QStringLiteral("No se encuentra la foto %1").arg(path), parent);
        return;
    }
    const platform::PictureResult photo = platform::loadPicture(platform::resolvePath(path));
    if (!photo.ok()) {
        platform::Messages::error(photo.error, parent); // names the file already
        return;
    }
    box->setPicture(photo.image);
}

void showFailure(const shared::RecordResult &result, QWidget *parent)
{
    if (!result)
        platform::Messages::error(result.error, parent);
}

void openHelpPage(const QString &path, QWidget *parent)
{
    // The launcher returns an error text, and an empty one counts as success.
    const QString error = platform::Launcher::openFile(path);
    if (!error.isEmpty())
        platform::Messages::error(error, parent);
}

} // namespace petalux
