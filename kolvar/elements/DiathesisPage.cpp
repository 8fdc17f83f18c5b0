/*
 * Shows one read-only text field that the general and the single diathesis texts take turns
 * filling, under a row of buttons whose visibility also serves as state. Loading the general text
 * reveals the buttons of the marked diatheses, and collecting the texts for printing goes through
 * that same load and then follows the buttons shown. Loading never hides a button, so clear() has
 * to run before another reading's marks are shown.
 */
#include "kolvar/elements/DiathesisPage.h"

#include "kolvar/elements/ElementProfile.h"
#include "kolvar/elements/ElementsReport.h"
#include "kolvar/elements/PageParts.h"
#include "kolvar/elements/PageSource.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kolvar::elements {

DiathesisPage::DiathesisPage(const PageSource &source, const ElementsHost &host, QWidget *parent)
    : QWidget(parent), m_source(source), m_host(host)
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto *general = new QPushButton(QStringLiteral("Diatesis"), this);
    general->setObjectName(QStringLiteral("Button2"));
    connect(general, &QPushButton::clicked, this, &DiathesisPage::Button2Click);
    buttons->addWidget(general);
    for (int d = 1; d <= 5; ++d) {
        auto *button = new QPushButton(QStringLiteral("D%1").arg(d), this);
        button->setObjectName(QStringLiteral("D%1").arg(d));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, d] { diathesisClick(d); });
        m_diathesisButtons << button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    REdit2 = new QTextEdit(this);
    REdit2->setObjectName(QStringLiteral("REdit2"));
    REdit2->setReadOnly(true);
    layout->addWidget(REdit2);
}

void DiathesisPage::clear()
{
    for (QPushButton *button : m_diathesisButtons)
        button->hide();
    REdit2->clear();
}

void DiathesisPage::Button2Click()
{
    // A text that cannot be read has given its message.
    loadGeneralDiathesis();
}

bool DiathesisPage::loadGeneralDiathesis()
{
    // The marks are diathesis numbers from 1, while the button list counts from 0, so D1 is at
    // index 0.
    const bool loaded = loadText(m_host, REdit2, diathesisFile(0));
    for (int d : markedDiatheses(m_source.values()))
        m_diathesisButtons[d - 1]->show();
    return loaded;
}

void DiathesisPage::diathesisClick(int diathesis)
{
    // A text that cannot be read has given its message.
    loadText(m_host, REdit2, diathesisFile(diathesis));
}

QList<QStringList> DiathesisPage::shownTexts()
{
    QList<QStringList> texts;
    if (!loadGeneralDiathesis())
        return texts;
    // The lines are copied out before the next load replaces the field's content.
    texts << ElementsReport::shownLines(*REdit2->document());
    for (int d = 1; d <= int(m_diathesisButtons.size()); ++d) {
        // isHidden() tells whether the button itself was hidden, so this also works while the page
        // is not on screen, where isVisible() would be false.
        if (!m_diathesisButtons[d - 1]->isHidden() && loadText(m_host, REdit2, diathesisFile(d)))
            texts << ElementsReport::shownLines(*REdit2->document());
    }
    return texts;
}

} // namespace kolvar::elements
