#include "core/check_digits.h"

namespace kv::core {

namespace {

bool all_digits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

} // namespace

std::optional<int> gtin_check_digit(QStringView body)
{
    if (!all_digits(body))
        return std::nullopt;
    // Weights 3, 1, 3, … from the rightmost digit of the body.
    int sum = 0;
    int weight = 3;
    for (qsizetype i = body.size() - 1; i >= 0; --i) {
        sum += body[i].digitValue() * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

QString with_check_digit(QStringView body)
{
    const auto digit = gtin_check_digit(body);
    return digit ? body.toString() + QString::number(*digit) : QString();
}

bool is_valid_gtin(QStringView code)
{
    const qsizetype n = code.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return false;
    const auto digit = gtin_check_digit(code.left(n - 1));
    return digit && code.back() == QChar(u'0' + *digit);
}

bool is_valid_ean13(QStringView code)
{
    return code.size() == 13 && is_valid_gtin(code);
}

} // namespace kv::core
