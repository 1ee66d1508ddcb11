/*
 * Tests the shift closing service in its two modes. Per-form mode writes one withdrawal per drawer
 * form under a single document number. Detailed mode copies the cash events into the cash book.
 * The tests also check that a failure at any step rolls everything back, that the document number
 * is padded and never cut, and that the mode is read from the fiscal settings.
 */
#include "cash/fechamento_turno.h"

#include "data/db_error.h"

#include "tests/cash/cash_database.h"

using kv::cash::FechamentoTurno;
using kv::cash::ModoFechamento;

namespace {

// Shift 1 of CAIXA01, with a sale paid in cash and by card, change given,
// a supply and a larger withdrawal of cheques, and a receivable paid in cash.
class ShiftClosingTest : public kv::test::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        db().exec("insert into formas (descricao,evento) values ('DINHEIRO',0),('CHEQUE',2),('CARTAO',1)");
        db().exec("insert into pdv (codigo,terminal,dti,hi,abriu,fechou) values "
                  "(7,'CAIXA01','2026-03-14','08:00:00',true,false)");
        db().exec("insert into cupom (numero,nome_cliente) values (5,'MARIA SILVA')");
        db().exec("insert into cr (nome,movimentocaixa) values ('JOSE SOUZA',14)");
        // Change has status 20, so entries are 120 + 50 + 30 + 15,5 = 215,5 and exits are 60.
        // CARTAO has evento 1, so it never goes to the drawer. Movement 14 links the receivable to
        // the customer named in cr.
        const char* events =
            "insert into pdv1 (numero,data,hora,forma,entrada,saida,status,cupom,evento,movimento,descricao) values "
            "(1,'2026-03-14','08:10:00','DINHEIRO',120,0,1,5,0,10,'VENDA'),"
            "(1,'2026-03-14','08:10:00','DINHEIRO',0,20,20,5,0,10,'TROCO'),"
            "(1,'2026-03-14','08:20:00','CARTAO',50,0,1,6,1,11,'VENDA'),"
            "(1,'2026-03-14','09:00:00','CHEQUE',30,0,5,0,0,12,'SUPRIMENTO'),"
            "(1,'2026-03-14','09:10:00','CHEQUE',0,60,21,0,0,13,'SANGRIA'),"
            "(1,'2026-03-14','09:20:00','DINHEIRO',15.5,0,2,0,0,14,'RECEBIMENTO')";
        db().exec(events);
    }

    kv::cash::TotaisTurno fechar(ModoFechamento modo)
    {
        FechamentoTurno fechamento(db(), clock, host);
        // quem is written as the operator of the new pdv1 rows, atendente as the per-form cash
        // book operator, and quemfez as the detailed cash book operator.
        return fechamento.fechar_turno(1, modo, {.quem = 8, .quemfez = 9, .atendente = 7});
    }

    void expect_shift_still_open()
    {
        // The shift is still open, the cash book is empty, and no rows were added to the six
        // original events.
        EXPECT_EQ(count("select count(*) from pdv where fechou is not true and dtf is null"), 1);
        EXPECT_EQ(count("select count(*) from caixa"), 0);
        EXPECT_EQ(count("select count(*) from pdv1"), 6);
    }
};

TEST_P(ShiftClosingTest, PerFormClosingWithdrawsEachDrawerFormUnderOneDocument)
{
    const kv::cash::TotaisTurno totais = fechar(ModoFechamento::PorForma);

    // The change row counts in no total.
    EXPECT_EQ(totais.entradas, 215.5);
    EXPECT_EQ(totais.saidas, 60.0);
    const auto pdv = db().query_row("select * from pdv where numero=1");
    EXPECT_TRUE(pdv->toBool("fechou"));
    EXPECT_EQ(pdv->toDate("dtf"), QDate(2026, 3, 14));
    EXPECT_EQ(pdv->toTime("hf"), QTime(9, 30, 15));
    EXPECT_EQ(pdv->toDouble("entrada"), 215.5);
    EXPECT_EQ(pdv->toDouble("saida"), 60.0);
    // The balance is 215,5 - 60 = 155,5, and the closing time is the fixture clock's.
    EXPECT_EQ(pdv->toDouble("saldo"), 155.5);

    // Document 101, then one movement per form; the card form moves nothing
    // and a negative net is written as it is.
    const auto saidas = db().query("select * from pdv1 where status=21 and coo='000101' order by movimento");
    ASSERT_EQ(saidas.size(), 2u);
    EXPECT_EQ(saidas[0].toString("forma"), "DINHEIRO");
    EXPECT_EQ(saidas[0].toDouble("saida"), 135.5);
    EXPECT_EQ(saidas[0].toInt("movimento"), 102);
    EXPECT_EQ(saidas[1].toString("forma"), "CHEQUE");
    EXPECT_EQ(saidas[1].toDouble("saida"), -30.0);
    EXPECT_EQ(saidas[1].toInt("movimento"), 103);
    for (const auto& row : saidas) {
        EXPECT_EQ(row.toInt("numero"), 1);
        EXPECT_EQ(row.toInt("operador"), 8);
        EXPECT_EQ(row.toDouble("entrada"), 0.0);
        EXPECT_EQ(row.toInt("evento"), 0);
    }

    const auto caixa = db().query("select * from caixa order by movimento");
    ASSERT_EQ(caixa.size(), 2u);
    EXPECT_EQ(caixa[0].toDouble("entrada"), 135.5);
    EXPECT_EQ(caixa[1].toDouble("entrada"), -30.0);
    for (int i = 0; i < 2; ++i) {
        const auto& row = caixa[std::size_t(i)];
        EXPECT_EQ(row.toString("forma"), saidas[std::size_t(i)].toString("forma"));
        EXPECT_EQ(row.toInt("movimento"), saidas[std::size_t(i)].toInt("movimento"));
        // Each cash book row points back to its pdv1 movement and records the withdrawal as an
        // entry.
        EXPECT_EQ(row.toInt("movimentocaixa"), row.toInt("movimento"));
        EXPECT_EQ(row.toString("descricao"), "SANGRIA FECHAMENTO DE CAIXA");
        EXPECT_EQ(row.toString("id"), "81");
        EXPECT_EQ(row.toString("status"), "INCLUSÃO");
        EXPECT_EQ(row.toString("origem"), "BALCAO");
        EXPECT_EQ(row.toString("terminal"), "CAIXA01");
        EXPECT_EQ(row.toString("serial"), "192.168.0.21");
        EXPECT_EQ(row.toInt("caixa"), 3);
        EXPECT_EQ(row.toInt("operador"), 7);
        EXPECT_EQ(row.toDouble("saida"), 0.0);
    }
}

TEST_P(ShiftClosingTest, DetailedClosingCopiesOnlyCashEventsNamingWhoPaid)
{
    // Only events with evento 0 are copied, so the card sale is left out. The sale gets the name
    // from its receipt and the receivable the name linked through movement 14.
    fechar(ModoFechamento::Detalhado);

    // Sale and change share 08:10, so ordering by exit puts the sale (exit 0) before the change.
    const auto caixa = db().query("select * from caixa order by hora, movimento, saida");
    ASSERT_EQ(caixa.size(), 5u);
    const QStringList descricoes{"VENDA MARIA SILVA", "TROCO", "SUPRIMENTO", "SANGRIA", "RECEBIMENTO JOSE SOUZA"};
    for (std::size_t i = 0; i < caixa.size(); ++i) {
        EXPECT_EQ(caixa[i].toString("descricao"), descricoes[qsizetype(i)]);
        EXPECT_EQ(caixa[i].toString("id"), "99");
        EXPECT_EQ(caixa[i].toString("status"), "INCLUSAO");
        EXPECT_EQ(caixa[i].toString("origem"), "KV");
        EXPECT_EQ(caixa[i].toInt("caixa"), 4);
        EXPECT_EQ(caixa[i].toInt("cc"), 5);
        EXPECT_EQ(caixa[i].toInt("operador"), 9);
    }
    EXPECT_EQ(caixa[0].toDate("data"), QDate(2026, 3, 14));
    EXPECT_EQ(caixa[0].toTime("hora"), QTime(8, 10));
    EXPECT_EQ(caixa[0].toString("documento"), "5");
    EXPECT_EQ(caixa[0].toInt("cupom"), 5);
    EXPECT_EQ(caixa[0].toDouble("entrada"), 120.0);
    EXPECT_EQ(caixa[1].toDouble("saida"), 20.0);
    EXPECT_EQ(caixa[3].toInt("movimentocaixa"), 13);
    // Detailed mode adds no withdrawal rows; the single status-21 row is the original cheque
    // withdrawal.
    EXPECT_EQ(count("select count(*) from pdv1 where status=21"), 1);
    EXPECT_EQ(count("select count(*) from pdv where fechou=true"), 1);
}

TEST_P(ShiftClosingTest, FailureMidwayLeavesTheShiftOpenAndTheBooksUntouched)
{
    // The second insert into caixa fails, which happens after the first transfer in either mode.
    fail_inserts_from("caixa", 2);
    for (ModoFechamento modo : {ModoFechamento::PorForma, ModoFechamento::Detalhado}) {
        EXPECT_THROW(fechar(modo), kv::data::DbError);
        expect_shift_still_open();
    }
}

TEST_P(ShiftClosingTest, FailureOfTheShiftUpdateUndoesTheTransfers)
{
    // The last statement of the closing is the one that fails.
    db().exec("drop table pdv");
    EXPECT_THROW(fechar(ModoFechamento::PorForma), kv::data::DbError);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    EXPECT_EQ(count("select count(*) from pdv1"), 6);
}

TEST_P(ShiftClosingTest, DocumentNumberIsPaddedToSixDigitsNeverCut)
{
    // Cutting movement 1,000,123 to "000123" would repeat an earlier
    // closing's document.
    db().exec("update sistema set movimento=1000122");
    fechar(ModoFechamento::PorForma);
    EXPECT_EQ(count("select count(*) from pdv1 where status=21 and coo='1000123'"), 2);
}

TEST_P(ShiftClosingTest, ModeComesFromTheFiscalSettings)
{
    EXPECT_EQ(kv::cash::le_modo_fechamento(db()), ModoFechamento::PorForma);
    // Without a confignf row the mode is per form; setting the flag switches it to detailed.
    db().exec("insert into confignf (KV_Lancar_Turno_detalhado) values (true)");
    EXPECT_EQ(kv::cash::le_modo_fechamento(db()), ModoFechamento::Detalhado);
}

KV_BOTH_ENGINES(ShiftClosingTest);

} // namespace
