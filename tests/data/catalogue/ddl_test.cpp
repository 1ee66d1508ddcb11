/*
 * Creates every catalogue table on each engine and reads that engine's system catalogue back,
 * comparing columns, types, indexes and primary keys with the declarations. Further tests check
 * that the drop statements remove every object and that names work in any case, with reserved
 * words quoted. Others check that fitted text is stored, that auto numbering goes on after
 * explicit numbers even under a login with few rights, and that booleans treat null as not true.
 * Each TEST_P gets a fresh empty database from CatalogueEngineTest.
 */
#include "test_database.h"

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

namespace kv::data {
namespace {

using test::CatalogueEngineTest;

QString lower(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size())).toLower();
}

// The type an engine reports back for a declared column.
QString expected_type(const ColumnDef& column, Engine engine)
{
    // SQLite reports the type text as written in the DDL, so these strings are what
    // create_statements emits; PostgreSQL reports information_schema type names instead.
    if (engine == Engine::SQLite) {
        switch (column.type) {
        case ColumnType::Text:
        case ColumnType::Memo: return "TEXT";
        case ColumnType::Integer:
        case ColumnType::AutoInc: return "INTEGER";
        case ColumnType::Float: return "REAL";
        case ColumnType::Boolean: return "BOOLEAN";
        case ColumnType::Date: return "DATE";
        case ColumnType::Time: return "TIME";
        case ColumnType::Timestamp: return "TIMESTAMP";
        case ColumnType::Graphic: return "BLOB";
        }
    }
    switch (column.type) {
    // created_columns appends the maximum length in parentheses, so a width of 60 must read
    // "character varying(60)".
    case ColumnType::Text: return QString("character varying(%1)").arg(column.width);
    case ColumnType::Memo: return "text";
    case ColumnType::Integer:
    case ColumnType::AutoInc: return "integer";
    case ColumnType::Float: return "double precision";
    case ColumnType::Boolean: return "boolean";
    case ColumnType::Date: return "date";
    case ColumnType::Time: return "time without time zone";
    case ColumnType::Timestamp: return "timestamp without time zone";
    case ColumnType::Graphic: return "bytea";
    }
    return {};
}

QStringList expected_columns(const TableDef& table, Engine engine)
{
    QStringList out;
    for (const ColumnDef& column : table.columns)
        out << lower(column.name) + ' ' + expected_type(column, engine);
    return out;
}

// The first column of a catalogue query, asked in each engine's own words
// with the table's name in place of %1.
QStringList read_back(test::TestDatabase& db, const TableDef& table, const QString& sqlite,
                     const QString& postgres)
{
    QStringList out;
    const QString sql = db.engine() == Engine::SQLite ? sqlite : postgres;
    // The table name goes in lower case because PostgreSQL stores unquoted names folded; arg fills
    // each %1.
    for (const QVariant& v : db.column(sql.arg(lower(table.name))))
        out << v.toString();
    return out;
}

QStringList created_columns(test::TestDatabase& db, const TableDef& table)
{
    // On PostgreSQL, coalesce turns a null maximum length into an empty string, so only varying
    // character columns get a "(n)" suffix.
    return read_back(db, table,
                    "SELECT name || ' ' || type FROM pragma_table_info('%1') ORDER BY cid",
                    "SELECT column_name || ' ' || data_type"
                    " || coalesce('(' || character_maximum_length || ')', '')"
                    " FROM information_schema.columns WHERE table_name = '%1'"
                    " ORDER BY ordinal_position");
}

QStringList created_indexes(test::TestDatabase& db, const TableDef& table)
{
    // SQLite's automatic key indexes have no SQL text, and PostgreSQL names its key index with a
    // _pkey suffix, so both are left out and only declared indexes remain; the result is sorted,
    // as is the expected list, so their order never matters.
    QStringList out = read_back(db, table,
                               "SELECT name FROM sqlite_master WHERE type = 'index'"
                               " AND tbl_name = '%1' AND sql IS NOT NULL",
                               "SELECT indexname FROM pg_indexes WHERE tablename = '%1'"
                               " AND indexname NOT LIKE '%_pkey'");
    out.sort();
    return out;
}

QStringList created_key(test::TestDatabase& db, const TableDef& table)
{
    // SQLite orders by position within the key, PostgreSQL by column position within the table.
    return read_back(db, table,
                    "SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk",
                    "SELECT a.attname FROM pg_index i JOIN pg_attribute a"
                    " ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey)"
                    " WHERE i.indrelid = '%1'::regclass AND i.indisprimary ORDER BY a.attnum");
}

using Ddl = CatalogueEngineTest;

TEST_P(Ddl, EveryTableIsCreatedAsDeclared)
{
    for (const TableDef& table : catalogue()) {
        SCOPED_TRACE(std::string(table.name));
        // All tables are created in turn in one database, so no table's DDL may clash with the
        // tables before it.
        db->create(table);
        EXPECT_EQ(created_columns(*db, table), expected_columns(table, GetParam()));

        QStringList indexes;
        for (const IndexDef& index : table.indexes)
            indexes << lower(index.name);
        // On PostgreSQL produtos also gets produtos_texto, which is not among its declared
        // indexes; the text search tests look for it in query plans.
        if (table.name == "produtos" && GetParam() == Engine::PostgreSQL)
            indexes << "produtos_texto";
        indexes.sort();
        EXPECT_EQ(created_indexes(*db, table), indexes);

        QStringList key;
        for (auto column : table.primaryKey)
            key << lower(column);
        EXPECT_EQ(created_key(*db, table), key);
    }
}

TEST_P(Ddl, DropStatementsLeaveNothingBehind)
{
    // Every table is created first and only then dropped, so each table's drop statements must
    // succeed while all the others still exist.
    for (const TableDef& table : catalogue())
        db->create(table);
    for (const TableDef& table : catalogue())
        for (const QString& statement : drop_statements(table, GetParam()))
            db->exec(statement);
    // On PostgreSQL pg_class counts the tables, indexes and sequences of the public schema, so a
    // sequence left behind by an auto-increment column also fails this.
    const QString left = GetParam() == Engine::SQLite
        ? "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"
        : "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
          " WHERE n.nspname = 'public'";
    EXPECT_EQ(db->column(left).value(0).toInt(), 0);
}

// Columns are declared in lower case and reserved words quoted, so SQL may
// spell a column in any case and quote reserved words the same way on both.
TEST_P(Ddl, NamesWorkInAnyCaseAndReservedWordsQuoted)
{
    for (auto name : {"sistema", "produtos", "cf"})
        db->create(*find_table(name));

    // Unquoted spellings in mixed case all reach the same column, so 41 + 1 reads back as 42.
    db->exec("INSERT INTO sistema (codigo, CUPOM_Numero_sequencial) VALUES (1, 41)");
    db->exec("UPDATE sistema SET cupom_numero_sequencial = CUPOM_NUMERO_SEQUENCIAL + 1");
    EXPECT_EQ(db->column("SELECT Cupom_Numero_Sequencial FROM sistema").value(0).toInt(), 42);

    const QString similar = quote_identifier("similar", GetParam());
    const QString to = quote_identifier("TO", GetParam());
    // Reserved words come back lower-cased in double quotes whatever the input case, plain names
    // come back just lower-cased, and an embedded quote is doubled.
    EXPECT_EQ(similar, "\"similar\"");
    EXPECT_EQ(to, "\"to\"");
    db->exec(QString("INSERT INTO produtos (descricao, %1) VALUES ('A', '000123')").arg(similar));
    EXPECT_EQ(db->column(QString("SELECT %1 FROM produtos WHERE %1 = ?").arg(similar), {"000123"})
                  .value(0)
                  .toString(),
              "000123");
    db->exec(QString("INSERT INTO cf (cf, %1, SP) VALUES ('1234', 18, 17)").arg(to));
    EXPECT_EQ(db->column(QString("SELECT %1 FROM cf").arg(to)).value(0).toDouble(), 18.0);
    EXPECT_EQ(quote_identifier("Descricao", GetParam()), "descricao");
    EXPECT_EQ(quote_identifier("nome\" cliente", GetParam()), "\"nome\"\" cliente\"");
}

// A description longer than its column aborts the statement on PostgreSQL;
// fitted to the declared width it is stored on both engines.
TEST_P(Ddl, FittedTextIsAlwaysAccepted)
{
    db->create(*find_table("cupom"));
    const QString name = QString(100, QLatin1Char('N'));
    // The insert succeeds only on SQLite, which leaves the varchar width unenforced; PostgreSQL
    // rejects the 100 characters.
    EXPECT_EQ(db->try_exec("INSERT INTO cupom (nome_cliente) VALUES (?)", {name}),
              GetParam() == Engine::SQLite);
    db->exec("DELETE FROM cupom");
    db->exec("INSERT INTO cupom (nome_cliente) VALUES (?)", {fit_to_column("cupom", "nome_cliente", name)});
    // fit_to_column cut the 100 characters to the 80 declared for nome_cliente.
    EXPECT_EQ(db->column("SELECT nome_cliente FROM cupom").value(0).toString(), QString(80, QLatin1Char('N')));
}

TEST_P(Ddl, EngineNumbersGoOnAfterCounterNumbers)
{
    db->create(*find_table("devolve"));
    db->exec("INSERT INTO devolve (numero, qtde) VALUES (1, 1)");
    db->exec("INSERT INTO devolve (qtde) VALUES (2)");
    db->exec("INSERT INTO devolve (numero, qtde) VALUES (500, 3)");
    db->exec("INSERT INTO devolve (qtde) VALUES (4)");
    // Explicit 1, drawn 2, explicit 500, drawn 501: the next drawn number follows the highest
    // inserted one, and a second 500 is rejected as a duplicate key.
    EXPECT_EQ(db->column("SELECT numero FROM devolve ORDER BY numero"), (QVariantList{1, 2, 500, 501}));
    EXPECT_FALSE(db->try_exec("INSERT INTO devolve (numero, qtde) VALUES (500, 5)"));
}

// A terminal's login may insert rows and draw numbers without any right on
// the sequences beyond that.
TEST(DdlPostgres, KeyNumberingNeedsNoRightsOnSequences)
{
    KV_REQUIRE_POSTGRES();
    test::TestDatabase db(Engine::PostgreSQL);
    db.create(*find_table("devolve"));
    // The role takes the last eight characters of the scratch database's name, so it differs from
    // one scratch database to the next; PostgreSQL roles are shared across the whole server.
    const QString role = "kv_caixa_" + db.column("SELECT current_database()").value(0).toString().right(8);
    db.exec("CREATE ROLE " + role);
    db.exec("GRANT INSERT, SELECT ON devolve TO " + role);
    // Grants only insert and select on the table and usage on its sequence.
    db.exec("GRANT USAGE ON SEQUENCE devolve_numero_seq TO " + role);
    db.exec("SET ROLE " + role);
    // try_exec rather than exec, so a refused insert cannot skip the cleanup below; the result is
    // checked only after the role is gone.
    const bool inserted = db.try_exec("INSERT INTO devolve (numero, qtde) VALUES (7, 1)")
        && db.try_exec("INSERT INTO devolve (qtde) VALUES (2)");
    // Back to the session's own role first, since PostgreSQL will not drop the current user; DROP
    // OWNED then removes the grants so that DROP ROLE can succeed.
    db.exec("RESET ROLE");
    db.exec("DROP OWNED BY " + role);
    db.exec("DROP ROLE " + role);
    EXPECT_TRUE(inserted);
    // 7 explicit and 8 drawn: numbering went on after the explicit value even under the limited
    // rights.
    EXPECT_EQ(db.column("SELECT numero FROM devolve ORDER BY numero"), (QVariantList{7, 8}));
}

TEST_P(Ddl, BooleansAreNullSafeAndRoundTrip)
{
    db->create(*find_table("pdv"));
    db->exec("INSERT INTO pdv (terminal, fechou) VALUES ('CAIXA1', ?)", {true});
    db->exec("INSERT INTO pdv (terminal, fechou) VALUES ('CAIXA2', ?)", {false});
    db->exec("INSERT INTO pdv (terminal) VALUES ('CAIXA3')");
    // CAIXA3 got no value; IS NOT TRUE counts that null together with false.
    EXPECT_EQ(db->column("SELECT terminal FROM pdv WHERE fechou IS NOT TRUE ORDER BY terminal"),
              (QVariantList{"CAIXA2", "CAIXA3"}));
}

KV_BOTH_ENGINES(Ddl);

} // namespace
} // namespace kv::data
