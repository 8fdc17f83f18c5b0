#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

namespace benchsupport {

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of the
// machine, so a child can tell its parent when something happened.
qint64 monotonicNs();

// Runs `painted` once, from the event loop, after the first paint of a
// window that `matches` picks: its children and the flush are done by then.
// Watches every widget of the application until then.
void afterFirstPaint(std::function<bool(QWidget *)> matches, std::function<void()> painted);

// What the start-up benchmarks' children do: at the first paint of
// `window`, runs `painted` (when given), prints "painted <monotonicNs>" on
// standard output and ends the application's event loops.
void endAtFirstPaint(QWidget *window, std::function<void()> painted = {});

// The time the child printed, from its standard output; -1 when none.
qint64 paintedAt(const QByteArray &childOutput);

} // namespace benchsupport
