#pragma once

#include "platform/messages/Messages.h"

#include <QList>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

// The cases both client windows (Kolvar's and NIVO's) share when they are
// closed with a client being added or changed, over the clients ANA and BEA.
namespace testsupport {

// Columns: state ("new": a new client named NUEVA; "edit": BEA's street
// typed as "Mayor 3"; "browse": nothing typed), how ("close box", "Salir",
// "Esc in the list"), answer (Ok: no question expected), names (stored
// afterwards, in file order), street (BEA's street stored afterwards) and
// closed. A test adds rows of its own after these.
inline void addClientClosingRows()
{
    using platform::MessageAnswer;
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("how");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("street");
    QTest::addColumn<bool>("closed");
    const QStringList two{QStringLiteral("ANA"), QStringLiteral("BEA")};
    const QStringList three = two + QStringList{QStringLiteral("NUEVA")};
    const QString street = QStringLiteral("Mayor 3");
    QTest::newRow("new, Si") << "new" << "close box" << MessageAnswer::Yes << three << "" << true;
    QTest::newRow("new, No") << "new" << "close box" << MessageAnswer::No << two << "" << true;
    QTest::newRow("new, Cancelar") << "new" << "close box" << MessageAnswer::Cancel << two << "" << false;
    QTest::newRow("new, Salir, Si") << "new" << "Salir" << MessageAnswer::Yes << three << "" << true;
    QTest::newRow("new, Salir, No") << "new" << "Salir" << MessageAnswer::No << two << "" << true;
    QTest::newRow("new, Esc in the list, Cancelar")
        << "new" << "Esc in the list" << MessageAnswer::Cancel << two << "" << false;
    QTest::newRow("edit, Si") << "edit" << "close box" << MessageAnswer::Yes << two << street << true;
    QTest::newRow("edit, No") << "edit" << "close box" << MessageAnswer::No << two << "" << true;
    QTest::newRow("edit, Cancelar") << "edit" << "close box" << MessageAnswer::Cancel << two << "" << false;
    QTest::newRow("nothing changed") << "browse" << "close box" << MessageAnswer::Ok << two << "" << true;
}

// One field of each row, as text.
inline QStringList fieldTexts(const QList<QVariantMap> &rows, const QString &field)
{
    QStringList texts;
    for (const QVariantMap &row : rows)
        texts << row.value(field).toString();
    return texts;
}

// One row of those cases, as the running test function's data gives it.
struct ClientClosingCase
{
    QString state;
    QString how;
    platform::MessageAnswer answer;
    QStringList names;
    QString street;
    bool closed;
};

inline ClientClosingCase clientClosingCase()
{
    QFETCH(QString, state);
    QFETCH(QString, how);
    QFETCH(platform::MessageAnswer, answer);
    QFETCH(QStringList, names);
    QFETCH(QString, street);
    QFETCH(bool, closed);
    return {state, how, answer, names, street, closed};
}

} // namespace testsupport
