#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Types `text` into `widget` one character at a time, as QTest::keyClicks
// does, but also characters outside Latin-1 (which keyClicks cannot send).
inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (character.size() == 1 && character.at(0).unicode() < 0x80)
            QTest::keyClicks(widget, character);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
        i += length - 1;
    }
}

} // namespace testsupport
