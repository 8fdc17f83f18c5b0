/*
 * Translates an old edit mask in two steps: it is cut into mask, literal flag and blank character,
 * then the mask is rewritten character by character. "LL-00;0;_" becomes "AA-99;_" with
 * keepLiterals false.
 */
#include "platform/formats/EditMask.h"

#include "platform/formats/Formats.h"

#include <QStringList>

namespace platform {
namespace {

// Characters Qt reads as mask characters; taken literally they need "\".
bool isQtMaskCharacter(QChar c)
{
    return QStringView(u"AaNnXx90DdHhBb#><!;[]{}\\").contains(c);
}

QString literal(QChar c)
{
    return isQtMaskCharacter(c) ? QString(u'\\') + c : QString(c);
}

// The mask and its two optional fields, split at the ";" not escaped.
QStringList fieldsOf(const QString &oldMask)
{
    QStringList fields{QString()};
    for (qsizetype i = 0; i < oldMask.size(); ++i) {
        const QChar c = oldMask.at(i);
        // The pair keeps its backslash for convertCharacters, and an escaped ";" does not split.
        // In the later fields a backslash is an ordinary character.
        if (c == u'\\' && i + 1 < oldMask.size() && fields.size() == 1) {
            fields.last() += c;
            fields.last() += oldMask.at(++i);
        } else if (c == u';' && fields.size() < 3) {
            // From the third ";" on it is plain text, so "00;1;;" makes ";" the blank character.
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

QString convertCharacters(const QString &mask)
{
    QString result;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case u'\\':
            // Decoded and escaped anew by Qt's rules: "\L" becomes a plain L, "\A" stays "\A". A
            // backslash at the very end is dropped.
            if (i + 1 < mask.size())
                result += literal(mask.at(++i));
            break;
        case u'!': // leading rather than trailing blanks: Qt has no such choice
            break;
        case u'<':
            // The pair has to be seen as one; taken singly, its ">" would switch to upper case.
            if (i + 1 < mask.size() && mask.at(i + 1) == u'>') {
                result += u'!'; // "<>": case as typed
                ++i;
            } else {
                result += u'<';
            }
            break;
        case u'>':
            result += u'>';
            break;
        case u'L': result += u'A'; break;
        case u'l': result += u'a'; break;
        case u'A': result += u'N'; break;
        case u'a': result += u'n'; break;
        case u'C': result += u'X'; break;
        case u'c': result += u'x'; break;
        case u'0': result += u'9'; break;
        case u'9': result += u'0'; break;
        case u'#': result += u'#'; break;
        case u'/': result += literal(Formats::dateSeparator); break;
        case u':': result += literal(Formats::timeSeparator); break;
        case u'_': result += u' '; break;
        default:
            // Characters such as "X" or "D" are plain text in the old mask but special to Qt, so
            // they get a backslash.
            result += literal(c);
        }
    }
    return result;
}

} // namespace

EditMask convertEditMask(const QString &oldMask)
{
    const QStringList fields = fieldsOf(oldMask);
    EditMask result;
    // Only "0" turns literals off; an empty field keeps them.
    if (fields.size() > 1)
        result.keepLiterals = fields.at(1).trimmed() != QLatin1String("0");
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        result.blank = fields.at(2).at(0);
    const QString characters = convertCharacters(fields.first());
    // With no characters left, as for "!", inputMask stays empty, which QLineEdit takes as no
    // mask.
    if (!characters.isEmpty())
        result.inputMask = characters + u';' + result.blank;
    return result;
}

} // namespace platform
