#pragma once
// Reading and showing money and quantities the way the counter does:
// "," for decimals, "." for thousands.

#include <QString>

namespace kv::core {

// Keeps only the digits, "," and "-" of the text and reads "," as the decimal
// separator, so "1.234,50" is 1234.5. Empty (or unreadable) text reads as 0.
double valor_texto(const QString& text);

enum class NumberRule {
    Dec2,           // "###,###,##0.00", NBR 5891, aligned in 14
    Dec3,           // "##,###,##0.000", ordinary rounding, aligned in 14
    Dec4,           // "#,###,##0.0000", ordinary rounding, aligned in 14
    Dec5,           // "###,###,##0.00000", NBR 5891, aligned in 17
    Dec2Truncated,  // text cut after the third decimal, "###,##0.00", aligned in 10
};

// The value by the rule, without padding: "1.234,50", "-0,33", "0,000".
QString format_number(double value, NumberRule rule);

// The same, right-aligned in the rule's width (longer texts are not cut).
QString format_number_aligned(double value, NumberRule rule);

} // namespace kv::core
