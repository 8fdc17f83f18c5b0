#pragma once

#include <QByteArray>

#include <vector>

namespace benchsupport {

// The middle value; 0 for none.
double median(std::vector<double> values);
// The first three fields of /proc/loadavg, so that a figure is read with the
// machine's load beside it; "unknown" where there is none.
QByteArray loadAverage();

} // namespace benchsupport
