/*
 * Looks every 5 ms for the active modal window and hands it to an answer, from within the event
 * loop of the exec() that shows it. A driver made for one window lists it in claimed(), which the
 * drivers share, so that the general ones leave it to those steps until release().
 */
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <utility>

namespace testsupport {

namespace {

constexpr int kLookInterval = 5; // ms

// The windows that drivers in once mode wait for.
QList<const QWidget *> &claimed()
{
    static QList<const QWidget *> windows;
    return windows;
}

} // namespace

ModalDriver::ModalDriver(Answer answer)
    : m_answer(std::move(answer))
{
    connect(&m_poll, &QTimer::timeout, this, &ModalDriver::look);
    m_poll.start(kLookInterval);
}

ModalDriver::ModalDriver(QWidget *window, std::function<void()> steps)
    : m_once(true), m_only(window), m_claim(window)
{
    claimed().append(m_claim);
    m_answer = [this, steps = std::move(steps)](QWidget *modal) {
        // Stopped first: the steps may run an event loop, in which another look would answer the
        // same window again.
        m_poll.stop();
        m_ran = true;
        steps();
        // A failed check may leave out the steps that close it.
        if (modal->isVisible() && QTest::currentTestFailed())
            modal->close();
        release();
    };
    connect(&m_poll, &QTimer::timeout, this, &ModalDriver::look);
    m_poll.start(kLookInterval);
}

ModalDriver::~ModalDriver()
{
    release();
}

void ModalDriver::release()
{
    // The steps and the destructor both get here; the exchange makes the second call do nothing.
    if (m_claim)
        claimed().removeOne(std::exchange(m_claim, nullptr));
}

void ModalDriver::answer(QWidget *modal)
{
    if (m_answer)
        m_answer(modal);
    else
        modal->close();
}

bool ModalDriver::passOver(QWidget *modal) const
{
    return m_once && modal != m_only;
}

void ModalDriver::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || (!m_once && claimed().contains(modal)) || passOver(modal))
        return;
    seen << modal->objectName();
    answer(modal);
}

} // namespace testsupport
