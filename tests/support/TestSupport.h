#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace testsupport {

// Folder for screenshots and other files a reviewer may look at
// (SUITE_TEST_OUTPUT, else the working folder's "test-output").
QString outputDir();

// Saves the picture as <outputDir>/<name>.png and returns the path.
QString saveShot(const QImage &image, const QString &name);
QString saveShot(QWidget *widget, const QString &name);

// Writes `bytes` to `path`, replacing it; false when it could not.
bool writeFile(const QString &path, const QByteArray &bytes);

// Copies the shipped program folder tree (SUITE_PROGRAM_DIR) into `target`,
// without the executables, so a test can change data freely.
bool copyProgramTree(const QString &target);

} // namespace testsupport
