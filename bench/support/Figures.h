#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace benchsupport {

// The middle value; 0 for none.
double median(std::vector<double> values);
// The first three fields of /proc/loadavg, so that a figure is read with the
// machine's load beside it; "unknown" where there is none.
QByteArray loadAverage();

// Starts `program` with `arguments` offscreen `runs` times, each to its
// end, and returns the median time in ms; ends the benchmark when a run
// fails.
double startMedianMs(const QString &program, const QStringList &arguments, int runs);

} // namespace benchsupport
