#pragma once
// Rounding of money and quantities. Values are doubles, as stored, but the
// decision is taken on their shortest decimal text, so that 2.675 (held as
// 2.67499999…) rounds as the 2.675 the operator typed.

#include <QString>

namespace kv::core {

enum class RoundingMode {
    Nbr5891,  // ties go to the even digit (ABNT NBR 5891)
    HalfUp,   // ties go away from zero
};

// A rounded value as decimal digits: no exponent, no thousands separator.
struct DecimalDigits {
    bool negative = false;  // never set for a value that rounds to zero
    QString integer;        // at least "0"
    QString fraction;       // exactly the requested number of digits
};

// Rounds to `decimals` places (0..15). A dropped part within 0.00001 of a
// half unit of the last kept place counts as an exact half.
DecimalDigits round_digits(double value, int decimals, RoundingMode mode);

// Keeps `decimals` places of the value's shortest text, dropping the rest.
DecimalDigits truncate_digits(double value, int decimals);

double toDouble(const DecimalDigits& digits);

// Rounds by ABNT NBR 5891: 2.675 -> 2.68, 2.665 -> 2.66, 2.665001 -> 2.67.
double round_nbr5891(double value, int decimals);

// Ordinary rounding, half away from zero.
double round_half_up(double value, int decimals);

// Whole cents of an amount rounded by NBR 5891; money is compared this way.
qint64 to_cents(double amount);

} // namespace kv::core
