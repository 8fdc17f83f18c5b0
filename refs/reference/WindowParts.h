#pragma once

#include <QString>

class QTableView;
class QWidget;

namespace shared {
class PictureBox;
struct RecordResult;
} // namespace shared

namespace petalux {

// A grid that shows whole rows and takes no edits, named `name`.
QTableView *browseGrid(QWidget *parent, const char *name);

// Shows the picture file in `box`; an empty path empties it. A file that is
// missing or cannot be read empties it too and is said, naming the file.
void showPhoto(shared::PictureBox *box, const QString &path, QWidget *parent);

// Says why an operation failed; a done one says nothing.
void showFailure(const shared::RecordResult &result, QWidget *parent);

// Opens a help page with the desktop's browser; a failure is said.
void openHelpPage(const QString &path, QWidget *parent);

} // namespace petalux
