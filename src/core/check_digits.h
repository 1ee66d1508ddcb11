#pragma once
// GS1 modulus-10 check digits: EAN-13 barcodes and the 13-digit document
// codes read at the counter (payment lines 514…, change vouchers 534…,
// deliveries 520000…, employee badges 56…).

#include <QString>

#include <optional>

namespace kv::core {

// Check digit of a body of digits (12 for EAN-13); nothing when the body is
// empty or holds anything but digits.
std::optional<int> gtin_check_digit(QStringView body);

// The body with its check digit appended; empty when the body is not digits.
QString with_check_digit(QStringView body);

// A GTIN-8, -12, -13 or -14 whose last digit is right.
bool is_valid_gtin(QStringView code);

// A 13-digit code whose last digit is right.
bool is_valid_ean13(QStringView code);

} // namespace kv::core
