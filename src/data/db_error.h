#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

namespace kv::data {

// Every failure of a database engine, with the statement that met it. Bound
// values are never part of it: they may hold passwords or personal data.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Statement,    // the engine refused or failed a statement
        Connection,   // the database could not be opened
        LockTimeout,  // another connection held the lock past the bound wait
    };

    DbError(Kind kind, QString statement, QString engine_message, QString native_code = {});

    // From a Qt error; lock waits that ran out are told apart by the
    // engine's own code.
    static DbError from_sql(const QString& statement, const QSqlError& error);

    Kind kind() const { return kind_; }
    const QString& statement() const { return statement_; }
    const QString& engine_message() const { return engineMessage_; }
    const QString& native_code() const { return nativeCode_; }

    // What the operator reads: a fixed sentence for lock waits, then the
    // engine's own message.
    QString message() const;

private:
    Kind kind_;
    QString statement_;
    QString engineMessage_;
    QString nativeCode_;
};

} // namespace kv::data
