#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QTextEdit;

namespace kolvar::elements {

class ElementsHost;

// The page "Perfil": the text of the client's zodiac sign or blood group.
class ProfilePage : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilePage(const ElementsHost &host, QWidget *parent = nullptr);

    // Another client's text never stays under this one.
    void clear();
    // A profile text loaded as its button does, as it prints; none when it
    // cannot be.
    std::optional<QStringList> zodiacLines();
    std::optional<QStringList> bloodGroupLines();

    void Button9Click();
    void Button10Click();

private:
    // False, after the message, when the client's data or the text is missing.
    bool loadZodiac();
    bool loadBloodGroup();
    std::optional<QStringList> shownLines(bool loaded) const;

    const ElementsHost &m_host;
    QTextEdit *REdit4 = nullptr;
};

} // namespace kolvar::elements
