/*
 * Wraps one prepared QSqlQuery on the Connection's database handle. The constructor checks and
 * prepares the text once, and each exec binds new values by position and runs the query again.
 */
#include "data/prepared_statement.h"

#include "data/db_error.h"

#include <QSqlError>

namespace kv::data {

PreparedStatement::PreparedStatement(Connection& connection, const QString& sql)
    : connection_(connection)
    , sql_(sql)
    , query_(connection.db_)
{
    Connection::require_one_statement(sql);
    query_.setForwardOnly(true);
    if (!query_.prepare(sql)) {
        // This flag makes a later Transaction::commit refuse to commit, so a half-built load is
        // never written.
        connection_.statementFailed_ = true;
        throw DbError::from_sql(sql, query_.lastError());
    }
}

qint64 PreparedStatement::exec(const QVariantList& binds)
{
    for (qsizetype i = 0; i < binds.size(); ++i)
        query_.bindValue(int(i), connection_.bindable(binds[i]));
    if (!query_.exec()) {
        connection_.statementFailed_ = true;
        throw DbError::from_sql(sql_, query_.lastError());
    }
    return query_.numRowsAffected();
}

} // namespace kv::data
