#pragma once

#include <QStringList>

class QTextDocument;

namespace rtftest {

// One line per paragraph and per run with the properties the RTF layer
// keeps, so two documents compare with a readable difference. Runs without
// a family or size show the document's default, as RTF makes them explicit.
QStringList describe(const QTextDocument &document);

} // namespace rtftest
