/*
 * Checks the program's message boxes, both answered by a script and as real boxes on screen. While
 * a MessageScript is alive, Messages takes answers from its queue and records each message instead
 * of opening a box, so the script must be created before the call under test. Without one, the
 * modal box runs and a timer set beforehand has to click a button. The last tests build a box
 * without running it to look at its caption, icon, buttons and place.
 */
#include "platform/messages/Messages.h"

#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageKind;
using platform::Messages;
using platform::MessageScript;

// Needed so that these types can be stored as test data columns and read back with QFETCH.
Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageKind)

namespace {

QStringList buttonTextsOf(const QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts.append(button->text());
    // Sorting makes the comparison independent of the order in which the box lists its buttons.
    // Expected lists must be written in the same order: Cancelar, No, Sí.
    texts.sort();
    return texts;
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    // Plain and error messages use this name as their caption, so it has to be set before the
    // first test runs.
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Programa Test")); }

    void scriptedQuestions_data()
    {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<QList<MessageAnswer>>("queued");
        QTest::addColumn<MessageAnswer>("expected");
        QTest::addColumn<int>("unexpected");
        QTest::newRow("yes/no yes") << MessageButtons::YesNo << QList{MessageAnswer::Yes} << MessageAnswer::Yes << 0;
        QTest::newRow("yes/no no") << MessageButtons::YesNo << QList{MessageAnswer::No} << MessageAnswer::No << 0;
        QTest::newRow("yes/no/cancel cancel") << MessageButtons::YesNoCancel << QList{MessageAnswer::Cancel}
                                              << MessageAnswer::Cancel << 0;
        // With an empty queue the script gives the most cautious answer on offer and counts it as
        // unexpected: No for a yes/no question, Cancel where there is one.
        QTest::newRow("nothing queued: no") << MessageButtons::YesNo << QList<MessageAnswer>() << MessageAnswer::No << 1;
        QTest::newRow("nothing queued: cancel") << MessageButtons::YesNoCancel << QList<MessageAnswer>()
                                                << MessageAnswer::Cancel << 1;
        // The queued Cancel does not fit a yes/no question. It is used up all the same, the answer
        // falls back to No and the count becomes 1.
        QTest::newRow("cancel not offered") << MessageButtons::YesNo << QList{MessageAnswer::Cancel}
                                            << MessageAnswer::No << 1;
        // A box with a single button has just one possible answer, so it neither needs the queue
        // nor counts as unexpected.
        QTest::newRow("aceptar needs nothing") << MessageButtons::Ok << QList<MessageAnswer>() << MessageAnswer::Ok << 0;
    }
    void scriptedQuestions()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(QList<MessageAnswer>, queued);
        QFETCH(MessageAnswer, expected);
        QFETCH(int, unexpected);
        MessageScript script(queued);
        // Has to be announced before the call that prints the warning. It is limited to the rows
        // that expect it, because an announced message that never arrives fails the test.
        if (unexpected)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no fitting answer")));
        QCOMPARE(Messages::show({MessageKind::Confirmation, QStringLiteral("¿Seguro?"), QString(), buttons, std::nullopt}),
                 expected);
        QCOMPARE(script.unexpectedCount(), unexpected);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().answer, expected);
        // Holds for the unfitting Cancel too: a bad answer must not stay in the queue and shift
        // the ones after it.
        QCOMPARE(script.pendingAnswers(), 0);
    }

    void recordsWhatWasShown_data()
    {
        // Selects the case of the switch in recordsWhatWasShown(), so a new row needs its number
        // there; without a matching case nothing is shown and the size check fails.
        QTest::addColumn<int>("call");
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QPoint>("position"); // (-1, -1): centred
        const QStringList ok{QStringLiteral("Aceptar")};
        const QStringList yesNo{QStringLiteral("Sí"), QStringLiteral("No")};
        const QStringList yesNoCancel{QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")};
        const QString title = QStringLiteral("Programa Test");
        QTest::newRow("message") << 0 << MessageKind::Plain << title << "Elegir Nombre Consultante y Lectura" << ok << QPoint(-1, -1);
        QTest::newRow("information") << 1 << MessageKind::Information << "Información" << "Hecho" << ok << QPoint(-1, -1);
        QTest::newRow("warning") << 2 << MessageKind::Warning << "Advertencia" << "Cuidado" << ok << QPoint(-1, -1);
        QTest::newRow("error") << 3 << MessageKind::Error << title << "Tabla cerrada" << ok << QPoint(-1, -1);
        // failure() takes no text; the "Error!" in this row is its own wording, not something the
        // test passes in.
        QTest::newRow("failure") << 4 << MessageKind::Error << title << "Error!" << ok << QPoint(-1, -1);
        QTest::newRow("yes/no placed") << 5 << MessageKind::Confirmation << "Confirmación" << "LECTURA TERMINADA. GRABAR?"
                                       << yesNo << QPoint(350, 50);
        QTest::newRow("yes/no/cancel centred") << 6 << MessageKind::Confirmation << "Confirmación" << "Guardar Rosa?"
                                               << yesNoCancel << QPoint(-1, -1);
    }
    void recordsWhatWasShown()
    {
        QFETCH(int, call);
        QFETCH(MessageKind, kind);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        QFETCH(QPoint, position);
        // Queued for all rows, though only the two questions use it; the others have the single
        // button Aceptar.
        MessageScript script({MessageAnswer::Yes});
        // Turns the table's marker into what the functions take: (-1, -1) becomes no position,
        // (350, 50) is passed on as it is. Only x is looked at.
        const std::optional<QPoint> at = position.x() < 0 ? std::nullopt : std::optional(position);
        switch (call) {
        case 0: Messages::message(text); break;
        case 1: Messages::information(text); break;
        case 2: Messages::warning(text); break;
        case 3: Messages::error(text); break;
        case 4: Messages::failure(); break;
        case 5: QVERIFY(Messages::askYesNo(text, at)); break;
        case 6: QCOMPARE(Messages::askYesNoCancel(text, at), MessageAnswer::Yes); break;
        }
        QCOMPARE(script.shown().size(), 1);
        const platform::ShownMessage shown = script.shown().first();
        QCOMPARE(shown.kind, kind);
        QCOMPARE(shown.caption, caption);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.buttons, buttons);
        QCOMPARE(shown.position, at);
        QVERIFY(!shown.unexpected);
    }

    void answersAreTakenInOrder()
    {
        MessageScript script({MessageAnswer::No, MessageAnswer::Yes});
        QVERIFY(!Messages::askYesNo(QStringLiteral("Borrar foto"), QPoint(150, 250)));
        // A plain message between two questions must not take an answer. If it did, the Yes would
        // be gone, the second question would get No and the unexpected count would rise.
        Messages::message(QStringLiteral("entre medias"));
        QVERIFY(Messages::askYesNo(QStringLiteral("Borrar Ana")));
        QCOMPARE(script.texts(), (QStringList{"Borrar foto", "entre medias", "Borrar Ana"}));
        QCOMPARE(script.unexpectedCount(), 0);
    }

    void scriptsNest()
    {
        MessageScript outer({MessageAnswer::Yes});
        {
            // The inner script answers while it lives and keeps its own record. Once it is gone
            // the outer one continues with its queue intact, so its Yes goes to "exterior" and
            // "interior" is missing from its texts.
            MessageScript inner({MessageAnswer::No});
            QVERIFY(!Messages::askYesNo(QStringLiteral("interior")));
        }
        QVERIFY(Messages::askYesNo(QStringLiteral("exterior")));
        QCOMPARE(outer.texts(), QStringList{QStringLiteral("exterior")});
    }

    void guardedShowsErrorOnThrow_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("finishes") << false;
        QTest::newRow("throws") << true;
    }
    void guardedShowsErrorOnThrow()
    {
        QFETCH(bool, throws);
        MessageScript script;
        bool ranToEnd = false;
        // guarded() runs the function and returns true if it finishes. An exception stops there:
        // the user gets the general "Error!" message, not the exception's own "disk", and the
        // result is false.
        const bool finished = Messages::guarded([&] {
            if (throws)
                throw std::runtime_error("disk");
            ranToEnd = true;
        });
        QCOMPARE(finished, !throws);
        QCOMPARE(ranToEnd, !throws);
        // Also checks that a run without an exception shows nothing at all.
        QCOMPARE(script.texts(), throws ? QStringList{QStringLiteral("Error!")} : QStringList());
    }

    void boxAsShown_data()
    {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("yes/no/cancel") << MessageButtons::YesNoCancel
                                       << QStringList{"Cancelar", "No", "Sí"} << QMessageBox::Question;
        QTest::newRow("aceptar") << MessageButtons::Ok << QStringList{"Aceptar"} << QMessageBox::Question;
    }
    void boxAsShown()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(QStringList, texts);
        QFETCH(QMessageBox::Icon, icon);
        // createBox() only builds the box, so nothing blocks here, and the caller owns the result.
        // The empty caption is filled in from the kind, which gives "Confirmación".
        std::unique_ptr<QMessageBox> box(Messages::createBox(
            {MessageKind::Confirmation, QStringLiteral("Salvar Cambios informe.rtf?"), QString(), buttons, QPoint(150, 250)}));
        QCOMPARE(box->windowTitle(), QStringLiteral("Confirmación"));
        QCOMPARE(box->icon(), icon);
        QCOMPARE(buttonTextsOf(*box), texts);
        box->show();
        // Read after show(), since that is when a dialog without a position of its own would be
        // moved to a default place.
        QCOMPARE(box->pos(), QPoint(150, 250));
        // Slashes in the row name would be read as folders, so "messages_yes/no/cancel" is saved
        // as "messages_yes_no_cancel".
        testsupport::saveShot(box.get(), QStringLiteral("messages_%1").arg(QTest::currentDataTag()).replace('/', '_'));
    }

    // Without a script the real modal box runs; a click answers it.
    void realBoxIsAnswered_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<MessageAnswer>("expected");
        QTest::newRow("sí") << QStringLiteral("Sí") << MessageAnswer::Yes;
        QTest::newRow("no") << QStringLiteral("No") << MessageAnswer::No;
        QTest::newRow("cancelar") << QStringLiteral("Cancelar") << MessageAnswer::Cancel;
    }
    void realBoxIsAnswered()
    {
        QFETCH(QString, click);
        QFETCH(MessageAnswer, expected);
        QPoint shownAt;
        // Set before the question because askYesNoCancel() does not return until the box is
        // answered; the timer fires inside the box's event loop, while the captured locals are
        // still alive.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Taken before the click, which closes the box.
            shownAt = box->pos();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == click)
                    button->click();
        });
        QCOMPARE(Messages::askYesNoCancel(QStringLiteral("OK sobreescribir a.rtf"), QPoint(350, 50)), expected);
        QCOMPARE(shownAt, QPoint(350, 50));
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
