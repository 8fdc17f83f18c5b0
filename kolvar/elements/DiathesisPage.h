#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace kolvar::elements {

class ElementsHost;
class PageSource;

// The page "Diatesis": the general text and, once it is read, the buttons
// of the diatheses the reading points to, each opening its own text.
class DiathesisPage : public QWidget
{
    Q_OBJECT
public:
    DiathesisPage(const PageSource &source, const ElementsHost &host, QWidget *parent = nullptr);

    // Another client's text never stays under this one.
    void clear();
    // The general text, then every shown diathesis's, as each prints; none
    // when the general text cannot be read.
    QList<QStringList> shownTexts();

    void Button2Click();
    void diathesisClick(int diathesis); // D1Click .. D5Click

private:
    bool loadGeneralDiathesis();

    const PageSource &m_source;
    const ElementsHost &m_host;
    QList<QPushButton *> m_diathesisButtons; // D1 .. D5
    QTextEdit *REdit2 = nullptr;
};

} // namespace kolvar::elements
