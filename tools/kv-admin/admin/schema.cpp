/*
 * Compares the catalogue's tables for one store with the tables the database holds, in lower case
 * on both sides. It then creates them inside one transaction, first dropping them when some exist
 * and replacing is allowed. An optional filler runs before the commit, so the new tables and their
 * rows appear together or not at all.
 */
#include "tools/kv-admin/admin/schema.h"

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/transaction.h"
#include "tools/kv-admin/admin/admin_error.h"

#include <QSet>

namespace kv::admin {

namespace {

QSet<QString> tables_in_database(data::Connection& connection)
{
    // Each engine lists its own tables; on PostgreSQL only those in the current schema count.
    // Names are lowered so the comparison ignores the case a table was created with.
    const QString sql = connection.engine() == data::Engine::SQLite
        ? QStringLiteral("select name from sqlite_master where type='table'")
        : QStringLiteral("select table_name from information_schema.tables where table_schema=current_schema()");
    QSet<QString> names;
    for (const data::Row& row : connection.query(sql))
        names << row.value(0).toString().toLower();
    return names;
}

} // namespace

std::vector<const data::TableDef*> tables_of(data::Store store)
{
    std::vector<const data::TableDef*> tables;
    for (const data::TableDef& table : data::catalogue())
        if (table.store == store)
            tables.push_back(&table);
    return tables;
}

QStringList existing_tables(data::Connection& connection, data::Store store)
{
    const QSet<QString> present = tables_in_database(connection);
    QStringList found;
    for (const data::TableDef* table : tables_of(store)) {
        const QString name = QString::fromUtf8(table->name.data(), qsizetype(table->name.size())).toLower();
        if (present.contains(name))
            found << name;
    }
    return found;
}

void create_tables(data::Connection& connection, data::Store store, bool replace, const Filler& fill)
{
    const QStringList present = existing_tables(connection, store);
    // Refuses before any transaction is opened. The message names at most five existing tables,
    // followed by ", ..." when there are more.
    if (!present.isEmpty() && !replace)
        throw AdminError(QStringLiteral("O banco já tem tabelas do sistema (%1%2); nada foi alterado. "
                                        "Use --force para apagá-las e criá-las de novo.")
                             .arg(present.mid(0, 5).join(QStringLiteral(", ")),
                                  present.size() > 5 ? QStringLiteral(", ...") : QString()));
    // Both engines take table definitions inside a transaction, so a failure
    // anywhere, filling included, leaves the database as it was.
    data::Transaction transaction(connection);
    for (const data::TableDef* table : tables_of(store)) {
        // Once any table of the store has been found, the drop statements run for every table of
        // the store before its create statements, not only for the tables found.
        if (!present.isEmpty())
            for (const QString& statement : data::drop_statements(*table, connection.engine()))
                connection.exec(statement);
        for (const QString& statement : data::create_statements(*table, connection.engine()))
            connection.exec(statement);
    }
    if (fill)
        fill(connection);
    transaction.commit();
}

} // namespace kv::admin
