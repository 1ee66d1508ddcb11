#include "core/numbers.h"

#include "core/rounding.h"

namespace kv::core {

namespace {

struct RuleShape {
    int decimals;
    int width;
    RoundingMode mode;
};

RuleShape shape_of(NumberRule rule)
{
    switch (rule) {
    case NumberRule::Dec2: return {2, 14, RoundingMode::Nbr5891};
    case NumberRule::Dec3: return {3, 14, RoundingMode::HalfUp};
    case NumberRule::Dec4: return {4, 14, RoundingMode::HalfUp};
    case NumberRule::Dec5: return {5, 17, RoundingMode::Nbr5891};
    case NumberRule::Dec2Truncated: return {2, 10, RoundingMode::HalfUp};
    }
    return {2, 14, RoundingMode::Nbr5891};
}

QString grouped(const QString& integer)
{
    QString out;
    const qsizetype n = integer.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += integer[i];
    }
    return out;
}

} // namespace

double valor_texto(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == u',' || c == u'-')
            kept += c;
    kept.replace(u',', u'.');
    return kept.toDouble();  // 0 when empty or unreadable
}

QString format_number(double value, NumberRule rule)
{
    const RuleShape shape = shape_of(rule);
    if (rule == NumberRule::Dec2Truncated)
        value = toDouble(truncate_digits(value, 3));
    const DecimalDigits digits = round_digits(value, shape.decimals, shape.mode);
    return (digits.negative ? QStringLiteral("-") : QString()) + grouped(digits.integer) + u',' + digits.fraction;
}

QString format_number_aligned(double value, NumberRule rule)
{
    return format_number(value, rule).rightJustified(shape_of(rule).width, u' ');
}

} // namespace kv::core
