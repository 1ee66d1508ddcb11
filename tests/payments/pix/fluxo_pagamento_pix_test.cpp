/*
 * Tests FluxoPagamentoPix, the on-screen PIX payment and refund flow, with simulated timers on the
 * fixture's fixed clock. SetUp builds the API client with a 120-second expiry and the flow over
 * the client, database, alerts, clock and timers. cobrar() creates a charge and puts it on the
 * recorded display. After that, temporizadores.rodar() moves simulated time forward, and each
 * timer that fires polls the PSP and updates the display. Tests check the display's messages,
 * buttons and closings, the PSP's call counts and charge state, and the pix table.
 */
#include "payments/pix/br_code.h"
#include "payments/pix/cliente_api_pix.h"
#include "payments/pix/fluxo_pagamento_pix.h"
#include "payments/pix/registro_pix.h"
#include "support/engines.h"
#include "support/terminal_test.h"
#include "tests/payments/pix/psp_teste.h"
#include "tests/payments/pix/temporizadores_simulados.h"
#include "tests/payments/pix/visor_gravado.h"

namespace kv::payments::test {
namespace {

using sim::PspOperation;

class FluxoPagamentoPixTest : public kv::test::TerminalTest {
protected:
    // A fixed start time, from which the simulated timers count.
    FluxoPagamentoPixTest() : TerminalTest(QDateTime(QDate(2026, 5, 4), QTime(15, 20, 0))) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        create_shop_tables({"pix", "cliente"});
        config = psp_.configuracao();
        config.expiracaoCobranca = 120;
        // The client needs the final configuration, and the flow needs the client, so they are
        // built in this order.
        api.emplace(config);
        fluxo.emplace(FluxoPagamentoPix::Servicos{*api, db(), alerts, clock, temporizadores}, config);
    }

    sim::PspSimulator& psp() { return psp_.sim(); }

    // A charge of R$ 25,90 created and put on screen.
    void cobrar(const std::optional<DevedorPix>& devedor = std::nullopt)
    {
        TPIX_Req req;
        req.Forma_Pagamento = QStringLiteral("PIX");
        req.Requisicao_valor = 25.9;
        ASSERT_TRUE(fluxo->criar_cobranca(req, devedor));
        fluxo->iniciar_pagamento(visor);
    }

    std::string txid() const { return fluxo->pedido().Retorno_PIX.TxID.toStdString(); }
    int linhas_pix() { return db().scalar(QStringLiteral("select count(*) from pix")).toInt(); }

    PspDeTeste psp_;
    ConfiguracaoPix config;
    std::optional<ClienteApiPix> api;
    TemporizadoresSimulados temporizadores{clock};
    VisorGravado visor;
    std::optional<FluxoPagamentoPix> fluxo;
};

TEST_P(FluxoPagamentoPixTest, PaidChargeIsApprovedWithItsTxidAndEndToEndIdAndRecorded)
{
    psp().script_charge({"ATIVA", "ATIVA", "ATIVA", "CONCLUIDA"});
    cobrar();
    const TPIX_Resp& r = fluxo->pedido().Retorno_PIX;
    EXPECT_TRUE(crc_br_code_confere(visor.qrcode)) << visor.qrcode.toStdString();
    EXPECT_TRUE(visor.qrcode.contains(QString::fromStdString(psp().charge(txid())->location)));

    // The four scripted statuses give four queries. The last one finds the charge paid, shows the
    // final message, records the pix row with operation 3 and stops all timers.
    temporizadores.rodar(60);

    EXPECT_TRUE(fluxo->aprovado());
    EXPECT_EQ(r.QTDEConsultas, 4);
    EXPECT_EQ(r.StatusCobranca, 2);
    EXPECT_EQ(r.E2E.toStdString(), psp().charge(txid())->e2e);
    EXPECT_EQ(visor.mensagens, (QStringList{"AGUARDANDO PAGAMENTO", "AGUARDANDO PAGAMENTO", "AGUARDANDO PAGAMENTO",
                                            "PAGAMENTO FINALIZADO"}));
    // The notice text ends with how long it stays on screen.
    EXPECT_EQ(visor.avisos, QStringList{"Pagamento Realizado (5 s)"});
    EXPECT_TRUE(visor.segundaTelaFechada);
    EXPECT_EQ(visor.fechamentos, 1);
    EXPECT_FALSE(temporizadores.algum_armado());
    const auto linha = db().query_row(QStringLiteral("select NSU, valor, operacao, E2E from pix"));
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->toString("NSU"), r.TxID);
    EXPECT_DOUBLE_EQ(linha->toDouble("valor"), 25.9);
    EXPECT_EQ(linha->toInt("operacao"), 3);
    EXPECT_EQ(linha->toString("E2E"), r.E2E);
    EXPECT_EQ(linhas_pix(), 1);
}

// The polling gives up after 37 queries and offers the retry; when the
// charge's time runs out it is queried once more and removed, so that it can
// no longer be paid after the screen said it was not.
TEST_P(FluxoPagamentoPixTest, UnpaidChargeStopsPollingAfter37QueriesAndExpiresAfterAFinalQuery)
{
    cobrar();
    // After 37 queries polling stops and one retry button is shown, with the display still open.
    temporizadores.rodar(100);
    EXPECT_EQ(psp().count(PspOperation::QueryCharge), 37);
    EXPECT_EQ(visor.mensagens.last(),
              QStringLiteral("TEMPO EXCEDIDO: QUANDO PAGAMENTO EFETUADO, CLIQUE EM TENTAR NOVAMENTE"));
    EXPECT_EQ(visor.botoes, 1);
    EXPECT_EQ(visor.fechamentos, 0);

    temporizadores.rodar(100);
    // The display's time has passed the 120-second expiry. A 38th query still finds the charge
    // unpaid, so it is removed, the expiry notice shows and the display closes with no pix row.
    EXPECT_EQ(visor.tempo, 121);
    EXPECT_EQ(psp().count(PspOperation::QueryCharge), 38);
    EXPECT_EQ(psp().charge(txid())->status, "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    EXPECT_EQ(visor.avisos, QStringList{"COBRANÇA EXPIRADA!, Reinicie o pagamento! (3 s)"});
    EXPECT_EQ(visor.fechamentos, 1);
    EXPECT_FALSE(fluxo->aprovado());
    EXPECT_EQ(linhas_pix(), 0);
}

TEST_P(FluxoPagamentoPixTest, PaymentAfterThePollingGaveUpIsFoundByTheFinalQueryOrTheRetry)
{
    cobrar();
    temporizadores.rodar(100);
    // The charge is paid after polling gave up. The query made at expiry finds it paid, so no
    // revision request is sent and the payment is recorded once.
    ASSERT_TRUE(psp().pay(txid()));
    temporizadores.rodar(100);
    EXPECT_TRUE(fluxo->aprovado());
    EXPECT_EQ(visor.avisos, QStringList{"Pagamento Realizado (5 s)"});
    EXPECT_EQ(psp().count(PspOperation::ReviseCharge), 0);
    EXPECT_EQ(linhas_pix(), 1);
}

TEST_P(FluxoPagamentoPixTest, RetryAfterTheQueriesRanOutMakesOneMoreQuery)
{
    cobrar();
    temporizadores.rodar(80);
    ASSERT_EQ(psp().count(PspOperation::QueryCharge), 37);
    // A retry makes exactly one more query and, while the charge is unpaid, shows the timeout
    // message again. A second retry after payment approves.
    fluxo->tentar_novamente();
    temporizadores.rodar(3);
    EXPECT_EQ(psp().count(PspOperation::QueryCharge), 38);
    EXPECT_EQ(visor.mensagens.last(),
              QStringLiteral("TEMPO EXCEDIDO: QUANDO PAGAMENTO EFETUADO, CLIQUE EM TENTAR NOVAMENTE"));
    ASSERT_TRUE(psp().pay(txid()));
    fluxo->tentar_novamente();
    temporizadores.rodar(3);
    EXPECT_TRUE(fluxo->aprovado());
}

TEST_P(FluxoPagamentoPixTest, FailedQueryStopsPollingUntilTheOperatorRetries)
{
    psp().script_charge({"ATIVA", "CONCLUIDA"});
    psp().fail(PspOperation::QueryCharge, {.status = 503, .title = "Serviço indisponível", .detail = "Manutenção"});
    cobrar();
    temporizadores.rodar(10);
    EXPECT_EQ(psp().count(PspOperation::QueryCharge), 1);
    // The alert joins the problem's heading, title and detail with "\r\n". No timer stays armed,
    // so nothing is polled until the operator retries.
    EXPECT_EQ(alerts.texts(), QStringList{"Erro ao consultar cobrança\r\nServiço indisponível\r\nManutenção"});
    EXPECT_EQ(visor.mensagens.last(), QStringLiteral("ERRO AO CONSULTAR"));
    EXPECT_EQ(visor.botoes, 1);
    EXPECT_FALSE(temporizadores.algum_armado());

    fluxo->tentar_novamente();
    temporizadores.rodar(10);
    EXPECT_TRUE(fluxo->aprovado());
}

TEST_P(FluxoPagamentoPixTest, EscOnAPaidChargeRefusesTheCancellationAndApproves)
{
    cobrar();
    temporizadores.rodar(4);
    ASSERT_TRUE(psp().pay(txid()));
    // Before cancelling, the flow checks the charge, finds it paid, refuses the cancellation and
    // approves instead. It sends no revision to the PSP.
    fluxo->cancelar();
    EXPECT_EQ(alerts.texts(), QStringList{"Cobrança já foi PAGA. Impossível cancelar"});
    EXPECT_TRUE(fluxo->aprovado());
    EXPECT_EQ(psp().count(PspOperation::ReviseCharge), 0);
    EXPECT_EQ(linhas_pix(), 1);
}

TEST_P(FluxoPagamentoPixTest, EscAsksBeforeRemovingTheCharge)
{
    cobrar();
    temporizadores.rodar(4);
    // The first confirmation is declined, which leaves the charge active and polling going on. The
    // second is accepted, which removes the charge and closes the display.
    alerts.answer({false, true});
    fluxo->cancelar();
    EXPECT_EQ(psp().charge(txid())->status, "ATIVA");
    temporizadores.rodar(4);
    EXPECT_EQ(psp().count(PspOperation::QueryCharge), 5);  // two polls, the check, two polls
    EXPECT_EQ(visor.fechamentos, 0);

    fluxo->cancelar();
    EXPECT_EQ(psp().charge(txid())->status, "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    EXPECT_EQ(alerts.texts(), (QStringList{"Deseja realmente Cancelar a Cobrança?", "Deseja realmente Cancelar a Cobrança?",
                                           "Cobrança cancelada com sucesso"}));
    EXPECT_EQ(visor.mensagens.last(), QStringLiteral("PAGAMENTO CANCELADO"));
    EXPECT_EQ(visor.fechamentos, 1);
    EXPECT_FALSE(fluxo->aprovado());
    EXPECT_FALSE(temporizadores.algum_armado());
}

TEST_P(FluxoPagamentoPixTest, RefusedChargeShowsTheProvidersProblem)
{
    psp().fail(PspOperation::CreateCharge, {.status = 400, .title = "Cobrança inválida.", .detail = "Chave inexistente"});
    TPIX_Req req;
    req.Requisicao_valor = 10;
    EXPECT_FALSE(fluxo->criar_cobranca(req, std::nullopt));
    // A failed creation raises one alert whose second part holds the provider's JSON problem. The
    // request gets no TxID and is not approved.
    ASSERT_EQ(alerts.events().size(), 1);
    EXPECT_EQ(alerts.events().first().text, QStringLiteral("Falha ao criar a cobrança PIX"));
    EXPECT_TRUE(alerts.events().first().second.contains(QStringLiteral("\"detail\":\"Chave inexistente\"")));
    EXPECT_TRUE(req.Retorno_PIX.TxID.isEmpty());
    EXPECT_NE(req.Retorno_PIX.statusTransaction, QStringLiteral("APPROVED"));
}

TEST_P(FluxoPagamentoPixTest, TheSalesCustomerIsTheDebtorWhenItHasADocument)
{
    insertRow(db(), "cliente", {{"codigo", 5}, {"nome", "MARIA DA SILVA"}, {"cnpj", "123.456.789-09"}});
    insertRow(db(), "cliente", {{"codigo", 6}, {"nome", "MERCADO BOM PRECO LTDA"}, {"cnpj", "11.222.333/0001-81"}});
    insertRow(db(), "cliente", {{"codigo", 7}, {"nome", "SEM DOCUMENTO"}, {"cnpj", ""}});
    insertRow(db(), "cliente", {{"codigo", 1}, {"nome", "CONSUMIDOR"}, {"cnpj", "12345678909"}});

    // Punctuation is stripped from the document. Eleven digits give a CPF and fourteen give a
    // CNPJ.
    const auto cpf = devedor_da_venda(db(), 5);
    ASSERT_TRUE(cpf);
    EXPECT_EQ(cpf->cpf, QStringLiteral("12345678909"));
    EXPECT_EQ(cpf->nome, QStringLiteral("MARIA DA SILVA"));
    const auto cnpj = devedor_da_venda(db(), 6);
    ASSERT_TRUE(cnpj);
    EXPECT_EQ(cnpj->cnpj, QStringLiteral("11222333000181"));
    EXPECT_TRUE(cnpj->cpf.isEmpty());
    // No debtor for code 0, for a code with no row, for an empty document, or for code 1 even
    // though it has a document.
    for (int semDevedor : {0, 1, 7, 99})
        EXPECT_FALSE(devedor_da_venda(db(), semDevedor)) << semDevedor;

    cobrar(cpf);
    EXPECT_EQ(psp().charge(txid())->devedor.value(QStringLiteral("cpf")).toString(), QStringLiteral("12345678909"));
}

TEST_P(FluxoPagamentoPixTest, RefundIsFollowedUntilReturned)
{
    psp().script_charge({"CONCLUIDA"});
    cobrar();
    temporizadores.rodar(3);
    ASSERT_TRUE(fluxo->aprovado());
    const QString e2e = fluxo->pedido().Retorno_PIX.E2E;

    psp().script_refund({"EM_PROCESSAMENTO", "EM_PROCESSAMENTO", "DEVOLVIDO"});
    VisorGravado visorDevolucao;
    // A separate flow follows the refund on its own display using the paid charge's end-to-end id.
    FluxoPagamentoPix devolucao({*api, db(), alerts, clock, temporizadores}, config);
    devolucao.iniciar_devolucao(visorDevolucao, e2e, QStringLiteral("25.9"));
    temporizadores.rodar(10);
    EXPECT_TRUE(devolucao.devolvido());
    EXPECT_EQ(visorDevolucao.mensagens,
              (QStringList{"DEVOLUÇAO PENDENTE", "PAGAMENTO DEVOLVIDO"}));
    EXPECT_EQ(visorDevolucao.avisos, QStringList{"Pagamento Estornado com Sucesso (5 s)"});
    EXPECT_EQ(visorDevolucao.fechamentos, 1);
    // The amount text "25.9" reaches the PSP as "25.90".
    EXPECT_EQ(psp().charge(txid())->refunds.begin()->second.valor, "25.90");
}

TEST_P(FluxoPagamentoPixTest, RefundOfAnAmountThatDoesNotReadIsRefused)
{
    VisorGravado visorDevolucao;
    FluxoPagamentoPix devolucao({*api, db(), alerts, clock, temporizadores}, config);
    // An amount that does not read as a number is refused with an alert before any refund request.
    // The display is still closed once.
    devolucao.iniciar_devolucao(visorDevolucao, QStringLiteral("E0000000020260504152000100001ABCD"),
                                QStringLiteral("25,9x"));
    EXPECT_EQ(alerts.texts(), QStringList{"Valor da devolução inválido: 25,9x"});
    EXPECT_EQ(psp().count(PspOperation::RequestRefund), 0);
    EXPECT_FALSE(devolucao.devolvido());
    EXPECT_EQ(visorDevolucao.fechamentos, 1);
}

KV_BOTH_ENGINES(FluxoPagamentoPixTest);

} // namespace
} // namespace kv::payments::test
