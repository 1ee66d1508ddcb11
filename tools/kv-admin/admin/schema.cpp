#include "tools/kv-admin/admin/schema.h"

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "tools/kv-admin/admin/admin_error.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace kv::admin {

namespace {

QSet<QString> tablesInDatabase(data::Connection& connection)
{
    const QString sql = connection.engine() == data::Engine::SQLite
        ? QStringLiteral("select name from sqlite_master where type='table'")
        : QStringLiteral("select table_name from information_schema.tables where table_schema=current_schema()");
    QSet<QString> names;
    for (const data::Row& row : connection.query(sql))
        names << row.value(0).toString().toLower();
    return names;
}

std::vector<const data::TableDef*> tablesOf(data::Store store)
{
    std::vector<const data::TableDef*> tables;
    for (const data::TableDef& table : data::catalogue())
        if (table.store == store)
            tables.push_back(&table);
    return tables;
}

// Trigger and function bodies hold semicolons of their own, which the
// one-statement-a-call connection rightly refuses; definitions therefore
// run on a plain session of their own, in one transaction.
class DefinitionSession {
public:
    explicit DefinitionSession(const DatabaseAddress& address)
        : name_(QStringLiteral("kv_admin_ddl_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            address.engine == data::Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name_);
        if (address.engine == data::Engine::SQLite) {
            db.setDatabaseName(address.location);
        } else {
            const data::PostgresParams params = data::parseConninfo(address.location);
            db.setHostName(params.host);
            db.setPort(params.port);
            db.setUserName(params.user);
            db.setPassword(params.password);
            db.setDatabaseName(params.database);
            QStringList options;
            for (const auto& [key, value] : params.options)
                options << key + u'=' + value;
            db.setConnectOptions(options.join(u';'));
        }
        if (!db.open())
            fail(QString(), db.lastError());
        run(QStringLiteral("BEGIN"));
    }
    ~DefinitionSession()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (!committed_)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    DefinitionSession(const DefinitionSession&) = delete;
    DefinitionSession& operator=(const DefinitionSession&) = delete;

    void run(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        if (!query.exec(statement))
            fail(statement, query.lastError());
    }
    void commit()
    {
        run(QStringLiteral("COMMIT"));
        committed_ = true;
    }

private:
    [[noreturn]] static void fail(const QString& statement, const QSqlError& error)
    {
        throw data::DbError::fromSql(statement, error);
    }

    QString name_;
    bool committed_ = false;
};

void defineTables(const DatabaseAddress& address, data::Store store, bool replace)
{
    DefinitionSession session(address);
    for (const data::TableDef* table : tablesOf(store)) {
        if (replace)
            for (const QString& statement : data::dropStatements(*table, address.engine))
                session.run(statement);
        for (const QString& statement : data::createStatements(*table, address.engine))
            session.run(statement);
    }
    session.commit();
}

void dropTables(data::Connection& connection, data::Store store)
{
    data::Transaction transaction(connection);
    for (const data::TableDef* table : tablesOf(store))
        for (const QString& statement : data::dropStatements(*table, connection.engine()))
            connection.exec(statement);
    transaction.commit();
}

} // namespace

QStringList existingTables(data::Connection& connection, data::Store store)
{
    const QSet<QString> present = tablesInDatabase(connection);
    QStringList found;
    for (const data::TableDef* table : tablesOf(store)) {
        const QString name = QString::fromUtf8(table->name.data(), qsizetype(table->name.size())).toLower();
        if (present.contains(name))
            found << name;
    }
    return found;
}

void createTables(const DatabaseAddress& address, data::Connection& connection, data::Store store, bool replace,
                  const Filler& fill)
{
    const QStringList present = existingTables(connection, store);
    if (!present.isEmpty() && !replace)
        throw AdminError(QStringLiteral("O banco já tem tabelas do sistema (%1%2); nada foi alterado. "
                                        "Use --force para apagá-las e criá-las de novo.")
                             .arg(present.mid(0, 5).join(QStringLiteral(", ")),
                                  present.size() > 5 ? QStringLiteral(", ...") : QString()));
    defineTables(address, store, !present.isEmpty());
    try {
        data::Transaction transaction(connection);
        if (fill)
            fill(connection);
        transaction.commit();
    } catch (...) {
        try {
            dropTables(connection, store);
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
}

} // namespace kv::admin
