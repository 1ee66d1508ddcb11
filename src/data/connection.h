#pragma once

#include "data/catalogue/engine.h"
#include "data/row.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QList>
#include <QPair>

#include <optional>

namespace kv::data {

class Dialect;
class PreparedStatement;

// How long a statement may wait for a lock another connection holds before
// it fails with DbError::Kind::LockTimeout.
inline constexpr int kDefaultLockTimeoutMs = 5000;

struct SqliteOptions {
    // The shop's dados.db is shared by several processes: write-ahead log so
    // readers never block the writer.
    bool writeAheadLog = false;
    // With the write-ahead log: sync at every commit (FULL) instead of only
    // at checkpoints (NORMAL), for data that must survive a power loss
    // commit by commit.
    bool syncEveryCommit = false;
    // Refuse to create the file when it is missing: the terminal creates no
    // database of its own.
    bool mustExist = true;
    int lockTimeoutMs = kDefaultLockTimeoutMs;
};

struct PostgresParams {
    QString host;  // a name, an address or a socket directory
    int port = 5432;
    QString user;
    QString password;
    QString database;
    int connectTimeoutSeconds = 5;
    // Further libpq keywords (sslmode, application_name...), passed on as
    // they are; their values hold no blank, quote, backslash or ";".
    QList<QPair<QString, QString>> options;
    int lockTimeoutMs = kDefaultLockTimeoutMs;
    // A statement inside a transaction is cancelled after this long.
    int statement_timeout_ms = 30000;
};

// Reads a libpq conninfo string ("host=... port=5432 password='a b'").
// Throws DbError (Connection) for a malformed string; the message never
// carries the password.
PostgresParams parse_conninfo(const QString& conninfo);

// One open database. Each instance has a Qt connection of its own, closed
// and removed when the instance goes. Every failure throws DbError; values
// are always bound (positional '?'), never pasted into the text.
class Connection {
public:
    static Connection open_sqlite(const QString& file, const SqliteOptions& options = {});
    static Connection open_postgres(const PostgresParams& params);
    static Connection open_postgres(const QString& conninfo);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    Engine engine() const { return engine_; }
    const Dialect& dialect() const;
    int statement_timeout_ms() const { return statementTimeoutMs_; }

    // One statement (a second one in the text is refused rather than
    // silently dropped); returns the number of rows it changed.
    qint64 exec(const QString& sql, const QVariantList& binds = {});
    Rows query(const QString& sql, const QVariantList& binds = {});
    std::optional<Row> query_row(const QString& sql, const QVariantList& binds = {});
    // The first column of the first row; a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // Runs an insert with "returning <keyColumn>" appended and gives the key
    // the engine assigned.
    qint64 insert_returning_key(const QString& insertSql, const QString& keyColumn,
                              const QVariantList& binds = {});

private:
    friend class Transaction;
    friend class PreparedStatement;

    Connection(QSqlDatabase db, Engine engine, int statement_timeout_ms);

    // A second statement in the text would be silently dropped: refused.
    static void require_one_statement(const QString& sql);
    QSqlQuery run(const QString& sql, const QVariantList& binds);
    // A value in the form this engine is given it.
    QVariant bindable(const QVariant& value) const;
    void release() noexcept;

    QString name_;
    QSqlDatabase db_;
    Engine engine_ = Engine::SQLite;
    int statementTimeoutMs_ = 0;
    // Set by a failed statement; a transaction that saw one must not commit
    // (PostgreSQL would answer such a COMMIT with a silent rollback).
    bool statementFailed_ = false;
    bool inTransaction_ = false;
};

} // namespace kv::data
