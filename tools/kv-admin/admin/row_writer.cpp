/*
 * Builds parameterised INSERT statements with table and column names quoted for the connection's
 * engine. insertRow and insert_row_returning_key write one row per call, while BulkInserter
 * gathers the values of many rows and sends them in batches. The batch size is
 * values_per_statement divided by the column count. Every full batch reuses one prepared
 * statement; flush sends the remaining partial batch as a one-off statement sized to it.
 */
#include "tools/kv-admin/admin/row_writer.h"

#include "data/catalogue/sql_identifier.h"
#include "data/prepared_statement.h"

#include <algorithm>
#include <stdexcept>

namespace kv::admin {

namespace {

// Values a statement. PostgreSQL gains from every round trip saved. SQLite
// has no round trips and looks each '?' up by a linear walk when it is
// bound, so long statements cost it the square of their length: one row a
// statement, prepared once, is its fastest.
int values_per_statement(data::Engine engine)
{
    return engine == data::Engine::SQLite ? 1 : 2000;
}

QString placeholders(int count)
{
    // Three columns give "(?,?,?)"; a count of zero gives "()".
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return u'(' + marks.join(u',') + u')';
}

QString insert_head(const data::Connection& connection, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << data::quote_identifier(column, connection.engine());
    return QStringLiteral("insert into %1 (%2) values ")
        .arg(data::quote_identifier(table, connection.engine()), quoted.join(u','));
}

QStringList columns_of(const Fields& fields)
{
    QStringList columns;
    for (const auto& field : fields)
        columns << field.first;
    return columns;
}

QVariantList values_of(const Fields& fields)
{
    QVariantList values;
    for (const auto& field : fields)
        values << field.second;
    return values;
}

QString single_row_insert(const data::Connection& connection, const QString& table, const Fields& fields)
{
    // Columns and values both come from the same Fields in the same order, so each '?' lines up
    // with its value.
    return insert_head(connection, table, columns_of(fields)) + placeholders(int(fields.size()));
}

} // namespace

void insertRow(data::Connection& connection, const QString& table, const Fields& fields)
{
    connection.exec(single_row_insert(connection, table, fields), values_of(fields));
}

qint64 insert_row_returning_key(data::Connection& connection, const QString& table, const Fields& fields,
                             const QString& keyColumn)
{
    return connection.insert_returning_key(single_row_insert(connection, table, fields),
                                         data::quote_identifier(keyColumn, connection.engine()), values_of(fields));
}

// On PostgreSQL with 23 columns, a batch is 2000/23 = 86 rows; on SQLite it is always 1. The outer
// max keeps at least one row per batch when there are more than 2000 columns, and the inner max
// avoids dividing by zero columns.
BulkInserter::BulkInserter(data::Connection& connection, const QString& table, const QStringList& columns)
    : connection_(connection)
    , head_(insert_head(connection, table, columns))
    , rowPlaceholders_(placeholders(int(columns.size())))
    , columnCount_(int(columns.size()))
    , rowsPerStatement_(std::max(1, values_per_statement(connection.engine()) / std::max(1, int(columns.size()))))
{
}

BulkInserter::~BulkInserter() = default;

QString BulkInserter::statement_for(int rows) const
{
    QStringList all;
    for (int i = 0; i < rows; ++i)
        all << rowPlaceholders_;
    return head_ + all.join(u',');
}

void BulkInserter::add(const QVariantList& values)
{
    if (values.size() != columnCount_)
        throw std::invalid_argument("number of values differs from the number of columns");
    pending_ << values;
    // pending_ holds values flat, row after row, so a full batch is rowsPerStatement_ times
    // columnCount_ values, for example 86 times 23 = 1978.
    if (pending_.size() == qsizetype(rowsPerStatement_) * columnCount_) {
        if (!fullStatement_)
            fullStatement_ = std::make_unique<data::PreparedStatement>(connection_, statement_for(rowsPerStatement_));
        fullStatement_->exec(pending_);
        written_ += rowsPerStatement_;
        pending_.clear();
    }
}

void BulkInserter::flush()
{
    if (pending_.isEmpty())
        return;
    // add only ever appends whole rows, so this division is exact; 40 pending rows of 23 columns
    // give 920 values and 40 rows.
    const int rows = int(pending_.size() / columnCount_);
    connection_.exec(statement_for(rows), pending_);
    written_ += rows;
    pending_.clear();
}

} // namespace kv::admin
