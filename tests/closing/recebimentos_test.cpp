/*
 * Tests receipts closed through Loja::fecha when a tipo_operacao and a target are set instead of a
 * sale. Covered are partial and full payment of titles in cr with their history in cr1, payment on
 * account over a customer's open titles, agreement payments into ficha, and advances on a service
 * order in os10. Also covered is the rollback when a statement fails or a title gets settled
 * meanwhile. titulo creates a title at 3 % a month with a 2 % fine, recebe pays in cash and
 * closes, and the assertions read the rows back; several cases also check that a receipt writes no
 * cupom rows.
 */
#include "tests/closing/closing_fixture.h"

#include "closing/verificacao_recebimento.h"
#include "core/numbers.h"
#include "customers/quitacao_titulos.h"
#include "data/ledger/tipos_movimento.h"

using kv::closing::ResultadoFechamento;
namespace tipo = kv::sale::tipo_operacao;
namespace mov = kv::data::tipo_movimento;

namespace {

// Today by the store clock; the expected history texts show it as 10/03/2026.
const QDate kHoje = kv::test::Loja::agora().date();

class RecebimentosTest : public kv::test::ClosingTest {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        db().exec("update sistema set tolerancia=0");
    }

    // A title of JOAO DA SILVA (25) at 3 % a month and a 2 % fine.
    void titulo(qint64 nro, double valor, const QDate& vencimento, QVariantMap extra = {})
    {
        // Keys set here overwrite those in extra, so a caller can add fields such as vl_abatimento
        // or baixado but cannot change the customer, the rates or the originating sale.
        extra.insert("nro", nro);
        extra.insert("codigo", 25);
        extra.insert("nome", "JOAO DA SILVA");
        extra.insert("data", QDate(2026, 1, 5));
        extra.insert("documento", QStringLiteral("51400000770%1").arg(nro));
        extra.insert("vencimento", vencimento);
        extra.insert("valor", valor);
        extra.insert("jurop", 3);
        extra.insert("multap", 2);
        extra.insert("movimento", 770);
        extra.insert("cupom", 77);
        insertRow(db(), "cr", extra);
    }

    // The operation `tipo` paying `valor` in cash.
    ResultadoFechamento recebe(int tipoOperacao, double valor, kv::sale::AlvoOperacao alvo = {})
    {
        // The payment lands in the local venda1 rows. A refused closing keeps them, as the failure
        // case counts, which is why tests delete venda1 before trying again so that payments do
        // not add up.
        loja().paga("DINHEIRO", 0, valor);
        loja().totais(valor, valor);
        loja().pagamento().tipo_operacao = tipoOperacao;
        loja().pagamento().alvo = alvo;
        return loja().fecha();
    }

    static kv::sale::AlvoOperacao do_titulo(qint64 nro)
    {
        kv::sale::AlvoOperacao alvo;
        alvo.titulo = nro;
        return alvo;
    }

    // Also asserts that every history line has funcion 6 and today's date, and returns only the
    // texts, sorted by description for a stable order.
    QStringList historico(qint64 nro)
    {
        QStringList textos;
        for (const kv::data::Row& r :
             db().query("select descricao,funcion,data from cr1 where numero=? order by descricao", {nro})) {
            textos << r.toString("descricao");
            EXPECT_EQ(r.toInt("funcion"), 6);
            EXPECT_EQ(r.toDate("data"), kHoje);
        }
        return textos;
    }

    kv::data::Row cr(qint64 nro) { return db().query_row("select * from cr where nro=?", {nro}).value(); }

    // Reads a single status, so tests delete pdv1 first when an earlier receipt left a row there.
    int status_do_caixa() { return db().scalar("select status from pdv1").toInt(); }

    void expect_sem_venda()
    {
        EXPECT_EQ(count("select count(*) from cupom"), 0);
        EXPECT_EQ(count("select count(*) from cupom2"), 0);
    }
};

TEST_P(RecebimentosTest, PartialPaymentsFoldTheChargesIntoTheBalance)
{
    struct Caso {
        const char* nome;
        double valor;
        int diasAtraso;  // negative: due later
        double pago;
        QStringList historico;
        double saldo;
        QDate vencimento;
    };
    // Case 1 is 80 days late: 100,00 × 3 % × 80 / 30 = 8,00 of interest plus 2,00 of fine gives
    // 110,00, and less 40,00 it leaves 70,00 due today. In case 2, 20 days give 2,00 + 2,00 =
    // 104,00. Case 3 is not yet due, so it is just 100,00 − 40,00 with the due date kept.
    const std::vector<Caso> casos{
        {"40,00 de 100,00 corrigido para 110,00", 100, 80, 40,
         {"ABATIMENTO R$ 40,00 SALDO R$ 70,00 PARA VENC. 10/03/2026",
          "CORREÇÃO - de R$ 100,00 p/R$ 110,00 VENC. 20/12/2025"},
         70, kHoje},
        {"50,00 de 104,00", 100, 20, 50,
         {"ABATIMENTO R$ 50,00 SALDO R$ 54,00 PARA VENC. 10/03/2026",
          "CORREÇÃO - de R$ 100,00 p/R$ 104,00 VENC. 18/02/2026"},
         54, kHoje},
        {"a vencer: sem correcao, vencimento mantido", 100, -7, 40,
         {"ABATIMENTO R$ 40,00 SALDO R$ 60,00 PARA VENC. 17/03/2026"}, 60, kHoje.addDays(7)},
    };
    qint64 nro = 1;
    for (const Caso& c : casos) {
        titulo(nro, c.valor, kHoje.addDays(-c.diasAtraso), {{"vl_abatimento", 5}});
        const ResultadoFechamento r = recebe(tipo::AbatimentoTitulo, c.pago, do_titulo(nro));
        ASSERT_TRUE(r.ok) << c.nome << ' ' << r.mensagem.toStdString();
        EXPECT_EQ(historico(nro), c.historico) << c.nome;
        const kv::data::Row t = cr(nro);
        EXPECT_FALSE(t.toBool("baixado")) << c.nome;
        EXPECT_DOUBLE_EQ(t.toDouble("valor"), c.saldo) << c.nome;
        // vl_abatimento adds the payment to the 5 already on the title.
        EXPECT_DOUBLE_EQ(t.toDouble("vl_abatimento"), 5 + c.pago) << c.nome;
        EXPECT_EQ(t.toDate("vencimento"), c.vencimento) << c.nome;
        EXPECT_EQ(t.toDate("dtbaixa"), kHoje) << c.nome;
        EXPECT_DOUBLE_EQ(t.toDouble("movimentocaixa"), double(r.movimento)) << c.nome;
        EXPECT_DOUBLE_EQ(t.toDouble("movimento"), 770.0) << c.nome;  // the sale that made it
        ASSERT_TRUE(r.comprovante) << c.nome;
        EXPECT_EQ(r.comprovante->pergunta, "Imprimir comprovante de pagamento ?!");
        EXPECT_EQ(r.comprovante->linhas.mid(0, 2),
                  (QStringList{"        COMPROVANTE DE PAGAMENTO        ", "          PARCIAL - ABATIMENTO          "}));
        EXPECT_TRUE(r.comprovante->linhas.contains("Vl. Pgto..:" +
                                                   kv::core::format_number_aligned(c.pago, kv::core::NumberRule::Dec2)));
        ++nro;
    }
    // One register row per receipt, three in all.
    EXPECT_EQ(count("select count(*) from pdv1 where status=2 and evento=0"), 3);
    expect_sem_venda();
    // The payment lines are used up when the closing succeeds.
    EXPECT_EQ(loja().count_local("venda1"), 0);
}

TEST_P(RecebimentosTest, APartialPaymentMustBeAboveZeroAndNotAboveTheCorrectedValue)
{
    // 20 days late: 2,00 of interest plus 2,00 of fine.
    titulo(1, 100, kHoje.addDays(-20));  // 104,00 today
    // One cent above the corrected value is refused, and the message quotes that value.
    ResultadoFechamento r = recebe(tipo::AbatimentoTitulo, 104.01, do_titulo(1));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kv::closing::kAbatimentoAlemDoTitulo.arg("104,00"));
    loja().local().exec("delete from venda1");
    r = recebe(tipo::AbatimentoTitulo, 0, do_titulo(1));
    EXPECT_FALSE(r.ok);
    // A zero payment is refused before anything is written.
    EXPECT_EQ(count("select count(*) from pdv1"), 0);
    EXPECT_EQ(count("select count(*) from cr1"), 0);
    loja().local().exec("delete from venda1");

    // The whole corrected value settles it.
    r = recebe(tipo::AbatimentoTitulo, 104, do_titulo(1));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(cr(1).toBool("baixado"));
    EXPECT_DOUBLE_EQ(cr(1).toDouble("vlpgto"), 104.0);
    EXPECT_EQ(historico(1), QStringList{"QUITAÇÃO DO TÍTULO"});

    // Settled: no second payment.
    r = recebe(tipo::QuitacaoTituloComRecibo, 104, do_titulo(1));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kv::customers::kTituloJaBaixado);
}

TEST_P(RecebimentosTest, FullPaymentsSettleTheTitleWithTheirRegisterStatus)
{
    titulo(1, 100, kHoje.addDays(-20));
    titulo(2, 100, kHoje.addDays(-20));
    // A full payment with receipt settles at 104,00, offers a comprovante and records status
    // AntecipacaoOS.
    ResultadoFechamento r = recebe(tipo::QuitacaoTituloComRecibo, 104, do_titulo(1));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(historico(1), QStringList{"QUITAÇÃO DO TÍTULO"});
    EXPECT_TRUE(cr(1).toBool("baixado"));
    EXPECT_DOUBLE_EQ(cr(1).toDouble("vlpgto"), 104.0);
    EXPECT_DOUBLE_EQ(cr(1).toDouble("movimentocaixa"), double(r.movimento));
    ASSERT_TRUE(r.comprovante);
    EXPECT_EQ(r.comprovante->linhas.first(), "           QUITACAO DE TITULO           ");
    EXPECT_EQ(status_do_caixa(), mov::AntecipacaoOS);
    expect_sem_venda();

    // Cleared so status_do_caixa reads the second receipt's row.
    db().exec("delete from pdv1");
    r = recebe(tipo::QuitacaoTitulo, 100, do_titulo(2));  // 4,00 forgiven
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // A plain QuitacaoTitulo offers no comprovante, records the 100,00 actually paid and uses
    // status RecebimentoConta.
    EXPECT_FALSE(r.comprovante);
    EXPECT_DOUBLE_EQ(cr(2).toDouble("vlpgto"), 100.0);
    EXPECT_EQ(status_do_caixa(), mov::RecebimentoConta);
}

TEST_P(RecebimentosTest, PaymentOnAccountSpreadsOverTheOldestTitles)
{
    titulo(1, 50, kHoje.addDays(-20));  // 52,00 today
    titulo(2, 60, kHoje.addDays(-5));   // 61,50
    titulo(3, 70, kHoje.addDays(20));   // 70,00, not yet due
    titulo(4, 99, kHoje.addDays(-90), {{"baixado", true}});
    kv::sale::AlvoOperacao alvo;
    alvo.cliente_titulos = 25;

    // Beyond what is open: the excess would be lost, so it is refused.
    ResultadoFechamento r = recebe(tipo::PagamentoPorConta, 183.51, alvo);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kv::closing::kAlemDoEmAberto.arg("183,50"));
    loja().local().exec("delete from venda1");

    // 150,00 settles titles 1 and 2 first, which takes 113,50. The remaining 36,50 goes to title
    // 3, which is closed with that amount and reborn as a new open title for the 33,50 left.
    r = recebe(tipo::PagamentoPorConta, 150, alvo);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(historico(1), QStringList{"QUITAÇÃO PGTO POR CONTA TOTAL R$ 52,00"});
    EXPECT_EQ(historico(2), QStringList{"QUITAÇÃO PGTO POR CONTA TOTAL R$ 61,50"});
    EXPECT_EQ(historico(3), (QStringList{"GERAÇÃO DE TÍTULO SALDO VALOR DE R$ 33,50 VENC 30/03/2026",
                                         "QUITAÇÃO PGTO POR CONTA TOTAL R$ 36,50 - ABATIMENTO"}));
    EXPECT_DOUBLE_EQ(cr(1).toDouble("vlpgto"), 52.0);
    EXPECT_DOUBLE_EQ(cr(2).toDouble("vlpgto"), 61.5);
    const kv::data::Row antigo = cr(3);
    EXPECT_TRUE(antigo.toBool("baixado"));
    EXPECT_DOUBLE_EQ(antigo.toDouble("vlpgto"), 36.5);
    EXPECT_DOUBLE_EQ(antigo.toDouble("vl_abatimento"), 36.5);

    // The new title keeps title 3's due date, document and originating sale, and records this
    // receipt's movement.
    const kv::data::Row novo = db().query_row("select * from cr where nro=41").value();
    EXPECT_FALSE(novo.toBool("baixado"));
    EXPECT_DOUBLE_EQ(novo.toDouble("valor"), 33.5);
    EXPECT_EQ(novo.toDate("vencimento"), kHoje.addDays(20));
    EXPECT_EQ(novo.toString("documento"), antigo.toString("documento"));
    EXPECT_DOUBLE_EQ(novo.toDouble("movimento"), 770.0);
    EXPECT_DOUBLE_EQ(novo.toDouble("movimentocaixa"), double(r.movimento));
    EXPECT_EQ(historico(41), QStringList{"SALDO DE PGTO P/CONTA - Vl.Original R$ 70,00 Vl.Corrigido R$ 70,00"});
    // Only that new title stays open for customer 25.
    EXPECT_EQ(count("select count(*) from cr where codigo=25 and baixado is not true"), 1);

    ASSERT_TRUE(r.comprovante);
    EXPECT_EQ(r.comprovante->pergunta, "Imprimir comprovante ?!");
    // One receipt section per title touched: two full and one partial.
    EXPECT_EQ(r.comprovante->linhas.count("        COMPROVANTE DE PAGAMENTO        "), 2);
    EXPECT_EQ(r.comprovante->linhas.count("    COMPROVANTE DE PAGAMENTO PARCIAL    "), 1);
    EXPECT_EQ(status_do_caixa(), mov::AntecipacaoOS);
}

TEST_P(RecebimentosTest, AgreementPaymentsCreditTheAccountAndASettlementClosesThePeriod)
{
    // Debits: customer 25 has 80,00 in February and 20,00 in March, and customer 500 has 30,00 in
    // February.
    insertRow(db(), "ficha", {{"codigo", 25}, {"data", QDate(2026, 2, 10)}, {"debito", 80}});
    insertRow(db(), "ficha", {{"codigo", 25}, {"data", QDate(2026, 3, 5)}, {"debito", 20}});
    insertRow(db(), "ficha", {{"codigo", 500}, {"data", QDate(2026, 2, 10)}, {"debito", 30}});
    kv::sale::AlvoOperacao alvo;
    alvo.cliente_convenio = 25;
    alvo.data_lancamento_convenio = QDate(2026, 2, 28);
    alvo.quitar_convenio_de = QDate(2026, 2, 1);
    alvo.quitar_convenio_ate = QDate(2026, 2, 28);
    // A card payment of 30,00 with its NSU, plus the 50,00 in cash that recebe adds, makes two
    // payment forms.
    loja().paga("CARTAO", 2, 30, {{"NSU", "123"}});
    const ResultadoFechamento r = recebe(tipo::PagamentoConvenio, 50, alvo);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_FALSE(r.comprovante);

    // One tipo_lancamento 4 credit per payment form; the cash credit is dated
    // data_lancamento_convenio, not today.
    const kv::data::Rows creditos =
        db().query("select * from ficha where tipo_lancamento=4 order by descricao");
    ASSERT_EQ(creditos.size(), 2u);
    EXPECT_EQ(creditos[0].toString("descricao"), "RECEBIMENTO CARTAO");
    EXPECT_DOUBLE_EQ(creditos[0].toDouble("credito"), 30.0);
    EXPECT_EQ(creditos[1].toString("descricao"), "RECEBIMENTO DINHEIRO");
    EXPECT_DOUBLE_EQ(creditos[1].toDouble("credito_liquido"), 50.0);
    EXPECT_EQ(creditos[1].toDate("data"), QDate(2026, 2, 28));
    EXPECT_EQ(creditos[1].toInt("funcion"), 4);
    EXPECT_TRUE(creditos[1].toBool("baixado"));
    // February's debit of this customer only.
    EXPECT_EQ(count("select count(*) from ficha where baixado is true and debito>0"), 1);
    EXPECT_EQ(count("select count(*) from ficha where baixado is true and debito=80"), 1);
    // One status-7 register row per payment form.
    EXPECT_EQ(count("select count(*) from pdv1 where status=7"), 2);

    // A partial payment credits and settles nothing.
    db().exec("delete from pdv1");
    const ResultadoFechamento parcial = recebe(tipo::AbatimentoConvenio, 10, alvo);
    ASSERT_TRUE(parcial.ok) << parcial.mensagem.toStdString();
    // The partial payment adds one more credit row, three in all. The open rows are March's 20,00,
    // customer 500's 30,00 and that new credit, so no debit was settled.
    EXPECT_EQ(count("select count(*) from ficha where tipo_lancamento=4"), 3);
    EXPECT_EQ(count("select count(*) from ficha where baixado is not true"), 3);
    expect_sem_venda();
}

TEST_P(RecebimentosTest, AnAdvanceOnAServiceOrderWritesItsRows)
{
    kv::sale::AlvoOperacao alvo;
    alvo.numero_os = 31;
    // Writes one os10 row tied to this closing's movement, with the form taken from the payment,
    // and register status AntecipacaoOS.
    const ResultadoFechamento r = recebe(tipo::AdiantamentoOS, 45, alvo);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const kv::data::Row os = db().query_row("select * from os10").value();
    EXPECT_EQ(os.toInt("numero"), 31);
    EXPECT_EQ(os.toString("descricao"), "ADIANTAMENTO POR KV");
    EXPECT_DOUBLE_EQ(os.toDouble("valor"), 45.0);
    EXPECT_EQ(os.toString("forma"), "DINHEIRO");
    EXPECT_EQ(os.toInt("funcion"), 4);
    EXPECT_DOUBLE_EQ(os.toDouble("movimento"), double(r.movimento));
    EXPECT_EQ(status_do_caixa(), mov::AntecipacaoOS);
    expect_sem_venda();
}

TEST_P(RecebimentosTest, AReceiptLeavesTheSaleOnTheScreen)
{
    // A product rung up before the receipt.
    loja().add_produto(10, 5);
    loja().vende(10, 1, 35);
    titulo(1, 100, kHoje.addDays(3));
    const ResultadoFechamento r = recebe(tipo::QuitacaoTitulo, 100, do_titulo(1));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // The sale line in venda stays for a later closing; only the payment lines in venda1 go, and
    // no cupom1 item is written.
    EXPECT_EQ(loja().count_local("venda"), 1);
    EXPECT_EQ(loja().count_local("venda1"), 0);
    EXPECT_EQ(count("select count(*) from cupom1"), 0);
}

TEST_P(RecebimentosTest, AFailureInjectedInAReceiptWritesNothingAndHasNoReceipt)
{
    titulo(1, 100, kHoje.addDays(-20));
    // Replaces the pdv1 insert with a statement on a missing table so the closing fails midway;
    // the other two hooks stay empty.
    loja().fechamento().set_pontos_de_teste({[](int, const QString& comando) {
                                                 return comando.startsWith("insert into pdv1")
                                                            ? QStringLiteral("insert into tabela_que_nao_existe values (1)")
                                                            : comando;
                                             },
                                             {},
                                             {}});
    const ResultadoFechamento r = recebe(tipo::AbatimentoTitulo, 50, do_titulo(1));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.comprovante);
    // Everything rolls back: no history, the title is unchanged, there is no register row, and the
    // payment stays in venda1 for another try.
    EXPECT_EQ(count("select count(*) from cr1"), 0);
    EXPECT_DOUBLE_EQ(cr(1).toDouble("valor"), 100.0);
    EXPECT_EQ(count("select count(*) from pdv1"), 0);
    EXPECT_EQ(loja().count_local("venda1"), 1);
}

TEST_P(RecebimentosTest, ATitlePaidMeanwhileByAnotherTerminalRollsTheReceiptBack)
{
    titulo(1, 100, kHoje.addDays(-20));
    // The second hook marks title 1 as settled during the closing, as another terminal would, and
    // the closing must then fail and write nothing.
    loja().fechamento().set_pontos_de_teste(
        {{}, [this](const QString&) { db().exec("update cr set baixado=true where nro=1"); }, {}});
    const ResultadoFechamento r = recebe(tipo::QuitacaoTituloComRecibo, 104, do_titulo(1));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(kv::customers::kTituloJaBaixado)) << r.mensagem.toStdString();
    EXPECT_FALSE(r.comprovante);
    EXPECT_EQ(count("select count(*) from cr1"), 0);
    EXPECT_EQ(count("select count(*) from pdv1"), 0);
}

// Instantiates the TEST_P cases of RecebimentosTest; without it none of them runs.
KV_BOTH_ENGINES(RecebimentosTest);

} // namespace
