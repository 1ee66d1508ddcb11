#include "data/transaction.h"

#include "data/db_error.h"

#include <QtGlobal>

namespace kv::data {

Transaction::Transaction(Connection& connection, Mode mode) : connection_(connection)
{
    // PostgreSQL would take a second BEGIN with a mere warning, and the
    // inner commit would then commit the outer work as well.
    if (connection_.inTransaction_)
        throw DbError(DbError::Kind::Statement, QStringLiteral("BEGIN"),
                      QStringLiteral("Já existe uma transação aberta nesta conexão."));
    connection_.statementFailed_ = false;
    if (connection_.engine() == Engine::SQLite) {
        connection_.exec(mode == Mode::Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        open_ = connection_.inTransaction_ = true;
        return;
    }
    // PostgreSQL takes row locks as statements reach them; lock_timeout is
    // set for the whole session, the statement bound only inside
    // transactions.
    connection_.exec(QStringLiteral("BEGIN"));
    open_ = connection_.inTransaction_ = true;
    try {
        connection_.exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(connection_.statement_timeout_ms()));
    } catch (...) {
        rollback();
        throw;
    }
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        rollback();
    } catch (const DbError& error) {
        // No exception may leave a destructor; the engine ends the
        // transaction itself when the connection closes.
        qWarning("Rollback failed: %s", error.what());
    }
}

void Transaction::commit()
{
    if (connection_.statementFailed_)
        throw DbError(DbError::Kind::Statement, QStringLiteral("COMMIT"),
                      QStringLiteral("Um comando da transação falhou; nada foi gravado."));
    connection_.exec(QStringLiteral("COMMIT"));
    open_ = connection_.inTransaction_ = false;
}

void Transaction::rollback()
{
    if (!open_)
        return;
    open_ = connection_.inTransaction_ = false;
    connection_.exec(QStringLiteral("ROLLBACK"));
}

} // namespace kv::data
