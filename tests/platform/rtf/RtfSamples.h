#pragma once

namespace rtftest {

// A report as a current word processor saves it: generator, style sheet,
// revision ids, info group, Word lists, a field, a picture and theme data.
extern const char kWordProcessorSample[];

// Bullets as the old rich-edit control writes them (\pntext and \pn),
// followed by the NUL some writers append.
extern const char kRichEditSample[];
extern const int kRichEditSampleSize;

} // namespace rtftest
