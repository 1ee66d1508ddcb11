/*
 * Implements Row's column lookup and typed readers. Each reader resolves its column through value
 * and then converts with a helper from this file. The date and time helpers take either typed
 * values or ISO text, so one reader serves engines that return either.
 */
#include "data/row.h"

#include <stdexcept>

namespace kv::data {
namespace {

QDate variant_to_date(const QVariant& value)
{
    if (variant_is_null(value))
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // A timestamp read as text, 'yyyy-mm-dd hh:mm:ss', keeps only its first ten characters, the
    // date; text that does not parse gives an invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QTime variant_to_time(const QVariant& value)
{
    if (variant_is_null(value))
        return {};
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    QString text = value.toString().trimmed();
    // A full timestamp read as text: the time follows the date.
    if (text.size() > 10 && text[4] == QLatin1Char('-'))
        text = text.mid(11);
    // After the cut, 'yyyy-mm-dd hh:mm:ss' becomes 'hh:mm:ss'. A longer text without a dash at
    // index 4, such as 'hh:mm:ss.zzz', is parsed whole.
    return QTime::fromString(text, Qt::ISODateWithMs);
}

QDateTime variant_to_date_time(const QVariant& value)
{
    if (variant_is_null(value))
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QString text = value.toString().trimmed();
    // Ten characters or fewer is taken as a bare date and read as its start of day.
    if (text.size() <= 10)
        return QDate::fromString(text, Qt::ISODate).startOfDay();
    // The separator at index 10, a space in 'yyyy-mm-dd hh:mm:ss', becomes 'T' so the ISO parser
    // accepts it; a text that already has 'T' is left as it was.
    text[10] = QLatin1Char('T');
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

} // namespace

Row::Row(std::shared_ptr<const QStringList> lowerNames, std::vector<QVariant> values)
    : names_(std::move(lowerNames)), values_(std::move(values))
{
}

int Row::indexOf(const QString& name) const
{
    // Rows are read column by column in the closing's and the counter's
    // loops: the lower-case name callers mostly give is found without
    // building a lowered copy of it.
    const QStringList& names = *names_;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return i;
    }
    // This pass runs only when no name matched exactly, so an exact match wins over an earlier
    // column that differs only in case. Among case-insensitive matches the first in column order
    // wins.
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QVariant& Row::value(const QString& name) const
{
    const int index = indexOf(name);
    if (index < 0)
        throw std::out_of_range("no column \"" + name.toStdString() + "\" in the result");
    return values_[index];
}

const QVariant& Row::value(int index) const
{
    // The range is checked here because indexing values_ directly would not check it.
    if (index < 0 || index >= columnCount())
        throw std::out_of_range("column index " + std::to_string(index) + " out of the result");
    return values_[index];
}

bool Row::isNull(const QString& name) const
{
    return variant_is_null(value(name));
}

int Row::toInt(const QString& name) const
{
    return value(name).toInt();
}

qint64 Row::to_int64(const QString& name) const
{
    return value(name).toLongLong();
}

double Row::toDouble(const QString& name) const
{
    return value(name).toDouble();
}

QString Row::toString(const QString& name) const
{
    return value(name).toString();
}

bool Row::toBool(const QString& name) const
{
    return variant_to_bool(value(name));
}

QDate Row::toDate(const QString& name) const
{
    return variant_to_date(value(name));
}

QTime Row::toTime(const QString& name) const
{
    return variant_to_time(value(name));
}

QDateTime Row::toDateTime(const QString& name) const
{
    return variant_to_date_time(value(name));
}

bool variant_is_null(const QVariant& value)
{
    // Both an empty QVariant and a typed null count as null.
    return !value.isValid() || value.isNull();
}

bool variant_to_bool(const QVariant& value)
{
    if (variant_is_null(value))
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Numbers are compared as doubles, so 0.5 reads true and 0 or 0.0 reads false.
        return value.toDouble() != 0.0;
    default:
        // Any other type goes through its text: ' true ' reads true, while '1', 'yes' or 't' read
        // false.
        return value.toString().trimmed().toUpper() == QLatin1String("TRUE");
    }
}

} // namespace kv::data
