#include "core/documents.h"

#include <vector>

namespace kv::core {

namespace {

// Value of a character in the modulus-11 sums: its code minus that of "0",
// so digits weigh 0-9 and letters 17-42.
int char_value(QChar c)
{
    return c.unicode() - u'0';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool is_digit_or_letter(QChar c)
{
    return isDigit(c) || (c >= u'A' && c <= u'Z');
}

// Weights run from `first` down to 2 and, for CNPJ, start again at 9.
int modulus11_digit(QStringView body, int first, int restart)
{
    int sum = 0;
    int weight = first;
    for (QChar c : body) {
        sum += char_value(c) * weight;
        weight = weight == 2 ? restart : weight - 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool one_repeated_char(const QString& text)
{
    return text.count(text.front()) == text.size();
}

struct Modulus11Shape {
    qsizetype bodyLength;
    bool (*allowed)(QChar);
    int firstWeight;   // of the first check digit's sum
    int secondWeight;  // of the second's, which also covers the first digit
    int restartWeight; // weight that follows 2
};

QString check_digits(const QString& body, const Modulus11Shape& shape)
{
    if (body.size() != shape.bodyLength)
        return {};
    for (QChar c : body)
        if (!shape.allowed(c))
            return {};
    const QString first = QString::number(modulus11_digit(body, shape.firstWeight, shape.restartWeight));
    const QString second = QString::number(modulus11_digit(body + first, shape.secondWeight, shape.restartWeight));
    return first + second;
}

QString punctuated(const QString& digits, const std::vector<std::pair<qsizetype, QChar>>& marks)
{
    QString out = digits;
    for (auto it = marks.rbegin(); it != marks.rend(); ++it)
        out.insert(it->first, it->second);
    return out;
}

} // namespace

QString document_chars(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c != u'.' && c != u'-' && c != u'/' && !c.isSpace())
            out += c.toUpper();
    return out;
}

QString cpf_check_digits(const QString& body)
{
    return check_digits(body, {9, isDigit, 10, 11, 11});
}

QString cnpj_check_digits(const QString& body)
{
    return check_digits(body, {12, is_digit_or_letter, 5, 6, 9});
}

bool is_valid_cpf(const QString& text)
{
    const QString cpf = document_chars(text);
    return cpf.size() == 11 && !one_repeated_char(cpf) && cpf_check_digits(cpf.left(9)) == cpf.right(2);
}

bool is_valid_cnpj(const QString& text)
{
    const QString cnpj = document_chars(text);
    return cnpj.size() == 14 && !one_repeated_char(cnpj) && cnpj_check_digits(cnpj.left(12)) == cnpj.right(2);
}

QString format_cpf(const QString& text)
{
    const QString cpf = document_chars(text);
    if (cpf.size() != 11)
        return text;
    return punctuated(cpf, {{3, u'.'}, {6, u'.'}, {9, u'-'}});
}

QString format_cnpj(const QString& text)
{
    const QString cnpj = document_chars(text);
    if (cnpj.size() != 14)
        return text;
    return punctuated(cnpj, {{2, u'.'}, {5, u'.'}, {8, u'/'}, {12, u'-'}});
}

QString digits_only(const QString& text)
{
    QString d;
    for (const QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace kv::core
