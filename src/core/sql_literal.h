#pragma once
// The one writer of values into SQL text (the journals of closings). Values
// that come from outside are bound parameters elsewhere; here they are
// written so that a journal reads back exactly.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <stdexcept>

namespace kv::core {

// A value that cannot be written as a literal; the message names the problem.
class SqlLiteralError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Rounded to 5 decimals by NBR 5891, "." as decimal point, no thousands
// separator: 1234.5 -> 1234.50000, -2 -> -2.00000, -0.000001 -> 0.00000.
QString sql_number(double value);

QString sql_integer(qint64 value);

// Single-quoted, quotes doubled. Control characters (below 0x20 and 0x7F)
// are refused: they would break the one-statement-a-line journal.
QString sql_text(const QString& text);

// null when absent.
QString sql_text(const std::optional<QString>& text);

// 'yyyy-mm-dd', 'hh:mm:ss', 'yyyy-mm-dd hh:mm:ss'; null when invalid.
QString sql_date(const QDate& date);
QString sql_time(const QTime& time);
QString sql_timestamp(const QDateTime& timestamp);

QString sql_bool(bool value);

} // namespace kv::core
