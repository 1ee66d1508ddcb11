/*
 * Checks the counters that Contadores keeps in the single sistema row, against real shop tables on
 * both engines. SetUp creates sistema, the tables each counter scans and every shared catalogue
 * table with a movimento column, then inserts the sistema row. counter() and set_counter() read
 * and write one sistema column directly. Tests cover taking numbers, a null counter restarting
 * from its table maximum, resyncing, a bounded lock wait, a missing row, and two forked processes
 * drawing numbers at once.
 */
#include "data/catalogue/catalogue.h"
#include "data/db_error.h"
#include "data/ledger/contadores.h"

#include "support/shop_tables_test.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

using kv::data::Contador;
using kv::data::Contadores;
using kv::data::DbError;

namespace {

// Every shared table that carries a movement number.
QStringList movement_tables()
{
    // Lists shared tables other than sistema that have a movimento column, so every table the
    // movimento counter might read exists.
    QStringList names;
    for (const kv::data::TableDef& table : kv::data::catalogue())
        if (table.store == kv::data::Store::Shared && table.name != "sistema" && kv::data::find_column(table, "movimento"))
            names << QString::fromUtf8(table.name);
    return names;
}

class CountersTest : public kv::test::ShopTablesTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The fixed list names each counter's table. The catalogue's movement tables are appended
        // without repeats.
        QStringList tables{"sistema", "os", "cupom", "cliente", "cr", "produtos", "compra", "nfce"};
        for (const QString& name : movement_tables())
            if (!tables.contains(name))
                tables << name;
        create_shop_tables(tables);
        db().exec("insert into sistema (codigo) values (1)");
    }

    QVariant counter(const QString& column) { return db().scalar("select " + column + " from sistema"); }
    void set_counter(const QString& column, const QVariant& value)
    {
        db().exec("update sistema set " + column + "=?", {value});
    }
};

// proximo_numero increments, stores and returns the new value: 41 gives 42, then 43.
// numero_nfce(false) reads without changing and true advances: 7, then 8, then 8 again. movimento
// returns the stored 900 plus one.
TEST_P(CountersTest, TakesTheNextNumberOfEachCounter)
{
    Contadores contadores(db());
    set_counter("CUPOM_Numero_sequencial", 41);
    EXPECT_EQ(contadores.proximo_numero(Contador::Cupom), 42);
    EXPECT_EQ(contadores.proximo_numero(Contador::Cupom), 43);
    EXPECT_EQ(counter("CUPOM_Numero_sequencial").toLongLong(), 43);

    set_counter("numero_nfce", 7);
    EXPECT_EQ(contadores.numero_nfce(false), 7);
    EXPECT_EQ(contadores.numero_nfce(true), 8);
    EXPECT_EQ(contadores.numero_nfce(false), 8);

    set_counter("movimento", 900);
    EXPECT_EQ(contadores.movimento(), 901);
}

// A null counter starts at its table's maximum plus one, so 17 gives 18, or at 1 for an empty
// table. That value is written back.
TEST_P(CountersTest, NullCounterStartsAfterItsTableMaximumAndIsWrittenBack)
{
    struct Case {
        Contador contador;
        QString insert;  // a row numbered 17, or empty for an empty table
    };
    const Case cases[] = {
        {Contador::Cupom, "insert into cupom (numero) values (17)"},
        {Contador::OS, "insert into os (numero) values (17)"},
        {Contador::Cliente, "insert into cliente (codigo, nome) values (17, 'X')"},
        {Contador::CR, "insert into cr (nro) values (17)"},
        {Contador::NFCe, "insert into nfce (numero) values (17)"},
        {Contador::Compra, ""},
    };
    Contadores contadores(db());
    for (const Case& c : cases) {
        const QString column = kv::data::definicao(c.contador).coluna;
        SCOPED_TRACE(column.toStdString());
        if (!c.insert.isEmpty())
            db().exec(c.insert);
        const qint64 first = c.insert.isEmpty() ? 1 : 18;
        EXPECT_EQ(contadores.proximo_numero(c.contador), first);
        EXPECT_EQ(counter(column).toLongLong(), first);
        EXPECT_EQ(contadores.proximo_numero(c.contador), first + 1);
    }

    // Reading numero_nfce here gives 0. After a row with nfce_numero 88, advancing gives 89 and a
    // later read keeps it.
    EXPECT_EQ(contadores.numero_nfce(false), 0);
    db().exec("insert into nfce (nfce_numero) values (88)");
    EXPECT_EQ(contadores.numero_nfce(true), 89);
    EXPECT_EQ(contadores.numero_nfce(false), 89);

    // movimento starts from the largest movimento across tables plus one, 250 from cr giving 251,
    // then keeps counting.
    db().exec("insert into cupom (numero, movimento) values (1, 100)");
    db().exec("insert into cr (nro, movimento) values (1, 250)");
    db().exec("insert into pdv1 (numero, movimento) values (1, 240)");
    EXPECT_EQ(contadores.movimento(), 251);
    EXPECT_EQ(contadores.movimento(), 252);
}

// sincroniza_contadores raises each counter to its table maximum but never lowers one. 20 becomes
// 30, 50 stays, a null becomes 9 or 1, and 3 on an empty table stays; the untouched compra counter
// ends at 1.
TEST_P(CountersTest, ResyncRaisesToTheTableMaximumAndNeverLowers)
{
    for (int numero : {5, 30})
        db().exec("insert into cupom (numero) values (?)", {numero});
    db().exec("insert into os (numero) values (12)");
    db().exec("insert into cr (nro) values (9)");
    set_counter("CUPOM_Numero_sequencial", 20);  // lower than its table: raised
    set_counter("OS_Numero_sequencial", 50);     // higher: kept
    set_counter("CR_Numero_sequencial", QVariant());  // null with rows: the maximum
    set_counter("CLI_Numero_sequencial", QVariant()); // null on an empty table: 1
    set_counter("PROD_Numero_sequencial", 3);    // empty table: kept

    Contadores(db()).sincroniza_contadores();

    EXPECT_EQ(counter("CUPOM_Numero_sequencial").toLongLong(), 30);
    EXPECT_EQ(counter("OS_Numero_sequencial").toLongLong(), 50);
    EXPECT_EQ(counter("CR_Numero_sequencial").toLongLong(), 9);
    EXPECT_EQ(counter("CLI_Numero_sequencial").toLongLong(), 1);
    EXPECT_EQ(counter("PROD_Numero_sequencial").toLongLong(), 3);
    EXPECT_EQ(counter("COMPRA_Numero_sequencial").toLongLong(), 1);
}

// other holds the sistema row in an open transaction, so impatient, with a 200 ms timeout, must
// fail with LockTimeout. After the rollback, the counter draws 1.
TEST_P(CountersTest, AnotherTerminalHoldingTheRowMakesABoundedWait)
{
    kv::data::Connection other = open();
    kv::data::Connection impatient = open(200);
    // In SQLite, BEGIN IMMEDIATE takes the write lock at once, while a plain BEGIN would not.
    other.exec(GetParam() == kv::data::Engine::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
    other.exec("update sistema set CUPOM_Numero_sequencial=5");
    try {
        Contadores(impatient).proximo_numero(Contador::Cupom);
        FAIL() << "took a number while another terminal held the counter";
    } catch (const DbError& error) {
        EXPECT_EQ(error.kind(), DbError::Kind::LockTimeout);
    }
    other.exec("ROLLBACK");
    EXPECT_EQ(Contadores(impatient).proximo_numero(Contador::Cupom), 1);
}

// Without the sistema row, proximo_numero throws DbError.
TEST_P(CountersTest, ShopWithoutItsSistemaRowIsAnError)
{
    db().exec("delete from sistema");
    EXPECT_THROW(Contadores(db()).proximo_numero(Contador::Cupom), DbError);
}

// Two terminals, each a process of its own, taking sale numbers at once.
TEST_P(CountersTest, TwoProcessesTakingNumbersAtOnceNeverShareOne)
{
    // The counter starts at 0. Each child draws 500 numbers on its own connection with a 20 s
    // timeout and writes each one to its own file.
    constexpr int kPerProcess = 500;
    set_counter("CUPOM_Numero_sequencial", 0);
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child ends through _exit so the forked copy runs no exit handlers. Status 1 reports
        // an exception and 2 an output file that would not open.
        if (pid == 0) {
            int status = 0;
            try {
                kv::data::Connection connection = open(20000);
                Contadores contadores(connection);
                QFile out(dir().filePath(QString("taken_%1.txt").arg(child)));
                if (!out.open(QIODevice::WriteOnly))
                    _exit(2);
                QTextStream stream(&out);
                for (int i = 0; i < kPerProcess; ++i)
                    stream << contadores.proximo_numero(Contador::Cupom) << '\n';
            } catch (const std::exception& error) {
                fprintf(stderr, "%s\n", error.what());
                status = 1;
            }
            _exit(status);
        }
        children.push_back(pid);
    }
    // Both children must exit with status 0 before the files are read.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<qint64> numbers;
    for (int child = 0; child < 2; ++child) {
        QFile in(dir().filePath(QString("taken_%1.txt").arg(child)));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        for (const QByteArray& line : in.readAll().split('\n'))
            if (!line.isEmpty())
                numbers.push_back(line.toLongLong());
    }
    // Sorted, the 1000 numbers must be exactly 1 to 1000, with no duplicate and no gap.
    ASSERT_EQ(numbers.size(), 2u * kPerProcess);
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], qint64(i) + 1) << "numbers must be distinct and consecutive";
}

KV_BOTH_ENGINES(CountersTest);

} // namespace
