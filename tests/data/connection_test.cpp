/*
 * Exercises the Connection wrapper on both engines through the shared EngineTest fixture: bound
 * parameters, typed row reads, error reporting, transactions, assigned keys and bounded lock
 * waits. Each parameterised test starts from a fresh cliente table that SetUp creates on the
 * fixture's connection. count() reads back how many rows match a condition with its own binds. Two
 * plain tests sit outside the fixture: one covers SQLite opening options, the other Postgres
 * conninfo parsing and login failures.
 */
#include "data/connection.h"
#include "data/db_error.h"
#include "data/script_runner.h"
#include "data/transaction.h"

#include "support/engine_test.h"

#include <QElapsedTimer>
#include <QFile>

using kv::data::Connection;
using kv::data::DbError;
using kv::data::Engine;
using kv::data::Transaction;

namespace {

class ConnectionTest : public kv::test::EngineTest {
protected:
    // The base SetUp runs first because it opens the connection that db() dereferences. The
    // mixed-case Nome column lets later reads check that column lookup ignores case.
    void SetUp() override
    {
        EngineTest::SetUp();
        db().exec("create table cliente (codigo integer, Nome varchar(60), ativo boolean, nascimento date, "
                  "hora time, registro timestamp, saldo double precision)");
    }

    // The where text is concatenated into the SQL, so only the values in binds are treated as
    // data. The default 1=1 counts every row.
    qint64 count(const QString& where = "1=1", const QVariantList& binds = {})
    {
        return db().scalar("select count(*) from cliente where " + where, binds).toLongLong();
    }
};

KV_BOTH_ENGINES(ConnectionTest);

// Binds every supported type in one insert and reads each back through its typed accessor. exec
// returns the affected-row count, 1 here.
TEST_P(ConnectionTest, BoundValuesAreDataAndReadBackTyped)
{
    // This text would change the condition if pasted into the SQL. Bound, it must be stored and
    // matched exactly as written.
    const QString hostile = "' or ''='";
    const QDateTime registro(QDate(2024, 3, 1), QTime(8, 0, 30));
    EXPECT_EQ(db().exec("insert into cliente (codigo, nome, ativo, nascimento, hora, registro, saldo) "
                        "values (?,?,?,?,?,?,?)",
                        {1, hostile, true, QDate(2024, 2, 29), QTime(13, 5, 9), registro, 12.5}),
              1);
    db().exec("insert into cliente (codigo, nome) values (?, ?)", {2, "OUTRO"});

    // A '?' inside a quoted text is no placeholder.
    db().exec("insert into cliente (codigo, nome) values (?, 'quem? eu')", {3});
    // The quoted literal kept its question mark, and the single bind filled only the code, so the
    // row matches on both.
    EXPECT_EQ(count("nome = 'quem? eu' and codigo = ?", {3}), 1);
    EXPECT_EQ(count("nome = ?", {hostile}), 1);
    // A bind shaped like an injection matches nothing because it is compared as plain text.
    EXPECT_EQ(count("nome = ?", {"x' or '1'='1"}), 0);

    // Upper-case CODIGO in the select and mixed case in the accessors check that field lookup
    // ignores case.
    const auto row = db().query_row("select CODIGO, nome, ativo, nascimento, hora, registro, saldo from cliente "
                                   "where codigo = ?",
                                   {1});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toInt("codigo"), 1);
    EXPECT_EQ(row->toString("NOME"), hostile);
    EXPECT_TRUE(row->toBool("Ativo"));
    EXPECT_EQ(row->toDate("nascimento"), QDate(2024, 2, 29));
    EXPECT_EQ(row->toTime("hora"), QTime(13, 5, 9));
    EXPECT_EQ(row->toDateTime("registro"), registro);
    // toDate on a timestamp column yields its date part.
    EXPECT_EQ(row->toDate("registro"), registro.date());
    EXPECT_DOUBLE_EQ(row->toDouble("saldo"), 12.5);
    // An unknown column name throws std::out_of_range instead of returning an invalid value.
    EXPECT_THROW(row->value("sobrenome"), std::out_of_range);

    // Row 2 set only codigo and nome, so these columns are null. The typed accessors then give
    // false, an invalid date and 0.0 instead of throwing.
    const auto nulls = db().query_row("select ativo, nascimento, saldo from cliente where codigo = 2");
    ASSERT_TRUE(nulls);
    EXPECT_TRUE(nulls->isNull("ativo"));
    EXPECT_FALSE(nulls->toBool("ativo"));
    EXPECT_FALSE(nulls->toDate("nascimento").isValid());
    EXPECT_EQ(nulls->toDouble("saldo"), 0.0);
    // When no row matches, query_row gives an empty result and scalar an invalid QVariant.
    EXPECT_FALSE(db().query_row("select * from cliente where codigo = 99"));
    EXPECT_FALSE(db().scalar("select nome from cliente where codigo = 99").isValid());
}

// The error carries its kind, the statement text exactly as passed, and the engine's own message
// naming the missing table.
TEST_P(ConnectionTest, EngineErrorsCarryStatementAndMessage)
{
    try {
        db().exec("insert into sem_tabela (x) values (?)", {1});
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Statement);
        EXPECT_EQ(error.statement(), "insert into sem_tabela (x) values (?)");
        EXPECT_TRUE(error.engine_message().contains("sem_tabela")) << error.engine_message().toStdString();
    }
    // A second statement would be dropped silently by the driver.
    EXPECT_THROW(db().exec("delete from cliente; drop table cliente"), DbError);
    // A semicolon inside a quoted literal, or one ending the statement, is not a second statement,
    // so this passes.
    EXPECT_NO_THROW(db().exec("select 'a;b';"));
}

// The first scope ends without commit, so the Transaction destructor rolls the insert back.
TEST_P(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction tx(db());
        db().exec("insert into cliente (codigo) values (1)");
    }
    EXPECT_EQ(count(), 0);
    {
        // While this transaction is open, constructing a second Transaction on the same connection
        // throws. Only row 2 survives, committed by the outer one.
        Transaction tx(db(), Transaction::Mode::Immediate);
        db().exec("insert into cliente (codigo) values (2)");
        // An inner commit would commit the outer work with it.
        EXPECT_THROW(Transaction inner(db()), DbError);
        tx.commit();
    }
    EXPECT_EQ(count(), 1);
}

// Once any statement inside the transaction fails, commit throws. An explicit rollback then
// discards the earlier successful insert too.
TEST_P(ConnectionTest, TransactionThatSawAFailureRefusesToCommit)
{
    Transaction tx(db());
    db().exec("insert into cliente (codigo) values (1)");
    EXPECT_THROW(db().exec("insert into cliente (sem_coluna) values (1)"), DbError);
    EXPECT_THROW(tx.commit(), DbError);
    tx.rollback();
    EXPECT_EQ(count(), 0);
}

// insert_returning_key accepts the statement with or without a trailing semicolon. Consecutive
// inserts get consecutive keys on both engines.
TEST_P(ConnectionTest, InsertReturnsTheAssignedKey)
{
    db().exec("create table pdv2 (id " + auto_increment() + ", codigo integer)");
    const qint64 first = db().insert_returning_key("insert into pdv2 (codigo) values (?);", "id", {7});
    const qint64 second = db().insert_returning_key("insert into pdv2 (codigo) values (?)", "id", {8});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(db().scalar("select codigo from pdv2 where id = ?", {second}).toInt(), 8);
}

// db() holds an immediate write transaction with an update while a second connection, opened with
// a 1000 ms lock timeout, tries the same update.
TEST_P(ConnectionTest, LockWaitIsBoundedAndReportedAsSuch)
{
    db().exec("create table sistema (movimento integer)");
    db().exec("insert into sistema values (1)");
    Connection other = open(1000);
    Transaction holder(db(), Transaction::Mode::Immediate);
    db().exec("update sistema set movimento = movimento + 1");

    // An elapsed time between 900 and 4000 ms shows the wait lasted about the configured timeout,
    // neither failing at once nor hanging.
    QElapsedTimer timer;
    timer.start();
    try {
        Transaction waiter(other, Transaction::Mode::Immediate);
        other.exec("update sistema set movimento = movimento + 1");
        FAIL() << "the lock was not held";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::LockTimeout) << error.what();
        EXPECT_TRUE(error.message().startsWith("Tempo de espera esgotado")) << error.what();
    }
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(timer.elapsed(), 4000);
}

// Opening a missing file throws and creates nothing. With mustExist set to false, the first open
// creates the file.
TEST(SqliteConnection, OpensOnlyAnExistingFileInWriteAheadMode)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("dados.db");
    EXPECT_THROW(Connection::open_sqlite(file), DbError);
    EXPECT_FALSE(QFile::exists(file));

    {
        kv::data::SqliteOptions create;
        create.mustExist = false;
        Connection(Connection::open_sqlite(file, create)).exec("create table t (x integer)");
    }
    // With writeAheadLog set, the connection reports journal mode wal, a 5000 ms busy timeout and
    // foreign keys off.
    kv::data::SqliteOptions wal;
    wal.writeAheadLog = true;
    Connection db = Connection::open_sqlite(file, wal);
    EXPECT_EQ(db.engine(), Engine::SQLite);
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(db.scalar("PRAGMA synchronous").toInt(), 1);  // NORMAL
    EXPECT_EQ(db.scalar("PRAGMA busy_timeout").toInt(), 5000);
    EXPECT_EQ(db.scalar("PRAGMA foreign_keys").toInt(), 0);

    // Moving keeps the one Qt connection open.
    Connection moved = std::move(db);
    // The moved-to object still runs statements on the same open database.
    EXPECT_EQ(moved.exec("insert into t values (1)"), 1);
}

// parse_conninfo takes quoted values holding spaces and backslash-escaped quotes. It maps the
// known keys to fields and keeps the rest, such as sslmode, as ordered options.
TEST(PostgresConnection, ConninfoIsParsedAndAWrongPasswordIsAClearError)
{
    const auto params = kv::data::parse_conninfo(
        "host=srv port=5433 user=caixa password='a b\\'c' dbname=loja sslmode=require");
    EXPECT_EQ(params.host, "srv");
    EXPECT_EQ(params.port, 5433);
    EXPECT_EQ(params.user, "caixa");
    EXPECT_EQ(params.password, "a b'c");
    EXPECT_EQ(params.database, "loja");
    EXPECT_EQ(params.options, (QList<QPair<QString, QString>>{{"sslmode", "require"}}));
    // A non-numeric port and a key without a value both throw.
    EXPECT_THROW(kv::data::parse_conninfo("host=srv port=abc"), DbError);
    EXPECT_THROW(kv::data::parse_conninfo("host=srv sslmode"), DbError);

    KV_REQUIRE_POSTGRES();
    kv::test::PgScratch pg;
    // Starting from the scratch server's working conninfo, only user and password are replaced, so
    // the failure comes from the login.
    auto wrong = kv::data::parse_conninfo(pg.conninfo());
    wrong.password = "senha-errada-123";
    wrong.user = "kv_sem_usuario";
    try {
        Connection::open_postgres(wrong);
        FAIL() << "opened with a wrong user";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Connection);
        EXPECT_FALSE(error.message().contains("senha-errada-123"));
        EXPECT_FALSE(error.engine_message().isEmpty());
    }
    // Extra key=value pairs appended to a conninfo reach the server, as the show query confirms.
    EXPECT_EQ(Connection::open_postgres(pg.conninfo() + " application_name=caixa1").scalar("show application_name"),
              "caixa1");
    // A value that would spill into further options is refused.
    EXPECT_THROW(Connection::open_postgres(pg.conninfo() + " application_name='a host=x'"), DbError);
}

// Journals are SQL text whose literals assume a backslash is an ordinary
// character. A database or role set to the old escaping gets it turned back
// on at every connection, and a runner meeting it off runs nothing.
TEST(PostgresConnection, TextsAreReadAsWrittenWhateverTheDatabaseSays)
{
    KV_REQUIRE_POSTGRES();
    kv::test::PgScratch pg;
    // The database default is switched off through one connection. A fresh connection must still
    // report it on.
    Connection::open_postgres(pg.conninfo())
        .exec("alter database \"" + pg.database() + "\" set standard_conforming_strings = off");
    Connection db = Connection::open_postgres(pg.conninfo());
    EXPECT_EQ(db.scalar("show standard_conforming_strings").toString(), "on");
    db.exec("create table pasta (caminho varchar(40))");
    // With the setting on, the backslashes in the literal are stored as typed.
    EXPECT_EQ(kv::data::run_statements(db, {"insert into pasta values ('C:\\loja\\')",
                                            "insert into pasta values ('x')"}),
              2);
    EXPECT_EQ(db.scalar("select caminho from pasta where caminho<>'x'").toString(), "C:\\loja\\");

    // With the setting off in the session, run_statements throws ScriptError and inserts nothing,
    // as the unchanged count of 2 shows.
    db.exec("set standard_conforming_strings = off");
    EXPECT_THROW(kv::data::run_statements(db, {"insert into pasta values ('y')"}), kv::data::ScriptError);
    db.exec("set standard_conforming_strings = on");
    EXPECT_EQ(db.scalar("select count(*) from pasta").toInt(), 2);
}

} // namespace
