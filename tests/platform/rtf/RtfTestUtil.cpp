/*
 * Turns a text document into lines of text that tests can compare. The document is walked block by
 * block; each block gives one line, followed by one line for each run of equal character format in
 * it. Properties left unset are written as a default or as "auto", so a document that states a
 * default and one that leaves it out read the same.
 */
#include "tests/platform/rtf/RtfTestUtil.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace rtftest {
namespace {

// A brush can be set and still paint nothing, so both the property and its style are tested.
QString colorName(const QTextCharFormat &format, QTextFormat::Property property)
{
    const QBrush brush = format.brushProperty(property);
    return format.hasProperty(property) && brush.style() != Qt::NoBrush ? brush.color().name()
                                                                          : QStringLiteral("auto");
}

QString describeBlock(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    QStringList tabs;
    for (const QTextOption::Tab &tab : format.tabPositions())
        tabs << QStringLiteral("%1@%2").arg(int(tab.type)).arg(tab.position);
    QString list = QStringLiteral("none");
    if (const QTextList *textList = block.textList()) {
        // The item number counts from 0 within its list, so the second bullet of a disc list at
        // indent 1 reads "-1/1#1".
        list = QStringLiteral("%1/%2#%3").arg(int(textList->format().style()))
                   .arg(textList->format().indent()).arg(textList->itemNumber(block));
    }
    return QStringLiteral("P align=%1 fi=%2 li=%3 ri=%4 tabs=%5 list=%6 break=%7")
        .arg(int(format.alignment() & Qt::AlignHorizontal_Mask))
        .arg(format.textIndent()).arg(format.leftMargin()).arg(format.rightMargin())
        .arg(tabs.join(u',')).arg(list)
        .arg(bool(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
}

QString describeRun(const QTextFragment &fragment, const QFont &defaultFont)
{
    const QTextCharFormat format = fragment.charFormat();
    const QString family = format.fontFamilies().toStringList().value(0, defaultFont.family());
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
    return QStringLiteral("  \"%1\" %2 %3pt b=%4 i=%5 u=%6 s=%7 v=%8 fg=%9 bg=%10")
        .arg(fragment.text(), family).arg(size)
        .arg(format.fontWeight() > QFont::Medium).arg(format.fontItalic())
        .arg(format.fontUnderline()).arg(format.fontStrikeOut())
        .arg(int(format.verticalAlignment()))
        .arg(colorName(format, QTextFormat::ForegroundBrush),
             colorName(format, QTextFormat::BackgroundBrush));
}

} // namespace

QStringList describe(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        lines << describeBlock(block);
        // An empty paragraph has no runs and gives only its block line.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            lines << describeRun(it.fragment(), document.defaultFont());
    }
    return lines;
}

} // namespace rtftest
