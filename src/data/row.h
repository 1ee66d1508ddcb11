#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>
#include <vector>

namespace kv::data {

// One row of a result. Columns are found by name without regard to case, as
// the shop's tables spell some names in mixed case and the engines fold them
// differently. A null reads as 0, "", false or an invalid date; isNull tells
// it apart. Asking for a column the result does not have is a programming
// error and throws std::out_of_range.
class Row {
public:
    Row(std::shared_ptr<const QStringList> lowerNames, std::vector<QVariant> values);

    int columnCount() const { return static_cast<int>(values_.size()); }

    const QVariant& value(const QString& name) const;
    const QVariant& value(int index) const;

    bool isNull(const QString& name) const;
    int toInt(const QString& name) const;
    qint64 to_int64(const QString& name) const;
    double toDouble(const QString& name) const;
    QString toString(const QString& name) const;
    // true for a true boolean, a non-zero number, or a text that reads
    // "TRUE" once upper-cased and trimmed; null and empty are false.
    bool toBool(const QString& name) const;
    // Dates are 'yyyy-mm-dd' text on SQLite and typed on PostgreSQL.
    QDate toDate(const QString& name) const;
    QTime toTime(const QString& name) const;
    QDateTime toDateTime(const QString& name) const;

private:
    int indexOf(const QString& name) const;

    std::shared_ptr<const QStringList> names_;
    std::vector<QVariant> values_;
};

using Rows = std::vector<Row>;

// Row's rules for single values (scalars).
bool variant_is_null(const QVariant& value);
bool variant_to_bool(const QVariant& value);

} // namespace kv::data
