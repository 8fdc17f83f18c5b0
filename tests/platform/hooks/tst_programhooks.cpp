/*
 * Checks that the program's clock and colour chooser can be replaced by functions, and that an
 * empty function brings back the system time and the real colour dialog. The replacements hold for
 * the whole process, so cleanup() resets both after a test. Where the real dialog is wanted,
 * answerDialog() has to be called before chooseColor(), which blocks until the dialog closes; the
 * two members carry what the dialog showed back to the test.
 */
#include "platform/hooks/ProgramHooks.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

class TestProgramHooks : public QObject
{
    Q_OBJECT

    // Answers the colour dialog once it is showing, recording what it offered.
    void answerDialog(bool accept, const QColor &pick)
    {
        // Queued rather than run at once: the event loop that delivers it is the one the modal
        // dialog runs inside chooseColor().
        QTimer::singleShot(0, this, [this, accept, pick] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            // If the timer fires before the dialog is active, it queues itself again; otherwise
            // nobody would close the dialog and chooseColor() would not return.
            if (!dialog) {
                answerDialog(accept, pick);
                return;
            }
            m_dialogName = dialog->objectName();
            m_offered = dialog->currentColor();
            if (accept) {
                dialog->setCurrentColor(pick);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    }

    QString m_dialogName;
    QColor m_offered;

private slots:
    void cleanup()
    {
        platform::setClock({});
        platform::setColorChooser({});
    }

    void clockStandsWhereSetAndGoesBack()
    {
        const QDateTime fixed(QDate(2024, 3, 5), QTime(9, 7, 3));
        platform::setClock([fixed] { return fixed; });
        QCOMPARE(platform::now(), fixed);
        QCOMPARE(platform::now(), fixed);

        platform::setClock({});
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = platform::now();
        QVERIFY(now >= before);
        QVERIFY(now <= QDateTime::currentDateTime());
    }

    void chooserReplacesTheDialog()
    {
        QColor custom;
        QColor current;
        // Refers to locals, so it must not be called after this function returns; cleanup() drops
        // it.
        platform::setColorChooser([&](const QColor &c, const QColor &k) -> std::optional<QColor> {
            custom = c;
            current = k;
            return QColor(Qt::cyan);
        });
        QCOMPARE(platform::chooseColor(Qt::red, Qt::blue), std::optional<QColor>(QColor(Qt::cyan)));
        QCOMPARE(custom, QColor(Qt::red));
        QCOMPARE(current, QColor(Qt::blue));
    }

    void dialogByDefault_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void dialogByDefault()
    {
        QFETCH(bool, accept);
        answerDialog(accept, QColor(0x12, 0x34, 0x56));
        const std::optional<QColor> chosen = platform::chooseColor(QColor(0x83, 0xD1, 0x7E), QColor(Qt::blue));
        QCOMPARE(m_dialogName, QStringLiteral("ColorDialog1"));
        // The second argument is the colour preselected, while the first goes into custom slot 0.
        QCOMPARE(m_offered, QColor(Qt::blue));
        QCOMPARE(QColorDialog::customColor(0), QColor(0x83, 0xD1, 0x7E));
        QCOMPARE(chosen.has_value(), accept);
        if (accept)
            QCOMPARE(*chosen, QColor(0x12, 0x34, 0x56));
    }

    void noCustomColourKeepsTheProgramsOwn()
    {
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        answerDialog(false, QColor());
        QVERIFY(!platform::chooseColor(QColor(), QColor(Qt::blue)));
        // An invalid first colour leaves slot 0 untouched.
        QCOMPARE(QColorDialog::customColor(0), QColor(1, 2, 3));
    }
};

QTEST_MAIN(TestProgramHooks)
#include "tst_programhooks.moc"
