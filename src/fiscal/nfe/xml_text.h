#pragma once
// Text and numbers as the NF-e schemas accept them.

#include <QDateTime>
#include <QString>

namespace kv::fiscal {

// Text fit for the schemas' string type: control characters become blanks,
// typographic quotes and dashes their plain forms, characters beyond Latin-1
// are dropped, blanks are collapsed and trimmed, and the result is cut to
// maxLength characters.
QString clean_xml_text(const QString& text, int maxLength);

// A registration number (CNPJ, CPF, IE, CEP) as the schemas want it: the
// punctuation people type ("11.222.333/0001-81", "01001-000") removed,
// letters upper-cased.
QString registration_number(const QString& text);

// A phone number's digits when there are 6 to 14 of them, else empty (the
// phone is optional everywhere and a malformed one must not stop the sale).
QString phone_digits(const QString& text);

// Decimal text with exactly `decimals` places after NBR 5891 rounding ("0"
// is never abbreviated: 0 with 2 places is "0.00"). Negative values are
// refused with an NfeError naming the field.
QString xml_decimal(double value, int decimals, const char* field);

// "2026-12-13T10:15:00-03:00": local time with its offset, as the schemas
// want it (never "Z").
QString xml_date_time(const QDateTime& when);

}  // namespace kv::fiscal
