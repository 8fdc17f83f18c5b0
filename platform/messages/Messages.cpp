/*
 * Shows the program's message boxes with Spanish captions and buttons and returns the user's
 * answer. The short calls pack their arguments into a MessageBoxSpec and go through show(), which
 * tries three ways in order: the active MessageScript, the log for unattended runs, then a real
 * modal box. The list of offered answers is shared by all three, and its last entry stands for a
 * box closed without a choice.
 */
#include "platform/messages/Messages.h"
#include "platform/placement/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace platform {

namespace {

// The innermost living script, not owned; while it is set, show() opens no box and writes no log.
MessageScript *activeScript = nullptr;

// Room the window manager takes beside a caption: icon and three buttons.
constexpr int kTitleBarExtras = 160;

// Ties an answer to its Qt button and its text. createBox reads it from answer to button, show()
// from the clicked button back to the answer.
struct ButtonInfo
{
    MessageAnswer answer;
    QMessageBox::StandardButton button;
    const char16_t *text;
};

// Ok must stay first: infoOf falls back to the first entry. The order of the buttons comes from
// answersOf, not from this table.
constexpr ButtonInfo buttonTable[] = {
    {MessageAnswer::Ok, QMessageBox::Ok, u"Aceptar"},
    {MessageAnswer::Yes, QMessageBox::Yes, u"Sí"},
    {MessageAnswer::No, QMessageBox::No, u"No"},
    {MessageAnswer::Cancel, QMessageBox::Cancel, u"Cancelar"},
};

// The order matters. The last answer is the one given when nobody chooses, so it has to be the
// harmless one: No for YesNo, Cancel for YesNoCancel.
QList<MessageAnswer> answersOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
        return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    case MessageButtons::Ok:
        break;
    }
    return {MessageAnswer::Ok};
}

const ButtonInfo &infoOf(MessageAnswer answer)
{
    for (const ButtonInfo &info : buttonTable)
        if (info.answer == answer)
            return info;
    return buttonTable[0];
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

QString captionOf(const MessageBoxSpec &spec)
{
    return spec.caption.isEmpty() ? Messages::defaultCaption(spec.kind) : spec.caption;
}

// A run without anyone at the screen: the box is written to the log named
// by SUITE_MESSAGE_LOG, one line "caption: text", and closed at once.
bool writtenToLog(const MessageBoxSpec &spec)
{
    const QString path = qEnvironmentVariable("SUITE_MESSAGE_LOG");
    if (path.isEmpty())
        return false;
    QFile log(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        log.write((captionOf(spec) + QStringLiteral(": ") + spec.text + u'\n').toUtf8());
    // True even if the log could not be opened, so that an unattended run does not stop at a box
    // waiting for a click.
    return true;
}

} // namespace

QString Messages::defaultCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Información");
    case MessageKind::Warning:
        return QStringLiteral("Advertencia");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirmación");
    case MessageKind::Plain:
    case MessageKind::Error:
        break;
    }
    // Plain messages and errors carry the application's display name as their caption.
    return QGuiApplication::applicationDisplayName();
}

QStringList Messages::buttonTexts(MessageButtons buttons)
{
    QStringList texts;
    for (MessageAnswer answer : answersOf(buttons))
        texts.append(QString::fromUtf16(infoOf(answer).text));
    return texts;
}

QMessageBox *Messages::createBox(const MessageBoxSpec &spec, QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    box->setWindowTitle(captionOf(spec));
    box->setText(spec.text);
    box->setIcon(iconOf(spec.kind));
    for (MessageAnswer answer : answersOf(spec.buttons)) {
        const ButtonInfo &info = infoOf(answer);
        // Only the text is replaced; the button keeps its standard code, by which show()
        // recognises it after exec().
        box->addButton(info.button)->setText(QString::fromUtf16(info.text));
    }
    // Qt sizes a box by its text; the caption needs its whole width too.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
        // A caption 90 pixels wide asks for 90 + 160 = 250 pixels.
        const int width = titleFont.horizontalAdvance(box->windowTitle()) + kTitleBarExtras;
        // An empty item of no height in a new row across all columns: it sets a least width
        // without adding visible space.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    if (spec.position)
        box->move(*spec.position); // a moved dialog is not centred again when shown
    else
        keepCentredOnScreen(box);
    return box;
}

MessageAnswer Messages::show(const MessageBoxSpec &spec, QWidget *parent)
{
    // Asked before the log, so a scripted run gets its queued answers even when SUITE_MESSAGE_LOG
    // is set.
    if (activeScript)
        return activeScript->answer(spec);
    // As a box closed without a button.
    if (writtenToLog(spec))
        return answersOf(spec.buttons).last();
    // exec() runs an event loop in which the parent may be destroyed, taking the box with it; the
    // QPointer then turns null instead of dangling.
    QPointer<QMessageBox> box = createBox(spec, parent);
    const int clicked = box->exec();
    delete box; // null when the parent went away meanwhile
    for (const ButtonInfo &info : buttonTable)
        if (info.button == clicked)
            return info.answer;
    // Closed without a button: QMessageBox answers with its escape button.
    return answersOf(spec.buttons).last();
}

void Messages::message(const QString &text, QWidget *parent)
{
    show({MessageKind::Plain, text, QString(), MessageButtons::Ok, std::nullopt}, parent);
}

void Messages::information(const QString &text, QWidget *parent)
{
    show({MessageKind::Information, text, QString(), MessageButtons::Ok, std::nullopt}, parent);
}

void Messages::warning(const QString &text, QWidget *parent)
{
    show({MessageKind::Warning, text, QString(), MessageButtons::Ok, std::nullopt}, parent);
}

void Messages::error(const QString &text, QWidget *parent)
{
    show({MessageKind::Error, text, QString(), MessageButtons::Ok, std::nullopt}, parent);
}

void Messages::failure(QWidget *parent)
{
    error(QStringLiteral("Error!"), parent);
}

bool Messages::askYesNo(const QString &text, std::optional<QPoint> position, QWidget *parent)
{
    // Anything but Yes counts as a refusal, including a box closed without a button.
    return show({MessageKind::Confirmation, text, QString(), MessageButtons::YesNo, position}, parent)
           == MessageAnswer::Yes;
}

MessageAnswer Messages::askYesNoCancel(const QString &text, std::optional<QPoint> position,
                                       QWidget *parent)
{
    return show({MessageKind::Confirmation, text, QString(), MessageButtons::YesNoCancel, position},
                parent);
}

// Runs a handler so that no exception leaves it. The user sees only the general failure text, and
// whatever the handler did before throwing stays done.
bool Messages::guarded(const std::function<void()> &handler, QWidget *parent)
{
    try {
        handler();
        return true;
    } catch (...) {
        failure(parent);
        return false;
    }
}

MessageScript::MessageScript(QList<MessageAnswer> answers)
    : m_answers(std::move(answers)), m_previous(activeScript)
{
    // Takes over from the script in force, which waits with its queue untouched until this one
    // ends.
    activeScript = this;
}

MessageScript::~MessageScript()
{
    // Scripts must end in the reverse order of their creation, or the pointer would go back to the
    // wrong one.
    activeScript = m_previous;
}

QStringList MessageScript::texts() const
{
    QStringList texts;
    for (const ShownMessage &message : m_shown)
        texts.append(message.text);
    return texts;
}

int MessageScript::unexpectedCount() const
{
    return int(std::count_if(m_shown.cbegin(), m_shown.cend(),
                             [](const ShownMessage &message) { return message.unexpected; }));
}

// Answers in place of the user and keeps a record of the message, with the caption and button
// texts a real box would have had.
MessageAnswer MessageScript::answer(const MessageBoxSpec &spec)
{
    ShownMessage shown{spec.kind, captionOf(spec), spec.text, Messages::buttonTexts(spec.buttons),
                       spec.position};
    const QList<MessageAnswer> offered = answersOf(spec.buttons);
    // A box with a single button has nothing to choose, so it takes no answer from the queue.
    if (offered.size() == 1) {
        shown.answer = offered.first();
    } else {
        // With Yes and Cancel queued, a first YesNo box gets Yes. A second one takes Cancel, which
        // it does not offer, so it is marked unexpected and answered No. The unfitting answer is
        // used up all the same.
        const std::optional<MessageAnswer> queued =
            m_answers.isEmpty() ? std::nullopt : std::optional(m_answers.takeFirst());
        shown.unexpected = !queued || !offered.contains(*queued);
        shown.answer = shown.unexpected ? offered.last() : *queued;
        if (shown.unexpected)
            qWarning("MessageScript: no fitting answer queued for \"%s\"", qPrintable(spec.text));
    }
    // Appended after the answer is settled, so the stored copy holds the final answer and the
    // unexpected mark.
    m_shown.append(shown);
    return shown.answer;
}

} // namespace platform
