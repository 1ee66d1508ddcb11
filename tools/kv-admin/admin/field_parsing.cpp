#include "tools/kv-admin/admin/field_parsing.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <limits>

namespace kv::admin {

namespace {

template <typename T>
std::optional<T> firstValid(const QString& text, const QStringList& formats, T (*read)(const QString&, const QString&))
{
    for (const QString& format : formats) {
        const T value = read(text, format);
        if (value.isValid())
            return value;
    }
    return std::nullopt;
}

QDate read_date(const QString& text, const QString& format) { return QDate::fromString(text, format); }
QTime read_time(const QString& text, const QString& format) { return QTime::fromString(text, format); }
QDateTime read_date_time(const QString& text, const QString& format) { return QDateTime::fromString(text, format); }

template <typename T>
std::optional<QVariant> asVariant(const std::optional<T>& value)
{
    return value ? std::optional<QVariant>(QVariant::fromValue(*value)) : std::nullopt;
}

} // namespace

std::optional<double> parse_number(const QString& text)
{
    static const QRegularExpression comma(QStringLiteral("^-?(\\d+|\\d{1,3}(\\.\\d{3})+)(,\\d+)?$"));
    static const QRegularExpression point(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString t = text.trimmed();
    QString plain;
    if (point.match(t).hasMatch())
        plain = t;
    else if (comma.match(t).hasMatch())
        plain = QString(t).remove(u'.').replace(u',', u'.');
    else
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<bool> parse_boolean(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == u"S" || t == u"SIM" || t == u"TRUE" || t == u"1" || t == u"V" || t == u"VERDADEIRO")
        return true;
    if (t == u"N" || t == u"NAO" || t == u"NÃO" || t == u"FALSE" || t == u"0" || t == u"F" || t == u"FALSO")
        return false;
    return std::nullopt;
}

std::optional<QVariant> parse_field(const QString& text, data::ColumnType type)
{
    using data::ColumnType;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return QVariant(text);
    case ColumnType::Integer:
    case ColumnType::AutoInc: {
        bool ok = false;
        const qlonglong value = t.toLongLong(&ok);
        if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return QVariant(int(value));
    }
    case ColumnType::Float:
        return asVariant(parse_number(t));
    case ColumnType::Boolean:
        return asVariant(parse_boolean(t));
    case ColumnType::Date:
        return asVariant(firstValid<QDate>(t, {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}, read_date));
    case ColumnType::Time:
        return asVariant(firstValid<QTime>(t, {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}, read_time));
    case ColumnType::Timestamp:
        return asVariant(firstValid<QDateTime>(
            t, {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss")}, read_date_time));
    case ColumnType::Graphic:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kv::admin
