#pragma once
// Text laid out in the fixed columns of a receipt printer.

#include <QString>

namespace kv::core {

// The text padded with blanks on the right, or cut, to `width` characters.
QString left_column(const QString& text, int width);

// The text padded with blanks on the left to `width` characters; a longer text
// keeps its last `width` characters.
QString right_column(const QString& text, int width);

// The text centred in `width` characters: padded with `width` blanks on each
// side, then the middle `width` taken, so "ABC" in 10 is four blanks, ABC and
// three blanks.
QString centred(const QString& text, int width);

// A line no wider than `width`, so that the printer never wraps it and breaks
// the layout: trailing blanks go first, then the padding inside the line (the
// longest run of blanks loses one at a time, keeping at least one), and only
// then is the end cut. An amount aligned in a padded column keeps its digits.
QString fit_width(const QString& line, int width);

} // namespace kv::core
