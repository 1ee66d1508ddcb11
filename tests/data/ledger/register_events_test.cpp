/*
 * Checks how a cash-register event, here a cash withdrawal, reaches the pdv1 table, both written
 * at once and written later through a closing's journal file. A fake clock and a fixed host
 * identity make the date, time, terminal and serie columns predictable. One shared row check,
 * expect_sangria_row, applies to both paths, so the two must store the same values. The only
 * expected difference is the operator column: the immediate write stores the operator passed in,
 * while the journal leaves it null. A last case makes sure a journal left under the same sale name
 * is set aside and not replayed.
 */
#include "data/ledger/tipos_movimento.h"
#include "data/ledger/eventos_caixa.h"
#include "data/script_runner.h"

#include "platform/fake_clock.h"
#include "support/shop_tables_test.h"

#include <QDir>
#include <QFile>

using kv::data::BatchFile;
using kv::data::EventoCaixa;
using kv::data::EventosCaixa;

namespace {

// Known status codes map to fixed labels; codes in the gaps, zero, negatives and anything past 99
// all fall back to "INDEFINIDO".
TEST(MovementTypes, NamesEachKnownStatusAndOnlyThose)
{
    EXPECT_EQ(kv::data::nome_tipo_movimento(1), "Voridu");
    EXPECT_EQ(kv::data::nome_tipo_movimento(9), "Antecipações de OS");
    EXPECT_EQ(kv::data::nome_tipo_movimento(21), "SANGRIA");
    EXPECT_EQ(kv::data::nome_tipo_movimento(98), "DEVOLUÇÃO DE VALOR");
    EXPECT_EQ(kv::data::nome_tipo_movimento(99), "ESTORNO/CANCELAMENTO");
    // The streamed status names the failing code in the output, since one loop covers every
    // unknown value.
    for (int status : {0, 8, 11, 22, 100, -1})
        EXPECT_EQ(kv::data::nome_tipo_movimento(status), "INDEFINIDO") << status;
}

// Each test gets a scratch database that holds only the pdv1 table, plus a temp folder for journal
// files.
class RegisterEventsTest : public kv::test::ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        create_shop_tables({"pdv1"});
        // BatchFile writes its journals under this folder, so it must exist before any test builds
        // one.
        QDir(dir().path()).mkpath("temp");
    }

    QString temp() const { return dir().filePath("temp"); }

    // One event shared by every case; every field is set so that the row check can cover each
    // column.
    static EventoCaixa sangria()
    {
        EventoCaixa evento;
        evento.turno = 12;
        evento.status = kv::data::tipo_movimento::Sangria;
        evento.cupom = 42;
        evento.evento = 3;
        // Typed by the operator: accents, a quote, and longer than the column.
        evento.descricao = QString("Retirada p/ depósito d'Ávila ") + QString(60, 'x');
        evento.coo = "REF-7";
        evento.forma = "DINHEIRO";
        // Six decimals go in; the stored value is expected rounded to five (150.12346), on both
        // the immediate and the journal path.
        evento.saida = 150.123456;
        evento.entrada = 0;
        evento.movimento = 9001;
        return evento;
    }

    // Expects exactly one row, so any duplicate or leftover insert fails here; front() on an empty
    // result would be invalid, which is why the size check runs first.
    kv::data::Row only_row()
    {
        const kv::data::Rows rows = db().query("select * from pdv1");
        EXPECT_EQ(rows.size(), 1u);
        return rows.front();
    }

    // The serie and terminal values come from host_, and the date and time come from clock_,
    // without its milliseconds.
    void expect_sangria_row(const kv::data::Row& row)
    {
        EXPECT_EQ(row.toInt("numero"), 12);
        EXPECT_EQ(row.toString("serie"), "192.168.0.23");
        EXPECT_EQ(row.toString("coo"), "REF-7");
        EXPECT_EQ(row.toString("terminal"), "CAIXA2");
        EXPECT_EQ(row.toDate("data"), QDate(2026, 12, 13));
        EXPECT_EQ(row.toTime("hora"), QTime(14, 5, 9));
        EXPECT_DOUBLE_EQ(row.toDouble("entrada"), 0.0);
        // 150.123456 rounded to five decimals.
        EXPECT_DOUBLE_EQ(row.toDouble("saida"), 150.12346);
        EXPECT_EQ(row.toInt("status"), 21);
        EXPECT_EQ(row.toString("forma"), "DINHEIRO");
        EXPECT_EQ(row.toInt("cupom"), 42);
        EXPECT_EQ(row.toInt("evento"), 3);
        EXPECT_DOUBLE_EQ(row.toDouble("movimento"), 9001.0);
        const QString descricao = row.toString("descricao");
        // The description is cut to 60 characters, accents are dropped and the apostrophe becomes
        // a space, which is how "d'Ávila" is expected to read "d Avila".
        EXPECT_EQ(descricao.size(), 60);
        EXPECT_TRUE(descricao.startsWith("Retirada p/ deposito d Avila x")) << descricao.toStdString();
    }

    // The 731 milliseconds never reach the hora column, which compares to whole seconds.
    kv::platform::FakeClock clock_{QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9, 731))};
    kv::platform::FixedHostIdentity host_{"CAIXA2", "192.168.0.23"};
};

TEST_P(RegisterEventsTest, ImmediateEventWritesEveryColumnWithTheOperator)
{
    // The second argument is the operator code; it lands in the operador column only on this path.
    EventosCaixa(db(), clock_, host_).grava(sangria(), 7);
    const kv::data::Row row = only_row();
    expect_sangria_row(row);
    EXPECT_EQ(row.toInt("operador"), 7);
}

TEST_P(RegisterEventsTest, BatchEventGoesToTheClosingsJournal)
{
    QString path;
    {
        // The journal is named after sale 42 and lives in the fixture's temp folder.
        BatchFile lote(temp(), kv::data::cupom_batch_name(42));
        EventosCaixa(db(), clock_, host_).grava_lote(sangria(), lote);
        // The path is kept so the file can be run after the BatchFile goes out of scope.
        path = lote.path();
        // grava_lote only appends to the journal; the table stays empty until the script runs.
        EXPECT_EQ(db().scalar("select count(*) from pdv1").toInt(), 0) << "nothing is written before the run";
    }
    // Sale 42 gives a nine-digit, zero-padded journal name.
    EXPECT_TRUE(path.endsWith("/cupom_000000042.txt"));
    kv::data::run_script_file(db(), path);
    const kv::data::Row row = only_row();
    expect_sangria_row(row);
    // Journal rows carry no operator, unlike rows from grava.
    EXPECT_TRUE(row.isNull("operador"));
}

// A journal a crash left behind under the sale's name must not run again
// with the new sale.
TEST_P(RegisterEventsTest, LeftoverJournalIsNotReplayed)
{
    {
        // A stale journal, already holding an insert with a different amount, is planted under the
        // exact name the new sale will use.
        QFile leftover(QDir(temp()).filePath(kv::data::cupom_batch_name(42)));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("insert into pdv1 (numero,status,saida) values (1,21,999.00000);\n");
    }
    BatchFile lote(temp(), kv::data::cupom_batch_name(42));
    EventosCaixa(db(), clock_, host_).grava_lote(sangria(), lote);
    // Running must produce only the new withdrawal; if the stale insert had run too, only_row
    // would find two rows.
    lote.run(db());
    expect_sangria_row(only_row());
    // The stale file was moved aside when the BatchFile opened, not deleted.
    EXPECT_FALSE(lote.set_aside().isEmpty());
}

KV_BOTH_ENGINES(RegisterEventsTest);

} // namespace
