/*
 * Checks the conversion of old edit masks into Qt input masks, first as text and then by typing
 * into a real QLineEdit. The two notations use some of the same characters with different
 * meanings, so the conversion rows compare the resulting mask, the flag for keeping literals and
 * the blank character. The typing rows then show what text a user ends up with under the converted
 * mask.
 */
#include "platform/formats/EditMask.h"

#include <QLineEdit>
#include <QTest>

using namespace platform;

class TestEditMask : public QObject
{
    Q_OBJECT
private slots:
    void conversion_data()
    {
        QTest::addColumn<QString>("oldMask");
        QTest::addColumn<QString>("inputMask");
        QTest::addColumn<bool>("keepLiterals");
        QTest::addColumn<QChar>("blank");
        // 0 and 9 change places: the old mask has 0 for a required digit and 9 for an optional
        // one, Qt the reverse. The leading ! is dropped, because in a Qt mask it switches case
        // conversion off. The empty field after the semicolon leaves the defaults, literals kept
        // and _ as the blank.
        QTest::newRow("birth date") << "!99/99/0000 99:99:99;" << "00/00/9999 00:00:00;_" << true << QChar(u'_');
        QTest::newRow("start date") << "!00/00/0000 00:00:00;" << "99/99/9999 99:99:99;_" << true << QChar(u'_');
        QTest::newRow("all fields") << "99/99/0000 99:99:99;1;_" << "00/00/9999 00:00:00;_" << true << QChar(u'_');
        QTest::newRow("no literals") << "!99/99/00;0;_" << "00/00/99;_" << false << QChar(u'_');
        QTest::newRow("blank space") << "(999) 000-0000;1; " << "(000) 999-9999; " << true << QChar(u' ');
        QTest::newRow("letters and case") << ">LL<ll;1;*" << ">AA<aa;*" << true << QChar(u'*');
        // The pair <> ends case conversion, which Qt writes as a single !.
        QTest::newRow("case as typed") << "<>AAaa" << "!NNnn;_" << true << QChar(u'_');
        QTest::newRow("any character") << "CcL" << "XxA;_" << true << QChar(u'_');
        QTest::newRow("digit or sign") << "#0" << "#9;_" << true << QChar(u'_');
        QTest::newRow("escaped literals") << "\\N\\X-00" << "\\N\\X-99;_" << true << QChar(u'_');
        // These letters are plain text in the old mask but mask characters in Qt, so each one
        // needs a backslash.
        QTest::newRow("Qt mask letters") << "D-H-B-x-h" << "\\D-\\H-\\B-\\x-\\h;_" << true << QChar(u'_');
        // The escaped semicolon belongs to the mask itself; the next two separate the literals
        // flag, where 0 means false, and the blank character #.
        QTest::newRow("escaped field separator") << "00\\;00;0;#" << "99\\;99;#" << false << QChar(u'#');
        QTest::newRow("blank literal") << "00_00" << "99 99;_" << true << QChar(u'_');
        QTest::newRow("empty") << "" << "" << true << QChar(u'_');
    }
    void conversion()
    {
        QFETCH(QString, oldMask);
        QFETCH(QString, inputMask);
        QFETCH(bool, keepLiterals);
        QFETCH(QChar, blank);
        const EditMask mask = convertEditMask(oldMask);
        QCOMPARE(mask.inputMask, inputMask);
        QCOMPARE(mask.keepLiterals, keepLiterals);
        QCOMPARE(mask.blank, blank);
    }

    // What is typed, with or without its separators, stays as typed.
    void typing_data()
    {
        QTest::addColumn<QString>("oldMask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // The mask goes into the row name, since both masks run the same two inputs and the names
        // would otherwise repeat.
        for (const char *mask : {"!99/99/0000 99:99:99;", "!00/00/0000 00:00:00;"}) {
            QTest::addRow("%s with separators", mask) << mask << "16/12/2026 14:30:00" << "16/12/2026 14:30:00";
            QTest::addRow("%s digits only", mask) << mask << "16122026143000" << "16/12/2026 14:30:00";
        }
        // The refused letter uses up no position, so the 2 typed after it still lands next to the
        // 1 and the day reads 12.
        QTest::newRow("required digits refuse letters") << "!00/00/0000;" << "1a2/03/2020" << "12/03/2020";
    }
    void typing()
    {
        QFETCH(QString, oldMask);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QLineEdit edit;
        edit.setInputMask(convertEditMask(oldMask).inputMask);
        edit.show();
        edit.setFocus();
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.displayText(), text);
    }
};

QTEST_MAIN(TestEditMask)
#include "tst_editmask.moc"
