#include "core/rounding.h"

#include <charconv>
#include <cmath>
#include <optional>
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

// Most amounts lie far from a tie, and their rounding can be read off the
// scaled binary value without writing it out: the binary error of a value
// below 10^11 units of the last place is far smaller than the margin kept
// around the half. Near a half, or for larger magnitudes, the text decides.
struct Unidades {
    qint64 units;  // of the last kept place, without the sign
    qint64 unit;   // 10^decimals
    bool negative;
};

std::optional<Unidades> round_far_from_tie(double value, int decimals)
{
    static constexpr qint64 kPowers[] = {1LL,
                                         10LL,
                                         100LL,
                                         1000LL,
                                         10000LL,
                                         100000LL,
                                         1000000LL,
                                         10000000LL,
                                         100000000LL,
                                         1000000000LL,
                                         10000000000LL,
                                         100000000000LL,
                                         1000000000000LL,
                                         10000000000000LL,
                                         100000000000000LL,
                                         1000000000000000LL};
    const qint64 unit = kPowers[decimals];
    const double scaled = std::fabs(value) * double(unit);
    if (!(scaled < 1e11))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double rest = scaled - whole;
    if (std::fabs(rest - 0.5) < 0.01)
        return std::nullopt;
    const qint64 units = qint64(whole) + (rest > 0.5 ? 1 : 0);
    return Unidades{units, unit, std::signbit(value) && units != 0};
}

DecimalDigits digits_of(const Unidades& u, int decimals)
{
    DecimalDigits digits;
    digits.negative = u.negative;
    digits.integer = QString::number(u.units / u.unit);
    if (decimals > 0)
        digits.fraction = QString::number(u.units % u.unit).rightJustified(decimals, u'0');
    return digits;
}

// Both operands are exact doubles, so the quotient is the double nearest the
// decimal, as reading its text would give.
double double_of(const Unidades& u)
{
    const double magnitude = double(u.units) / double(u.unit);
    return u.negative ? -magnitude : magnitude;
}

} // namespace

DecimalDigits round_digits(double value, int decimals, RoundingMode mode)
{
    check_arguments(value, decimals);
    if (const std::optional<Unidades> rapido = round_far_from_tie(value, decimals))
        return digits_of(*rapido, decimals);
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
    check_arguments(value, decimals);
    if (const std::optional<Unidades> rapido = round_far_from_tie(value, decimals))
        return double_of(*rapido);
    return toDouble(round_digits(value, decimals, RoundingMode::Nbr5891));
}

double round_half_up(double value, int decimals)
{
    check_arguments(value, decimals);
    if (const std::optional<Unidades> rapido = round_far_from_tie(value, decimals))
        return double_of(*rapido);
    return toDouble(round_digits(value, decimals, RoundingMode::HalfUp));
}

qint64 to_cents(double amount)
{
    check_arguments(amount, 2);
    if (const std::optional<Unidades> rapido = round_far_from_tie(amount, 2))
        return rapido->negative ? -rapido->units : rapido->units;
    const DecimalDigits digits = round_digits(amount, 2, RoundingMode::Nbr5891);
    const qint64 cents = (digits.integer + digits.fraction).toLongLong();
    return digits.negative ? -cents : cents;
}

} // namespace kv::core
