#include "core/rounding.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kv::core {

namespace {

// How far from an exact half, in units of the last kept place, a dropped part
// still counts as a tie. It absorbs the binary error of values such as 2.675.
constexpr double tieTolerance = 0.00001;

// Shortest fixed-point text that reads back as the same double.
QString shortest_text(double magnitude)
{
    // The longest fixed text of a double (the smallest subnormal) is under
    // 400 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    if (result.ec != std::errc())
        throw std::invalid_argument("valor numérico sem representação decimal");
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

void check_arguments(double value, int decimals)
{
    if (decimals < 0 || decimals > 15)
        throw std::invalid_argument("casas decimais fora de 0 a 15");
    if (!std::isfinite(value))
        throw std::invalid_argument("valor numérico não finito");
}

DecimalDigits split(double value, int decimals, QString* dropped)
{
    const QString text = shortest_text(std::fabs(value));
    const qsizetype point = text.indexOf(u'.');
    DecimalDigits digits;
    digits.negative = std::signbit(value);
    digits.integer = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    digits.fraction = fraction.left(decimals).leftJustified(decimals, u'0');
    if (dropped)
        *dropped = fraction.mid(decimals);
    return digits;
}

bool is_zero(const DecimalDigits& digits)
{
    for (const QString* part : {&digits.integer, &digits.fraction})
        for (QChar c : *part)
            if (c != u'0')
                return false;
    return true;
}

void drop_negative_zero(DecimalDigits& digits)
{
    if (is_zero(digits))
        digits.negative = false;
}

// Adds one unit of the last kept place.
void increment(DecimalDigits& digits)
{
    QString all = digits.integer + digits.fraction;
    qsizetype i = all.size() - 1;
    for (; i >= 0; --i) {
        if (all[i] == u'9') {
            all[i] = u'0';
        } else {
            all[i] = QChar(all[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        all.prepend(u'1');
    const qsizetype integerLength = all.size() - digits.fraction.size();
    digits.integer = all.left(integerLength);
    digits.fraction = all.mid(integerLength);
}

int last_kept_digit(const DecimalDigits& digits)
{
    const QString& source = digits.fraction.isEmpty() ? digits.integer : digits.fraction;
    return source.back().digitValue();
}

} // namespace

DecimalDigits round_digits(double value, int decimals, RoundingMode mode)
{
    check_arguments(value, decimals);
    QString dropped;
    DecimalDigits digits = split(value, decimals, &dropped);
    // Only the first few dropped digits matter against the tolerance.
    const double rest = dropped.isEmpty() ? 0.0 : (QStringLiteral("0.") + dropped.left(12)).toDouble();
    bool up = false;
    if (rest > 0.5 + tieTolerance)
        up = true;
    else if (rest >= 0.5 - tieTolerance)
        up = mode == RoundingMode::HalfUp || last_kept_digit(digits) % 2 == 1;
    if (up)
        increment(digits);
    drop_negative_zero(digits);
    return digits;
}

DecimalDigits truncate_digits(double value, int decimals)
{
    check_arguments(value, decimals);
    DecimalDigits digits = split(value, decimals, nullptr);
    drop_negative_zero(digits);
    return digits;
}

double toDouble(const DecimalDigits& digits)
{
    QString text = digits.integer;
    if (!digits.fraction.isEmpty())
        text += u'.' + digits.fraction;
    const double magnitude = text.toDouble();
    return digits.negative ? -magnitude : magnitude;
}

double round_nbr5891(double value, int decimals)
{
    return toDouble(round_digits(value, decimals, RoundingMode::Nbr5891));
}

double round_half_up(double value, int decimals)
{
    return toDouble(round_digits(value, decimals, RoundingMode::HalfUp));
}

qint64 to_cents(double amount)
{
    const DecimalDigits digits = round_digits(amount, 2, RoundingMode::Nbr5891);
    const qint64 cents = (digits.integer + digits.fraction).toLongLong();
    return digits.negative ? -cents : cents;
}

} // namespace kv::core
