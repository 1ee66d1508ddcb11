/*
 * Writes numbers, integers, texts, dates, times and booleans as SQL literal text. Numbers go
 * through round_digits at five places. Texts are checked for control characters and then quoted.
 * Invalid dates and times, and absent texts, become the shared null literal.
 */
#include "core/sql_literal.h"

#include "core/rounding.h"

#include <cmath>

namespace kv::core {

namespace {

const QString null = QStringLiteral("null");

QString quoted(const QString& text)
{
    return u'\'' + text + u'\'';
}

} // namespace

QString sql_number(double value)
{
    if (!std::isfinite(value))
        throw SqlLiteralError("número não finito não pode ser escrito em SQL");
    // Rounding to digit text avoids formatting the double directly. A result of zero has its sign
    // cleared, so -0.000001 writes 0.00000.
    const DecimalDigits digits = round_digits(value, 5, RoundingMode::Nbr5891);
    return (digits.negative ? QStringLiteral("-") : QString()) + digits.integer + u'.' + digits.fraction;
}

QString sql_integer(qint64 value)
{
    return QString::number(value);
}

QString sql_text(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The message gives the position counting from one. It shows the text with every copy of
        // the offending character replaced by '?'.
        if (c < 0x20 || c == 0x7F)
            throw SqlLiteralError(QStringLiteral("caractere de controle 0x%1 na posição %2 do texto \"%3\"")
                                      .arg(int(c), 2, 16, QChar(u'0'))
                                      .arg(i + 1)
                                      .arg(QString(text).replace(QChar(c), u'?'))
                                      .toStdString());
    }
    return quoted(QString(text).replace(u'\'', QStringLiteral("''")));
}

QString sql_text(const std::optional<QString>& text)
{
    return text ? sql_text(*text) : null;
}

QString sql_date(const QDate& date)
{
    return date.isValid() ? quoted(date.toString(QStringLiteral("yyyy-MM-dd"))) : null;
}

QString sql_time(const QTime& time)
{
    return time.isValid() ? quoted(time.toString(QStringLiteral("HH:mm:ss"))) : null;
}

QString sql_timestamp(const QDateTime& timestamp)
{
    return timestamp.isValid() ? quoted(timestamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : null;
}

QString sql_bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace kv::core
