/*
 * Builds a DbError from a Qt error and composes the text it reports. from_sql takes the engine's
 * own message, or the driver's text when that is empty. It sorts the native code into a lock
 * timeout, a connection failure or a plain statement failure. what() holds the message, prefixed
 * with a fixed sentence for lock waits and followed by the statement, and message() returns that
 * same text.
 */
#include "data/db_error.h"

#include <QSqlDriver>
#include <QSqlError>

namespace kv::data {
namespace {

// SQLITE_BUSY and SQLITE_LOCKED (any extended form); PostgreSQL
// lock_not_available and query_canceled (raised by lock_timeout and
// statement_timeout).
bool is_lock_timeout(const QString& code)
{
    // PostgreSQL codes come as five-character SQLSTATE strings and are matched first.
    if (code == QLatin1String("55P03") || code == QLatin1String("57014"))
        return true;
    bool numeric = false;
    const int sqliteCode = code.toInt(&numeric);
    // SQLite extended codes keep the primary code in their low byte: 517 & 0xff is 5, so it counts
    // as busy.
    return numeric && ((sqliteCode & 0xff) == 5 || (sqliteCode & 0xff) == 6);
}

QString describe(DbError::Kind kind, const QString& statement, const QString& engine_message)
{
    QString text = engine_message;
    if (kind == DbError::Kind::LockTimeout)
        text.prepend(QStringLiteral("Tempo de espera esgotado: o banco de dados está bloqueado por outro usuário. "));
    if (!statement.isEmpty())
        text += QStringLiteral("\nComando: ") + statement;
    return text;
}

} // namespace

DbError::DbError(Kind kind, QString statement, QString engine_message, QString native_code)
    : std::runtime_error(describe(kind, statement, engine_message).toStdString()),
      kind_(kind),
      statement_(std::move(statement)),
      engineMessage_(std::move(engine_message)),
      nativeCode_(std::move(native_code))
{
}

DbError DbError::from_sql(const QString& statement, const QSqlError& error)
{
    QString engine_message = error.databaseText().trimmed();
    if (engine_message.isEmpty())
        engine_message = error.driverText().trimmed();
    const QString code = error.nativeErrorCode();
    Kind kind = Kind::Statement;
    // Tested before the error type, so a lock timeout met while connecting is still reported as
    // LockTimeout.
    if (is_lock_timeout(code))
        kind = Kind::LockTimeout;
    else if (error.type() == QSqlError::ConnectionError)
        kind = Kind::Connection;
    return DbError(kind, statement, engine_message, code);
}

QString DbError::message() const
{
    return QString::fromStdString(what());
}

} // namespace kv::data
