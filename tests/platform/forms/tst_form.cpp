#include "platform/forms/Form.h"
#include "platform/messages/Messages.h"
#include "platform/placement/WindowPlacement.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A window with an edit and two buttons, counting its showings.
class Window : public platform::Form
{
public:
    Window()
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        first = new QPushButton(QStringLiteral("Primero"), this);
        second = new QPushButton(QStringLiteral("Segundo"), this);
        for (QWidget *control : {static_cast<QWidget *>(edit), static_cast<QWidget *>(first), static_cast<QWidget *>(second)})
            layout->addWidget(control);
        connect(first, &QPushButton::clicked, this, [this] { ++firstClicks; });
        connect(second, &QPushButton::clicked, this, [this] { ++secondClicks; });
    }

    QLineEdit *edit;
    QPushButton *first;
    QPushButton *second;
    int firstClicks = 0;
    int secondClicks = 0;
    int showings = 0;
    QSize showingSize; // what the showing steps size the window to

    using Form::keepCentredOnScreen;

    // The work the window holds, as a window's own state would tell it.
    UnsavedWork work = UnsavedWork::None;
    bool saveSucceeds = true;
    int saves = 0;
    int discards = 0;

protected:
    void FormShow() override
    {
        ++showings;
        if (showingSize.isValid())
            resize(showingSize);
    }
    UnsavedWork unsavedWork() const override { return work; }
    QString unsavedWorkText() const override
    {
        return work == UnsavedWork::Unfinished ? QStringLiteral("¿Descartar?") : QStringLiteral("ficha 3");
    }
    bool saveWork() override
    {
        ++saves;
        if (saveSucceeds)
            work = UnsavedWork::None;
        return saveSucceeds;
    }
    void discardWork() override
    {
        ++discards;
        work = UnsavedWork::None;
    }
};

} // namespace

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("firstClicks");
        QTest::addColumn<int>("secondClicks");
        QTest::newRow("Esc in the edit") << "edit" << int(Qt::Key_Escape) << 0 << 0;
        QTest::newRow("Enter in the edit") << "edit" << int(Qt::Key_Enter) << 0 << 0;
        QTest::newRow("Return in the edit") << "edit" << int(Qt::Key_Return) << 0 << 0;
        QTest::newRow("Esc on a button") << "second" << int(Qt::Key_Escape) << 0 << 0;
        QTest::newRow("Return on a button") << "second" << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("Enter on a button") << "first" << int(Qt::Key_Enter) << 1 << 0;
    }

    // Neither key closes the window nor presses a button from an edit;
    // the focused button takes Enter.
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, firstClicks);
        QFETCH(int, secondClicks);
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.first->isDefault() && !window.second->isDefault());
        QWidget *target = focus == u"edit" ? static_cast<QWidget *>(window.edit)
                        : focus == u"first" ? window.first : window.second;
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(window.firstClicks, firstClicks);
        QCOMPARE(window.secondClicks, secondClicks);
    }

    // The close box asks about unsaved work: changes are stored (Sí),
    // dropped (No) or kept with the window (Cancelar, or a failed save);
    // unfinished work is dropped on Sí and kept on No.
    void closeBoxAsksAboutUnsavedWork_data()
    {
        using platform::MessageAnswer;
        using Work = platform::Form::UnsavedWork;
        QTest::addColumn<Work>("work");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("discards");
        const QString changes = QStringLiteral("Salvar Cambios ficha 3?");
        const QString unfinished = QStringLiteral("¿Descartar?");
        QTest::newRow("nothing") << Work::None << true << MessageAnswer::Ok << QString() << true << 0 << 0;
        QTest::newRow("changes, Si") << Work::Changes << true << MessageAnswer::Yes << changes << true << 1 << 0;
        QTest::newRow("changes, Si, save fails") << Work::Changes << false << MessageAnswer::Yes << changes << false << 1 << 0;
        QTest::newRow("changes, No") << Work::Changes << true << MessageAnswer::No << changes << true << 0 << 1;
        QTest::newRow("changes, Cancelar") << Work::Changes << true << MessageAnswer::Cancel << changes << false << 0 << 0;
        QTest::newRow("unfinished, Si") << Work::Unfinished << true << MessageAnswer::Yes << unfinished << true << 0 << 1;
        QTest::newRow("unfinished, No") << Work::Unfinished << true << MessageAnswer::No << unfinished << false << 0 << 0;
    }

    void closeBoxAsksAboutUnsavedWork()
    {
        using platform::MessageAnswer;
        QFETCH(platform::Form::UnsavedWork, work);
        QFETCH(bool, saveSucceeds);
        QFETCH(MessageAnswer, answer);
        QFETCH(QString, question);
        QFETCH(bool, closed);
        QFETCH(int, saves);
        QFETCH(int, discards);
        platform::MessageScript script;
        if (answer != MessageAnswer::Ok)
            script.queue(answer);
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.work = work;
        window.saveSucceeds = saveSucceeds;
        // As the window system delivers the close box.
        QCloseEvent event;
        QApplication::sendEvent(&window, &event);
        QCOMPARE(event.isAccepted(), closed);
        QCOMPARE(script.texts(), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(script.unexpectedCount(), 0);
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(window.saves, saves);
        QCOMPARE(window.discards, discards);
        // A hidden window closes without a question.
        window.hide();
        QVERIFY(window.close());
        QCOMPARE(script.shown().size(), question.isEmpty() ? 0 : 1);
    }

    void escapeLeavesAModalLoopRunning()
    {
        Window window;
        bool stillShown = false;
        QTimer::singleShot(0, &window, [&] {
            QTest::keyClick(window.edit, Qt::Key_Escape);
            stillShown = window.isVisible();
            window.done(QDialog::Accepted);
        });
        QCOMPARE(window.exec(), int(QDialog::Accepted));
        QVERIFY(stillShown);
    }

    // The window system's own show events (restoring after minimising,
    // showing again after an expose) do not run the showing steps.
    void restoredWindowKeepsItsState()
    {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.showings, 1);
        testsupport::restoreAsTheWindowSystem(&window);
        QVERIFY(window.isVisible());
        QCOMPARE(window.showings, 1);
        window.hide();
        window.show();
        QCOMPARE(window.showings, 2);
    }

    // Centred on the screen at every showing, with the frame the window
    // system gives its windows, wherever its owner stands.
    void centresOnTheScreen_data()
    {
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("no frame") << QMargins();
        QTest::newRow("title bar and borders") << QMargins(4, 30, 4, 4);
        QTest::newRow("thin") << QMargins(1, 24, 1, 1);
    }

    void centresOnTheScreen()
    {
        QFETCH(QMargins, frame);
        platform::rememberFrame(frame);
        QWidget owner;
        owner.setGeometry(10, 10, 200, 150);
        owner.show();
        Window window;
        window.setParent(&owner, window.windowFlags());
        window.keepCentredOnScreen();
        window.resize(300, 200);
        window.show();
        const QRect area = window.screen()->availableGeometry();
        const QRect centred = platform::centredGeometry(area, QSize(300, 200), frame);
        QCOMPARE(window.geometry(), centred);
        QVERIFY((centred.marginsAdded(frame).center() - area.center()).manhattanLength() <= 2);
        // Moved away and shown again: back at the same place.
        window.hide();
        window.move(0, 0);
        window.show();
        QCOMPARE(window.geometry(), centred);
        // A window the window system restores stays where it is.
        window.move(20, 30);
        const QRect moved = window.geometry();
        testsupport::restoreAsTheWindowSystem(&window);
        QCOMPARE(window.geometry(), moved);
        platform::rememberFrame(QMargins());
    }

    // A window whose showing steps size it is centred with its new size.
    void centresWithTheSizeItsShowingGives()
    {
        Window window;
        window.keepCentredOnScreen();
        window.resize(200, 100);
        window.showingSize = QSize(400, 300);
        window.show();
        const QRect area = window.screen()->availableGeometry();
        QCOMPARE(window.geometry(), platform::centredGeometry(area, QSize(400, 300), QMargins()));
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
