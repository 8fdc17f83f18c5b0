/*
 * Shows one read-only text at a time, chosen by the client's birth date or blood group. The
 * buttons and the report getters run the same two loaders, so a getter also changes what the page
 * shows and can raise a message. The getters then read the lines back from the text widget, which
 * is the only store between loading and printing.
 */
#include "kolvar/elements/ProfilePage.h"

#include "kolvar/elements/ElementProfile.h"
#include "kolvar/elements/ElementsHost.h"
#include "kolvar/elements/ElementsReport.h"
#include "kolvar/elements/PageParts.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
#include "platform/table/Table.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kolvar::elements {

// The host is kept by reference and has to outlive the page.
ProfilePage::ProfilePage(const ElementsHost &host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto *zodiac = new QPushButton(QStringLiteral("Astrológico"), this);
    zodiac->setObjectName(QStringLiteral("Button9"));
    connect(zodiac, &QPushButton::clicked, this, &ProfilePage::Button9Click);
    auto *blood = new QPushButton(QStringLiteral("Grupo sanguineo"), this);
    blood->setObjectName(QStringLiteral("Button10"));
    connect(blood, &QPushButton::clicked, this, &ProfilePage::Button10Click);
    buttons->addWidget(zodiac);
    buttons->addWidget(blood);
    buttons->addStretch();
    layout->addLayout(buttons);
    REdit4 = new QTextEdit(this);
    REdit4->setObjectName(QStringLiteral("REdit4"));
    REdit4->setReadOnly(true);
    layout->addWidget(REdit4);
}

void ProfilePage::clear()
{
    REdit4->clear();
}

void ProfilePage::Button9Click()
{
    // What is missing has been told.
    loadZodiac();
}

void ProfilePage::Button10Click()
{
    // What is missing has been told.
    loadBloodGroup();
}

std::optional<QStringList> ProfilePage::zodiacLines()
{
    return shownLines(loadZodiac());
}

std::optional<QStringList> ProfilePage::bloodGroupLines()
{
    return shownLines(loadBloodGroup());
}

std::optional<QStringList> ProfilePage::shownLines(bool loaded) const
{
    // A loader that finds no birth date or blood group returns before it touches REdit4, so
    // without this test the text of an earlier load would be handed over as this one.
    if (!loaded)
        return std::nullopt;
    return ElementsReport::shownLines(*REdit4->document());
}

bool ProfilePage::loadZodiac()
{
    platform::Table *clients = m_host.clients();
    // A missing or inactive table gives a null date, which is not valid and so ends in the same
    // message as an unusable field.
    const QDate birth = clients && clients->isActive() ? clients->asDate(QString::fromLatin1(Field::BirthDate)) : QDate();
    if (!birth.isValid()) {
        QApplication::beep();
        platform::Messages::message(QStringLiteral("Insertar Datos en Fecha Nacimiento (Datos Consultante)!!"),
                                    window());
        return false;
    }
    const QString text = platform::formatDate(birth);
    // The two numbers are cut from fixed places, characters 0 to 1 and 3 to 4, so this depends on
    // the layout formatDate gives: "07/11/..." yields 7 and 11.
    const std::optional<QString> file = zodiacFile(text.mid(0, 2).toInt(), text.mid(3, 2).toInt());
    return file && loadText(m_host, REdit4, *file);
}

bool ProfilePage::loadBloodGroup()
{
    platform::Table *clients = m_host.clients();
    // Trimming makes a field of blanks count as missing.
    const QString group =
        clients && clients->isActive() ? clients->asString(QString::fromLatin1(Field::BloodGroup)).trimmed() : QString();
    if (group.isEmpty()) {
        QApplication::beep();
        platform::Messages::message(QStringLiteral("Insertar Datos en Grupo sanguíneo (Datos Consultante)!!"),
                                    window());
        return false;
    }
    const std::optional<QString> file = bloodGroupFile(group);
    return file && loadText(m_host, REdit4, *file);
}

} // namespace kolvar::elements
