#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>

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

// Shows `window` again as the window system does after minimising it
// (showMinimized() and showNormal()), then sends it the spontaneous show
// event of a window exposed again.
void restoreAsTheWindowSystem(QWidget *window);

// A small filesystem of its own (tmpfs) mounted for the life of the object,
// to see what a full disk does to a save. Mounting needs root; elsewhere
// isMounted() is false and whyNot() says why, for the test to skip.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 1024 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }
    // Takes all the free room (a filler file); release() gives it back.
    bool fill();
    void release();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

// Saves over the file at `path` on `disk` twice: with the disk full, where the
// save must fail with "disco lleno" and leave the file byte for byte as it
// was, then with the room given back, where it must succeed. `save` returns
// the error text, empty once saved. Failures fail the running test; check
// QTest::currentTestFailed() after it.
void checkFullDiskSave(SmallDisk &disk, const QString &path, const std::function<QString()> &save);

} // namespace testsupport
