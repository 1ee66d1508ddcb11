/*
 * Opens, owns and runs statements on one named Qt SQL connection to SQLite or PostgreSQL. The
 * open_sqlite and open_postgres factories register a Qt connection under a fresh name, open it and
 * apply session settings, throwing DbError on failure. The Connection then owns that name, and
 * release removes it; the destructor and move assignment both call release. Every statement goes
 * through run, which refuses text holding several statements, binds values converted by bindable
 * and sets statementFailed_ before throwing on any error. exec, query, query_row, scalar and
 * insert_returning_key are built on run, each on the one before it. parse_conninfo turns key=value
 * text into PostgresParams.
 */
#include "data/connection.h"

#include "data/db_error.h"
#include "data/dialect.h"
#include "data/statement_splitter.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

#include <atomic>

namespace kv::data {
namespace {

// Each call yields a new name, kv-db-1, kv-db-2 and so on, because Qt registers connections by
// name process-wide and two Connections must not share one.
QString unique_connection_name()
{
    // Atomic, so connections opened on different threads still draw distinct numbers; the
    // pre-increment makes the first name end in 1.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("kv-db-%1").arg(++counter);
}

DbError connection_error(const QString& message)
{
    return DbError(DbError::Kind::Connection, QString(), message);
}

// SQLite keeps dates and times as text; they are bound in the same form the
// journals write them, so that both compare and sort alike.
QVariant sqlite_bind(const QVariant& value)
{
    // A null value is passed through unformatted, so it still binds as NULL.
    if (variant_is_null(value))
        return value;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        // Booleans are bound as 1 or 0.
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

// A conninfo value: bare up to the next blank, or single-quoted with
// backslash escapes.
QString read_conninfo_value(const QString& text, qsizetype& i)
{
    QString value;
    // Quoted form: a backslash makes the next character literal, so 'a\'b c' gives a'b c, and i is
    // left just past the closing quote.
    if (i < text.size() && text[i] == QLatin1Char('\'')) {
        for (++i; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
                value += text[++i];
            } else if (text[i] == QLatin1Char('\'')) {
                ++i;
                return value;
            } else {
                value += text[i];
            }
        }
        // Reaching the end of the text inside quotes is an error, not a value.
        throw connection_error(QStringLiteral("Texto de conexão inválido: aspas sem fechamento."));
    }
    for (; i < text.size() && !text[i].isSpace(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        value += text[i];
    }
    return value;
}

int positive_number(const QString& key, const QString& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // Rejects text that is not an integer, and also zero and negatives: port=0 and port=abc both
    // throw.
    if (!ok || number <= 0)
        throw connection_error(QStringLiteral("Texto de conexão inválido: %1=%2").arg(key, value));
    return number;
}

} // namespace

PostgresParams parse_conninfo(const QString& conninfo)
{
    PostgresParams params;
    qsizetype i = 0;
    const auto skip_blanks = [&] {
        while (i < conninfo.size() && conninfo[i].isSpace())
            ++i;
    };
    // Each pass reads one key=value pair. A repeated host, port, user, password, dbname or
    // connect_timeout overwrites the earlier value, while repeats of any other key are all kept in
    // options.
    for (skip_blanks(); i < conninfo.size(); skip_blanks()) {
        // The key is everything up to the next '=', trimmed, so "host = db" is accepted. Text with
        // no '=' left throws, naming its first word.
        const qsizetype equals = conninfo.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            throw connection_error(QStringLiteral("Texto de conexão inválido: falta \"=\" após \"%1\".")
                                      .arg(conninfo.mid(i).section(QLatin1Char(' '), 0, 0)));
        const QString key = conninfo.mid(i, equals - i).trimmed();
        i = equals + 1;
        skip_blanks();
        const QString value = read_conninfo_value(conninfo, i);
        // host and hostaddr fill the same field, so the last one given wins. For example, "host=db
        // port=5433 sslmode=require" yields host db, port 5433 and the options pair (sslmode,
        // require).
        if (key == QLatin1String("host") || key == QLatin1String("hostaddr"))
            params.host = value;
        else if (key == QLatin1String("port"))
            params.port = positive_number(key, value);
        else if (key == QLatin1String("user"))
            params.user = value;
        else if (key == QLatin1String("password"))
            params.password = value;
        else if (key == QLatin1String("dbname"))
            params.database = value;
        else if (key == QLatin1String("connect_timeout"))
            params.connectTimeoutSeconds = positive_number(key, value);
        else
            params.options.append({key, value});
    }
    return params;
}

// name_ is read before db is moved, because it is the name release later removes from Qt.
Connection::Connection(QSqlDatabase db, Engine engine, int statement_timeout_ms)
    : name_(db.connectionName()),
      db_(std::move(db)),
      engine_(engine),
      statementTimeoutMs_(statement_timeout_ms)
{
}

Connection Connection::open_sqlite(const QString& file, const SqliteOptions& options)
{
    // The path is made absolute once, so the existence check, the open and any error message all
    // use the same path.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    if (options.mustExist && !QFileInfo(absolute).isFile())
        throw connection_error(QStringLiteral("Arquivo de banco de dados não encontrado: ") + absolute);

    // The connection owns the Qt connection from the start, so a failure
    // below removes it again.
    Connection connection(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), unique_connection_name()),
                          Engine::SQLite, 0);
    QSqlDatabase& db = connection.db_;
    // The busy timeout is how long SQLite waits on a locked database before the statement fails.
    QString connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.lockTimeoutMs);
    if (options.mustExist) {
        // mode=rw: a file removed between the test above and the open is
        // still not created empty.
        db.setDatabaseName(QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        // The URI form carrying mode=rw is read as a URI only with QSQLITE_OPEN_URI set.
        connectOptions += QStringLiteral(";QSQLITE_OPEN_URI");
    } else {
        db.setDatabaseName(absolute);
    }
    db.setConnectOptions(connectOptions);
    if (!db.open())
        throw DbError(DbError::Kind::Connection, QString(),
                      db.lastError().text() + QStringLiteral(" (") + absolute + QStringLiteral(")"),
                      db.lastError().nativeErrorCode());
    connection.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    if (options.writeAheadLog) {
        // journal_mode reports the mode actually in effect, which can differ from the one asked
        // for, so any answer other than wal is a failure.
        const QString mode = connection.scalar(QStringLiteral("PRAGMA journal_mode=WAL")).toString();
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            throw connection_error(QStringLiteral("O banco de dados não aceitou o modo WAL: ") + absolute);
        // With a write-ahead log NORMAL keeps the file sound through a power
        // loss; only the last commits may be lost, never half of one.
        connection.exec(options.syncEveryCommit ? QStringLiteral("PRAGMA synchronous=FULL")
                                                : QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    return connection;
}

Connection Connection::open_postgres(const PostgresParams& params)
{
    // statement_timeout_ms is only stored here; SQLite connections store 0.
    Connection connection(QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), unique_connection_name()),
                          Engine::PostgreSQL, params.statement_timeout_ms);
    QSqlDatabase& db = connection.db_;
    db.setHostName(params.host);
    db.setPort(params.port);
    db.setUserName(params.user);
    db.setPassword(params.password);
    db.setDatabaseName(params.database);
    // Qt passes these on unquoted, ";" standing for a blank.
    QStringList options = {QStringLiteral("connect_timeout=%1").arg(params.connectTimeoutSeconds)};
    // Keys may hold only letters and underscores. Values may hold no blanks, ';', quotes or
    // backslashes, because the list is joined with ';' and passed unquoted. So sslmode=require
    // passes, while a value containing a blank throws.
    static const QRegularExpression plainOption(QStringLiteral("^[A-Za-z_]+$"));
    static const QRegularExpression plainValue(QStringLiteral("^[^\\s;'\"\\\\]+$"));
    for (const auto& [key, value] : params.options) {
        if (!plainOption.match(key).hasMatch() || !plainValue.match(value).hasMatch())
            throw connection_error(QStringLiteral("Parâmetro de conexão inválido: ") + key);
        options.append(key + QLatin1Char('=') + value);
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open()) {
        QString message = db.lastError().databaseText().trimmed();
        if (message.isEmpty())
            message = db.lastError().text();
        // Every occurrence of the password in the error text is masked before it is thrown.
        if (!params.password.isEmpty())
            message.replace(params.password, QStringLiteral("***"));
        throw DbError(DbError::Kind::Connection, QString(), message, db.lastError().nativeErrorCode());
    }
    // lockTimeoutMs is written into the text as a number: with no binds, run executes the text
    // without preparing it.
    connection.exec(QStringLiteral("SET lock_timeout = %1").arg(params.lockTimeoutMs));
    // Journals run as plain SQL text: with this off, a backslash in a text
    // would escape its closing quote (whatever the server or the role set).
    connection.exec(QStringLiteral("SET standard_conforming_strings = on"));
    return connection;
}

Connection Connection::open_postgres(const QString& conninfo)
{
    return open_postgres(parse_conninfo(conninfo));
}

// The source is left with an empty name and a default QSqlDatabase, so its destructor's release
// does nothing.
Connection::Connection(Connection&& other) noexcept
    : name_(std::exchange(other.name_, QString())),
      db_(std::exchange(other.db_, QSqlDatabase())),
      engine_(other.engine_),
      statementTimeoutMs_(other.statementTimeoutMs_),
      statementFailed_(other.statementFailed_),
      inTransaction_(other.inTransaction_)
{
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        // The connection this object holds is closed and removed before it takes over the other's.
        release();
        name_ = std::exchange(other.name_, QString());
        db_ = std::exchange(other.db_, QSqlDatabase());
        engine_ = other.engine_;
        statementTimeoutMs_ = other.statementTimeoutMs_;
        statementFailed_ = other.statementFailed_;
        inTransaction_ = other.inTransaction_;
    }
    return *this;
}

Connection::~Connection()
{
    release();
}

void Connection::release() noexcept
{
    // An empty name marks a Connection that was moved from or already released.
    if (name_.isEmpty())
        return;
    db_.close();
    // The held handle is dropped before removeDatabase, as Qt expects no live QSqlDatabase for a
    // name it removes.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
}

const Dialect& Connection::dialect() const
{
    return dialect_for(engine_);
}

void Connection::require_one_statement(const QString& sql)
{
    // Every statement passes here; only a text with a ';' can hold two.
    if (!sql.contains(u';'))
        return;
    // Only text that split_statements breaks into two or more statements is refused.
    if (split_statements(sql).count() > 1)
        throw DbError(DbError::Kind::Statement, sql,
                      QStringLiteral("Mais de um comando em uma só execução."));
}

QSqlQuery Connection::run(const QString& sql, const QVariantList& binds)
{
    require_one_statement(sql);
    QSqlQuery query(db_);
    // Forward-only is enough because query reads each result once, in order.
    query.setForwardOnly(true);
    bool ok = false;
    if (binds.isEmpty()) {
        // Statements such as BEGIN or SET cannot be prepared on PostgreSQL.
        ok = query.exec(sql);
    } else {
        // A failed prepare marks statementFailed_ before throwing, just as a failed exec does
        // below.
        if (!query.prepare(sql)) {
            statementFailed_ = true;
            throw DbError::from_sql(sql, query.lastError());
        }
        // Values are bound by position in list order, each through bindable, so SQLite receives
        // dates as text and booleans as 0 or 1.
        for (const QVariant& value : binds)
            query.addBindValue(bindable(value));
        ok = query.exec();
    }
    if (!ok) {
        statementFailed_ = true;
        throw DbError::from_sql(sql, query.lastError());
    }
    return query;
}

QVariant Connection::bindable(const QVariant& value) const
{
    return engine_ == Engine::SQLite ? sqlite_bind(value) : value;
}

qint64 Connection::exec(const QString& sql, const QVariantList& binds)
{
    return run(sql, binds).numRowsAffected();
}

Rows Connection::query(const QString& sql, const QVariantList& binds)
{
    QSqlQuery query = run(sql, binds);
    const QSqlRecord record = query.record();
    // One lower-cased list of column names is shared by every Row of the result instead of being
    // copied into each.
    auto names = std::make_shared<QStringList>();
    for (int i = 0; i < record.count(); ++i)
        names->append(record.fieldName(i).toLower());
    Rows rows;
    // All rows are read into memory before the call returns.
    while (query.next()) {
        std::vector<QVariant> values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            values.push_back(query.value(i));
        rows.emplace_back(names, std::move(values));
    }
    // A read cut short (a lock, a lost server) must not pass for the end.
    if (query.lastError().isValid()) {
        statementFailed_ = true;
        throw DbError::from_sql(sql, query.lastError());
    }
    return rows;
}

std::optional<Row> Connection::query_row(const QString& sql, const QVariantList& binds)
{
    Rows rows = query(sql, binds);
    if (rows.empty())
        return std::nullopt;
    // The full query runs and all its rows are read; only the first is kept.
    return std::move(rows.front());
}

QVariant Connection::scalar(const QString& sql, const QVariantList& binds)
{
    const std::optional<Row> row = query_row(sql, binds);
    // An empty result and a row without columns both give an invalid QVariant.
    if (!row || row->columnCount() == 0)
        return {};
    return row->value(0);
}

qint64 Connection::insert_returning_key(const QString& insertSql, const QString& keyColumn,
                                      const QVariantList& binds)
{
    QString sql = insertSql.trimmed();
    // A trailing ';' is dropped so that the RETURNING clause lands inside the statement. For
    // example, "insert into os (codigo) values (?);" becomes "insert into os (codigo) values (?)
    // returning " followed by the quoted key column.
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    sql += QStringLiteral(" returning ") + dialect().quote(keyColumn);
    const QVariant key = scalar(sql, binds);
    // No row, or a NULL key, is an error rather than a key of 0.
    if (variant_is_null(key))
        throw DbError(DbError::Kind::Statement, sql, QStringLiteral("O comando não devolveu a chave gerada."));
    return key.toLongLong();
}

} // namespace kv::data
