/*
 * Builds catalogue tables with each engine's own DDL and inserts rows with bound values, for tests
 * that run on either engine.
 */
#include "support/shop_tables_test.h"

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/dialect.h"
#include "data/transaction.h"

#include <stdexcept>

namespace kv::test {

void create_tables(data::Connection& db, const QStringList& names)
{
    data::Transaction transaction(db);
    for (const QString& name : names) {
        const data::TableDef* table = data::find_table(name.toStdString());
        // An unknown name throws before the commit, so no table of the list is committed.
        if (!table)
            throw std::invalid_argument("no such table: " + name.toStdString());
        for (const QString& statement : data::create_statements(*table, db.engine()))
            db.exec(statement);
    }
    transaction.commit();
}

void insertRow(data::Connection& db, const QString& table, const QVariantMap& values)
{
    QStringList columns;
    for (const QString& column : values.keys())
        columns << db.dialect().quote(column);
    // keys() and values() of a QVariantMap share its key order, so column i matches mark i and
    // value i; {codigo:1, nome:X} gives insert into t (codigo,nome) values (?,?), both names
    // quoted.
    const QStringList marks(values.size(), QStringLiteral("?"));
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), marks.join(u',')),
            values.values());
}

} // namespace kv::test
