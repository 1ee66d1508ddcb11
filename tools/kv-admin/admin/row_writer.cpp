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
int valuesPerStatement(data::Engine engine)
{
    return engine == data::Engine::SQLite ? 1 : 2000;
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return u'(' + marks.join(u',') + u')';
}

QString insertHead(const data::Connection& connection, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << data::quoteIdentifier(column, connection.engine());
    return QStringLiteral("insert into %1 (%2) values ")
        .arg(data::quoteIdentifier(table, connection.engine()), quoted.join(u','));
}

QStringList columnsOf(const Fields& fields)
{
    QStringList columns;
    for (const auto& field : fields)
        columns << field.first;
    return columns;
}

QVariantList valuesOf(const Fields& fields)
{
    QVariantList values;
    for (const auto& field : fields)
        values << field.second;
    return values;
}

QString singleRowInsert(const data::Connection& connection, const QString& table, const Fields& fields)
{
    return insertHead(connection, table, columnsOf(fields)) + placeholders(int(fields.size()));
}

} // namespace

void insertRow(data::Connection& connection, const QString& table, const Fields& fields)
{
    connection.exec(singleRowInsert(connection, table, fields), valuesOf(fields));
}

qint64 insertRowReturningKey(data::Connection& connection, const QString& table, const Fields& fields,
                             const QString& keyColumn)
{
    return connection.insertReturningKey(singleRowInsert(connection, table, fields),
                                         data::quoteIdentifier(keyColumn, connection.engine()), valuesOf(fields));
}

BulkInserter::BulkInserter(data::Connection& connection, const QString& table, const QStringList& columns)
    : connection_(connection)
    , head_(insertHead(connection, table, columns))
    , rowPlaceholders_(placeholders(int(columns.size())))
    , columnCount_(int(columns.size()))
    , rowsPerStatement_(std::max(1, valuesPerStatement(connection.engine()) / std::max(1, int(columns.size()))))
{
}

BulkInserter::~BulkInserter() = default;

QString BulkInserter::statementFor(int rows) const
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
    if (pending_.size() == qsizetype(rowsPerStatement_) * columnCount_) {
        if (!fullStatement_)
            fullStatement_ = std::make_unique<data::PreparedStatement>(connection_, statementFor(rowsPerStatement_));
        fullStatement_->exec(pending_);
        written_ += rowsPerStatement_;
        pending_.clear();
    }
}

void BulkInserter::flush()
{
    if (pending_.isEmpty())
        return;
    const int rows = int(pending_.size() / columnCount_);
    connection_.exec(statementFor(rows), pending_);
    written_ += rows;
    pending_.clear();
}

} // namespace kv::admin
