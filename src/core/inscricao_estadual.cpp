#include "core/inscricao_estadual.h"

#include "core/documents.h"

#include <QHash>

#include <functional>

namespace kv::core {

namespace {

int digit(const QString& d, qsizetype i)
{
    return d[i].digitValue();
}

// Weights 2, 3, …, `maxWeight`, 2, 3, … from the rightmost digit leftwards:
// the form most states use.
int sum_from_right(QStringView d, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        sum += d[i].digitValue() * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    return sum;
}

int weighted_sum(QStringView d, std::initializer_list<int> weights)
{
    int sum = 0;
    qsizetype i = 0;
    for (int weight : weights)
        sum += d[i++].digitValue() * weight;
    return sum;
}

// Eleven minus the remainder, with 0 in place of 10 and 11.
int modulo11(int sum)
{
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// Eleven minus the remainder, less ten when it has two digits.
int modulo11_less_ten(int sum)
{
    const int value = 11 - sum % 11;
    return value >= 10 ? value - 10 : value;
}

// The sum times ten, modulo eleven, with 0 in place of 10.
int times_ten_modulo11(int sum)
{
    const int value = sum * 10 % 11;
    return value == 10 ? 0 : value;
}

bool starts_with_any(const QString& d, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes)
        if (d.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// One check digit over the first `length` digits, `maxWeight` as in
// sum_from_right, compared with the digit that follows them.
bool last_digit_modulo11(const QString& d, int length, int maxWeight)
{
    return d.size() == length + 1 && modulo11(sum_from_right(QStringView(d).left(length), maxWeight)) == digit(d, length);
}

bool two_digits_modulo11(const QString& d, int maxWeight)
{
    const qsizetype body = d.size() - 2;
    return modulo11(sum_from_right(QStringView(d).left(body), maxWeight)) == digit(d, body) &&
           modulo11(sum_from_right(QStringView(d).left(body + 1), maxWeight)) == digit(d, body + 1);
}

bool valid_ac(const QString& d)
{
    return d.size() == 13 && d.startsWith(u"01") && two_digits_modulo11(d, 9);
}

bool valid_al(const QString& d)
{
    static const QString companyTypes = QStringLiteral("03578");
    return d.size() == 9 && d.startsWith(u"24") && companyTypes.contains(d[2]) &&
           times_ten_modulo11(sum_from_right(QStringView(d).left(8), 9)) == digit(d, 8);
}

bool valid_ap(const QString& d)
{
    if (d.size() != 9 || !d.startsWith(u"03"))
        return false;
    const int number = d.left(8).toInt();
    int p = 0;
    int onEleven = 0;
    if (number <= 3017000) {
        p = 5;
    } else if (number <= 3019022) {
        p = 9;
        onEleven = 1;
    }
    const int value = 11 - (p + sum_from_right(QStringView(d).left(8), 9)) % 11;
    const int check = value == 10 ? 0 : value == 11 ? onEleven : value;
    return check == digit(d, 8);
}

bool valid_am(const QString& d)
{
    if (d.size() != 9)
        return false;
    const int sum = sum_from_right(QStringView(d).left(8), 9);
    return (sum < 11 ? 11 - sum : modulo11(sum)) == digit(d, 8);
}

// Eight or nine digits; the second check digit is computed first and takes
// part in the first. The digit before the six or seven of the body chooses
// the modulus.
bool valid_ba(const QString& d)
{
    if (d.size() != 8 && d.size() != 9)
        return false;
    const qsizetype body = d.size() - 2;
    const bool byEleven = QStringLiteral("679").contains(d[d.size() == 8 ? 0 : 1]);
    const auto check = [byEleven](int sum) {
        if (byEleven)
            return modulo11(sum);
        return sum % 10 == 0 ? 0 : 10 - sum % 10;
    };
    const int second = check(sum_from_right(QStringView(d).left(body), 9));
    const QString withSecond = d.left(body) + QString::number(second);
    const int first = check(sum_from_right(withSecond, 9));
    return first == digit(d, body) && second == digit(d, body + 1);
}

bool valid_df(const QString& d)
{
    return d.size() == 13 && d.startsWith(u"07") && two_digits_modulo11(d, 9);
}

bool valid_go(const QString& d)
{
    if (d.size() != 9 || !starts_with_any(d, {"10", "11", "15", "2"}))
        return false;
    const int number = d.left(8).toInt();
    // Registrations issued before the rule for remainder 1 was fixed.
    if (number == 11094402)
        return digit(d, 8) <= 1;
    const int rest = sum_from_right(QStringView(d).left(8), 9) % 11;
    int check = 11 - rest;
    if (rest == 0)
        check = 0;
    else if (rest == 1)
        check = number >= 10103105 && number <= 10119997 ? 1 : 0;
    return check == digit(d, 8);
}

bool valid_ma(const QString& d)
{
    return d.startsWith(u"12") && last_digit_modulo11(d, 8, 9);
}

// Shorter registrations are completed with zeros on the left.
bool valid_mt(const QString& d)
{
    return d.size() >= 9 && d.size() <= 11 && last_digit_modulo11(d.rightJustified(11, u'0'), 10, 9);
}

bool valid_ms(const QString& d)
{
    return starts_with_any(d, {"28", "50"}) && last_digit_modulo11(d, 8, 9);
}

// The first digit sums the digits of the products by 1 and 2 alternately,
// over the registration with a zero after the city code.
bool valid_mg(const QString& d)
{
    if (d.size() != 13)
        return false;
    const QString spread = d.left(3) + QLatin1Char('0') + d.mid(3, 8);
    int sum = 0;
    for (qsizetype i = 0; i < spread.size(); ++i) {
        const int product = digit(spread, i) * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    const int first = (10 - sum % 10) % 10;
    const int second = modulo11(sum_from_right(QStringView(d).left(12), 11));
    return first == digit(d, 11) && second == digit(d, 12);
}

bool valid_pa(const QString& d)
{
    return d.startsWith(u"15") && last_digit_modulo11(d, 8, 9);
}

bool valid_pr(const QString& d)
{
    return d.size() == 10 && two_digits_modulo11(d, 7);
}

// Nine digits since the current register; fourteen in the older one.
bool valid_pe(const QString& d)
{
    if (d.size() == 9)
        return two_digits_modulo11(d, 9);
    return d.size() == 14 &&
           modulo11_less_ten(weighted_sum(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})) == digit(d, 13);
}

bool valid_rj(const QString& d)
{
    return last_digit_modulo11(d, 7, 7);
}

bool valid_rn(const QString& d)
{
    return (d.size() == 9 || d.size() == 10) && d.startsWith(u"20") &&
           times_ten_modulo11(sum_from_right(QStringView(d).left(d.size() - 1), 10)) == digit(d, d.size() - 1);
}

bool valid_rs(const QString& d)
{
    return last_digit_modulo11(d, 9, 9);
}

bool valid_ro(const QString& d)
{
    return d.size() == 14 && modulo11_less_ten(sum_from_right(QStringView(d).left(13), 9)) == digit(d, 13);
}

bool valid_rr(const QString& d)
{
    return d.size() == 9 && d.startsWith(u"24") &&
           weighted_sum(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == digit(d, 8);
}

// Twelve digits with checks in the ninth and twelfth places; a rural
// producer's "P" is followed by twelve digits with the check in the ninth.
bool valid_sp(const QString& d)
{
    const auto check = [](int sum) { return sum % 11 % 10; };
    if (d.startsWith(u'P')) {
        const QString rural = d.mid(1);
        return rural.size() == 12 && !rural.contains(u'P') &&
               check(weighted_sum(rural, {1, 3, 4, 5, 6, 7, 8, 10})) == digit(rural, 8);
    }
    return d.size() == 12 && check(weighted_sum(d, {1, 3, 4, 5, 6, 7, 8, 10})) == digit(d, 8) &&
           check(weighted_sum(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == digit(d, 11);
}

// Eleven digits whose third and fourth give the kind of company and stay out
// of the sum, or nine digits without them.
bool valid_to(const QString& d)
{
    if (d.size() == 9)
        return last_digit_modulo11(d, 8, 9);
    static const QStringList kinds = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("99")};
    return d.size() == 11 && kinds.contains(d.mid(2, 2)) && last_digit_modulo11(d.left(2) + d.mid(4), 8, 9);
}

bool nine_digits_modulo11(const QString& d)
{
    return last_digit_modulo11(d, 8, 9);
}

struct State {
    std::function<bool(const QString&)> valid;
    QStringList masks; // '9' takes a digit; one mask for each length the state issues
};

const QHash<QString, State>& states()
{
    static const QHash<QString, State> table = {
        {QStringLiteral("AC"), {valid_ac, {QStringLiteral("99.999.999/999-99")}}},
        {QStringLiteral("AL"), {valid_al, {QStringLiteral("999999999")}}},
        {QStringLiteral("AP"), {valid_ap, {QStringLiteral("999999999")}}},
        {QStringLiteral("AM"), {valid_am, {QStringLiteral("99.999.999-9")}}},
        {QStringLiteral("BA"), {valid_ba, {QStringLiteral("999999-99"), QStringLiteral("9999999-99")}}},
        {QStringLiteral("CE"), {nine_digits_modulo11, {QStringLiteral("99999999-9")}}},
        {QStringLiteral("DF"), {valid_df, {QStringLiteral("99999999999-99")}}},
        {QStringLiteral("ES"), {nine_digits_modulo11, {QStringLiteral("999.999.99-9")}}},
        {QStringLiteral("GO"), {valid_go, {QStringLiteral("99.999.999-9")}}},
        {QStringLiteral("MA"), {valid_ma, {QStringLiteral("999999999")}}},
        {QStringLiteral("MT"), {valid_mt, {QStringLiteral("9999999999-9")}}},
        {QStringLiteral("MS"), {valid_ms, {QStringLiteral("99999999-9")}}},
        {QStringLiteral("MG"), {valid_mg, {QStringLiteral("999.999.999/9999")}}},
        {QStringLiteral("PA"), {valid_pa, {QStringLiteral("99-999999-9")}}},
        {QStringLiteral("PB"), {nine_digits_modulo11, {QStringLiteral("99999999-9")}}},
        {QStringLiteral("PR"), {valid_pr, {QStringLiteral("99999999-99")}}},
        {QStringLiteral("PE"), {valid_pe, {QStringLiteral("9999999-99"), QStringLiteral("99.9.999.9999999-9")}}},
        {QStringLiteral("PI"), {nine_digits_modulo11, {QStringLiteral("999999999")}}},
        {QStringLiteral("RJ"), {valid_rj, {QStringLiteral("99.999.99-9")}}},
        {QStringLiteral("RN"), {valid_rn, {QStringLiteral("99.999.999-9"), QStringLiteral("99.9.999.999-9")}}},
        {QStringLiteral("RS"), {valid_rs, {QStringLiteral("999/9999999")}}},
        {QStringLiteral("RO"), {valid_ro, {QStringLiteral("9999999999999-9")}}},
        {QStringLiteral("RR"), {valid_rr, {QStringLiteral("99999999-9")}}},
        {QStringLiteral("SC"), {nine_digits_modulo11, {QStringLiteral("999.999.999")}}},
        {QStringLiteral("SP"), {valid_sp, {QStringLiteral("999.999.999.999"), QStringLiteral("P-99999999.9/999")}}},
        {QStringLiteral("SE"), {nine_digits_modulo11, {QStringLiteral("99999999-9")}}},
        {QStringLiteral("TO"), {valid_to, {QStringLiteral("99999999999"), QStringLiteral("999999999")}}},
    };
    return table;
}

// Digits only, but for the rural producer's "P" of São Paulo.
bool well_formed(const QString& chars)
{
    if (chars.isEmpty())
        return false;
    for (qsizetype i = 0; i < chars.size(); ++i)
        if (!chars[i].isDigit() && !(i == 0 && chars[i] == u'P'))
            return false;
    return true;
}

const State* state(const QString& uf)
{
    const auto it = states().find(uf.trimmed().toUpper());
    return it == states().end() ? nullptr : &*it;
}

} // namespace

const QStringList& unidades_federativas()
{
    static const QStringList list = [] {
        QStringList ufs = states().keys();
        ufs.sort();
        return ufs;
    }();
    return list;
}

bool is_valid_uf(const QString& uf)
{
    return state(uf) != nullptr;
}

bool is_valid_inscricao_estadual(const QString& uf, const QString& text)
{
    const State* rules = state(uf);
    const QString chars = document_chars(text);
    return rules && well_formed(chars) && rules->valid(chars);
}

QString format_inscricao_estadual(const QString& uf, const QString& text)
{
    if (!is_valid_inscricao_estadual(uf, text))
        return text;
    QString chars = document_chars(text);
    if (uf.trimmed().toUpper() == u"MT")
        chars = chars.rightJustified(11, u'0');
    for (const QString& mask : state(uf)->masks) {
        if (mask.count(u'9') + mask.count(u'P') != chars.size() || mask.startsWith(u'P') != chars.startsWith(u'P'))
            continue;
        QString out;
        qsizetype next = 0;
        for (QChar m : mask)
            out += (m == u'9' || m == u'P') ? chars[next++] : m;
        return out;
    }
    return chars;
}

} // namespace kv::core
