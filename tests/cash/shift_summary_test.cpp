/*
 * Checks how a shift's events become totals per payment form, lines per operation and shift-wide
 * totals. It also checks how resumir_turno loads one shift row with only its own events and their
 * operators' names.
 */
#include "cash/resumo_turno.h"

#include "tests/cash/cash_database.h"

using namespace kv::cash;

namespace {

MovimentoTurno evento(int status, const QString& forma, double entrada, double saida)
{
    MovimentoTurno m;
    m.status = status;
    m.forma = forma;
    m.entrada = entrada;
    m.saida = saida;
    return m;
}

TEST(ShiftSummary, ChangeIsListedButCountsInNoTotal)
{
    const std::vector<MovimentoTurno> movimentos{
        evento(1, "DINHEIRO", 100, 0), evento(20, "DINHEIRO", 0, 20), evento(5, "DINHEIRO", 50, 0),
        evento(21, "DINHEIRO", 0, 30), evento(30, "CREDIARIO", 40, 0), evento(99, "CARTAO", 0, 10),
        evento(8, "CARTAO", 25, 0)};

    // DINHEIRO gives 100 + 50 − 30 = 120, with the status 20 event's 20 left out, and CARTAO gives
    // 25 − 10 = 15. Forms keep the order in which they first appear.
    const std::vector<TotalForma> formas = resumo_por_forma(movimentos);
    ASSERT_EQ(formas.size(), 3u);
    EXPECT_EQ(formas[0].forma, "DINHEIRO");
    EXPECT_EQ(formas[0].valor, 120.0);
    EXPECT_EQ(formas[1].forma, "CREDIARIO");
    EXPECT_EQ(formas[2].forma, "CARTAO");
    EXPECT_EQ(formas[2].valor, 15.0);

    const std::vector<TotalOperacao> operacoes = resumo_por_operacao(movimentos);
    QStringList nomes;
    for (const TotalOperacao& o : operacoes)
        nomes << o.descricao;
    EXPECT_EQ(nomes, (QStringList{"Voridu", "SUPRIMENTO", "SANGRIA", "Venda a prazo", "ESTORNO/CANCELAMENTO",
                                  "INDEFINIDO"}));

    // Entries are 100 + 50 + 40 + 25 = 215 and exits are 30 + 10 = 40, with the status 20 exit
    // again left out. Voridu and outras split the saldo: 140 + 35 = 175.
    const TotaisTurno totais = totais_do_turno(movimentos);
    EXPECT_EQ(totais.entradas, 215.0);
    EXPECT_EQ(totais.saidas, 40.0);
    EXPECT_EQ(totais.saldo, 175.0);
    EXPECT_EQ(totais.voridu, 140.0);
    EXPECT_EQ(totais.outras, 35.0);
}

class ShiftSummaryTest : public kv::test::CashTest {};

TEST_P(ShiftSummaryTest, ReadsTheShiftRowAndItsEventsOnly)
{
    db().exec("insert into pdv (codigo,terminal,dti,hi,dtf,hf,saldo,abriu,fechou) values "
              "(8,'CAIXA01','2026-03-01','08:00:00','2026-03-01','18:00:00',20,true,true)");
    // The two events numbered 1 belong to the shift read below, one per operator. The event
    // numbered 2 belongs to another shift and must not reach the summary.
    db().exec("insert into pdv1 (numero,data,hora,forma,entrada,saida,status,operador) values "
              "(1,'2026-03-01','09:00:00','DINHEIRO',50,0,5,8),(1,'2026-03-01','10:00:00','DINHEIRO',0,30,21,7),"
              "(2,'2026-03-02','10:00:00','DINHEIRO',999,0,5,7)");
    const ResumoTurno resumo = resumir_turno(db(), 1);
    ASSERT_TRUE(resumo.encontrado);
    EXPECT_EQ(resumo.nome, "BRUNO");
    EXPECT_EQ(resumo.dti, QDate(2026, 3, 1));
    EXPECT_EQ(resumo.hi, QTime(8, 0));
    // This 20 comes from the shift row's own saldo column, while the form total of 20 below is the
    // event sum 50 − 30.
    EXPECT_EQ(resumo.saldo, 20.0);
    ASSERT_EQ(resumo.movimentos.size(), 2u);
    EXPECT_EQ(resumo.movimentos[1].nome_operador, "ANA");
    ASSERT_EQ(resumo.formas.size(), 1u);
    EXPECT_EQ(resumo.formas[0].valor, 20.0);
    EXPECT_EQ(resumo.totais.outras, 20.0);
    EXPECT_EQ(resumo.totais.voridu, 0.0);

    EXPECT_FALSE(resumir_turno(db(), 42).encontrado);
}

KV_BOTH_ENGINES(ShiftSummaryTest);

} // namespace
