#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QMessageBox;
class QWidget;

namespace platform {

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// One message box to show.
struct MessageBoxSpec
{
    MessageKind kind = MessageKind::Plain;
    QString text;
    QString caption; // empty: the kind's usual caption
    MessageButtons buttons = MessageButtons::Ok;
    std::optional<QPoint> position; // top-left corner on the screen; none: centred
};

// What a box showed and how it was answered, as a MessageScript records it.
struct ShownMessage
{
    MessageKind kind = MessageKind::Plain;
    QString caption;
    QString text;
    QStringList buttons;
    std::optional<QPoint> position;
    MessageAnswer answer = MessageAnswer::Ok;
    bool unexpected = false; // a question came with no (fitting) answer queued
};

// The one service for confirmations and errors. Buttons read "Sí", "No",
// "Cancelar" and "Aceptar". Plain and error boxes carry the program's title
// as caption, as the old library's default boxes did; the others
// "Información", "Advertencia" or "Confirmación".
// When the environment variable SUITE_MESSAGE_LOG names a file, boxes are
// not shown: each is appended there as "caption: text" and answered as if
// closed (Aceptar, No or Cancelar), for runs with no one at the screen.
class Messages
{
public:
    static MessageAnswer show(const MessageBoxSpec &spec, QWidget *parent = nullptr);

    // A plain box with "Aceptar".
    static void message(const QString &text, QWidget *parent = nullptr);
    static void information(const QString &text, QWidget *parent = nullptr);
    static void warning(const QString &text, QWidget *parent = nullptr);
    static void error(const QString &text, QWidget *parent = nullptr);
    // The standard "Error!" box of a handler that failed.
    static void failure(QWidget *parent = nullptr);

    // Confirmation boxes; `position` places the box's top-left corner.
    static bool askYesNo(const QString &text, std::optional<QPoint> position = std::nullopt,
                         QWidget *parent = nullptr);
    static MessageAnswer askYesNoCancel(const QString &text,
                                        std::optional<QPoint> position = std::nullopt,
                                        QWidget *parent = nullptr);

    // Runs a handler; any exception it throws ends it and shows "Error!".
    // Returns whether the handler finished.
    static bool guarded(const std::function<void()> &handler, QWidget *parent = nullptr);

    // The box as it would be shown (used by show(); tests look at it).
    static QMessageBox *createBox(const MessageBoxSpec &spec, QWidget *parent = nullptr);
    static QString defaultCaption(MessageKind kind);
    static QStringList buttonTexts(MessageButtons buttons);
};

// While one exists, boxes are not shown: each is recorded and answered from
// the queue. Boxes with only "Aceptar" need no queued answer. A question
// with no queued answer, or one its buttons cannot give, is recorded as
// unexpected and answered No (Cancel when offered), with a warning.
class MessageScript
{
public:
    explicit MessageScript(QList<MessageAnswer> answers = {});
    ~MessageScript();
    MessageScript(const MessageScript &) = delete;
    MessageScript &operator=(const MessageScript &) = delete;

    void queue(MessageAnswer answer) { m_answers.append(answer); }
    QList<ShownMessage> shown() const { return m_shown; }
    QStringList texts() const;
    int pendingAnswers() const { return int(m_answers.size()); }
    int unexpectedCount() const;

private:
    friend class Messages;
    MessageAnswer answer(const MessageBoxSpec &spec);

    QList<MessageAnswer> m_answers;
    QList<ShownMessage> m_shown;
    MessageScript *m_previous = nullptr;
};

} // namespace platform
