#pragma once
// Text and numbers as the NF-e schemas accept them.

#include <QDateTime>
#include <QString>

namespace kv::fiscal {

// Text fit for the schemas' string type: control characters become blanks,
// typographic quotes and dashes their plain forms, characters beyond Latin-1
// are dropped, blanks are collapsed and trimmed, and the result is cut to
// maxLength characters.
QString cleanXmlText(const QString& text, int maxLength);

// Decimal text with exactly `decimals` places after NBR 5891 rounding ("0"
// is never abbreviated: 0 with 2 places is "0.00"). Negative values are
// refused with an NfeError naming the field.
QString xmlDecimal(double value, int decimals, const char* field);

// "2026-12-13T10:15:00-03:00": local time with its offset, as the schemas
// want it (never "Z").
QString xmlDateTime(const QDateTime& when);

}  // namespace kv::fiscal
