/*
 * Tests the payment gateway path: the JSON command text, reading replies, login and connection
 * failures, and moving the password out of confignf. PayerTest starts the gateway simulator on a
 * free port and builds the HTTP channel and ClientePayer on that port. OperacaoPayer then
 * prepares, sends and polls a request. FluxoPayer wraps the screen, receipts and tef recording,
 * and PagamentosEletronicos sends the line for event 8 to it through the payer slot.
 */
#include "payments/canal_payer_http.h"
#include "payments/fluxo_payer.h"
#include "payments/mensagens_payer.h"
#include "payments/operacao_payer.h"
#include "payments/pagamentos_eletronicos.h"
#include "platform/local_data_folder_files.h"
#include "platform/recording_text_printer.h"
#include "sim/gateway/simulador_gateway.h"

#include "support/engines.h"
#include "support/terminal_test.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using kv::payments::OperacaoPayer;
using kv::payments::TTEF_PAYER_Req;
using kv::sim::SimuladorGateway;

TEST(MensagensPayer, ThePaymentCommandKeepsItsMembersInOrderAndItsAmountInCents)
{
    TTEF_PAYER_Req req;
    req.Requisicao_valor = 10;
    // A whole amount is written without decimals: 10 gives "value": 10.
    EXPECT_EQ(kv::payments::comando_pagamento(req), R"({ "command": "payment", "value": 10 })");

    req.Requisicao_valor = 12.5;
    req.Requisicao_paymentMethod = 1;
    req.Requisicao_paymentType = 2;
    req.Requisicao_paymentMethodSubType = 4;
    req.Requisicao_documentNumber = "NFCe-\"7\"";
    // Codes 1, 2 and 4 become names, and the quotes in the document number are escaped.
    EXPECT_EQ(kv::payments::comando_pagamento(req),
              R"({ "command": "payment", "value": 12.5, "paymentMethod": "CARD", "paymentType": "CREDIT", )"
              R"("paymentMethodSubType": "FINANCED_NO_FEES", "documentNumber": "NFCe-\"7\"" })");

    req.Requisicao_valor = 7.006;
    req.Requisicao_paymentMethod = 10;  // outside the table: left out
    req.Requisicao_paymentType = 0;
    req.Requisicao_paymentMethodSubType = 0;
    req.Requisicao_documentNumber.clear();
    // Rounded to cents, 7.006 becomes 7.01. Method 10 and the zero codes are all left out.
    EXPECT_EQ(kv::payments::comando_pagamento(req), R"({ "command": "payment", "value": 7.01 })");

    EXPECT_EQ(kv::payments::comando_cancelamento("P1", "A9"),
              R"({ "command": "cancellment", "idPayer": "P1", "authorizerId": "A9", "operationType": "CANCELLATION" })");
}

TEST(MensagensPayer, AnOutcomeReadsItsNumberAndNullMembers)
{
    const auto r = kv::payments::ler_resposta_payer(
        R"({"idPayer":"P1","value":12.5,"statusTransaction":"REJECTED","rejectionInfo":null,"flag":"ELO"})");
    ASSERT_TRUE(r);
    // A number in the reply is kept as its text, a JSON null becomes the string "null", and a
    // missing member stays empty. Text that is not JSON gives no result.
    EXPECT_EQ(r->value, "12.5");
    EXPECT_EQ(r->rejectionInfo, "null");
    EXPECT_EQ(r->flag, "ELO");
    EXPECT_TRUE(r->acquirer.isEmpty());
    EXPECT_FALSE(kv::payments::ler_resposta_payer("not json"));
}

// The gateway screen's polls without its timer.
struct TelaPorConsultas final : kv::payments::TelaPayer {
    explicit TelaPorConsultas(OperacaoPayer& o) : operacao(o) {}
    // Sends the payment and then polls at most 20 times while the state is still pending.
    // consultas ends as the number of queries made: three pending replies and one final reply give
    // 4.
    void executar(TTEF_PAYER_Req& req) override
    {
        operacao.preparar(req);
        if (!operacao.enviar_pagamento(req))
            return;
        OperacaoPayer::Estado e = OperacaoPayer::Estado::Pendente;
        for (consultas = 0; e == OperacaoPayer::Estado::Pendente && consultas < 20; ++consultas)
            e = operacao.consultar(req);
    }
    OperacaoPayer& operacao;
    int consultas = 0;
};

// The gateway simulator on a free port; the shop's login in `confignf`.
class PayerTest : public kv::test::TerminalTest {
protected:
    // A fixed clock time for the terminal.
    PayerTest() : TerminalTest(QDateTime(QDate(2026, 5, 4), QTime(11, 0))) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        // The shop's login goes into confignf. The form maps to gateway codes 1, 2 and 1 under
        // event 8. The acquirer row supplies the CNPJ copied onto approved lines.
        create_shop_tables({"formas", "adquirentes", "tef", "confignf"});
        db().exec("insert into confignf (PAYER_login,PAYER_Senha) values ('caixa@loja','s3gr3do')");
        db().exec("insert into formas (descricao,evento,TEF_PAYER_paymentMethod,TEF_PAYER_paymentType,"
                  "TEF_PAYER_paymentMethodSubType) values ('CARTAO PAYER',8,1,2,1)");
        db().exec("insert into adquirentes (descricao,rede_2,cnpj) values ('CIELO','','01027058000191')");
        // Port 0 lets the simulator choose a free port. The channel and client are optionals
        // because they can only be built once that port is known.
        porta = simulador.iniciar(0);
        canal.emplace(porta);
        cliente.emplace(*canal, db(), alerts, dir().path());
    }

    SimuladorGateway simulador{"caixa@loja", "s3gr3do"};
    int porta = 0;
    std::optional<kv::payments::CanalPayerHttp> canal;
    std::optional<kv::payments::ClientePayer> cliente;
};

TEST_P(PayerTest, PendingPollsEndInAnApprovalThatTheDispatcherRecords)
{
    SimuladorGateway::Roteiro roteiro;
    roteiro.pendentes = 3;
    simulador.roteirizar(roteiro);

    OperacaoPayer operacao(*cliente, db());
    TelaPorConsultas tela(operacao);
    kv::platform::RecordingTextPrinter impressora;
    kv::platform::LocalDataFolderFiles arquivos(dir().path());
    kv::payments::ComprovantesTef comprovantes({local(), impressora, arquivos, alerts});
    kv::payments::FluxoPayer fluxo(tela, comprovantes, db(), clock, false);
    insertRow(local(), "venda1", {{"forma", "CARTAO PAYER"}, {"evento", 8}, {"valor", 12.5}});
    kv::payments::PagamentosEletronicos eletronicos(local(), db(), alerts, {nullptr, &fluxo, nullptr});

    EXPECT_TRUE(eletronicos.processar_pagamentos_eletronicos(0));
    // Three pending replies and then the approval.
    EXPECT_EQ(tela.consultas, 4);
    EXPECT_TRUE(cliente->logado());
    const auto comando = QJsonDocument::fromJson(simulador.comandos().first()).object();
    EXPECT_EQ(comando.value("paymentMethod").toString(), "CARD");
    EXPECT_EQ(comando.value("paymentType").toString(), "CREDIT");
    EXPECT_EQ(comando.value("value").toDouble(), 12.5);

    const auto linha = local().query_row("select * from venda1");
    // The sale line takes the gateway's id as its nsu, and the brand name with its index 1. The
    // CNPJ comes from the acquirer row, and the tef row records event 8 as its operation.
    EXPECT_EQ(linha->toString("nsu"), "PAY000001");
    EXPECT_EQ(linha->toString("nome_do_produto"), "MASTERCARD");
    EXPECT_EQ(linha->toInt("bandeira_cartao"), 1);
    EXPECT_EQ(linha->toString("cnpj_integradora"), "01027058000191");
    const auto tef = db().query_row("select * from tef");
    ASSERT_TRUE(tef);
    EXPECT_EQ(tef->toInt("operacao"), 8);
    EXPECT_DOUBLE_EQ(tef->toDouble("valor"), 12.5);
    // "\n" escapes of the copies become lines; each copy is cut.
    ASSERT_EQ(impressora.trabalhos().size(), 2);
    EXPECT_EQ(impressora.trabalhos()[0].linhas.mid(0, 3), (QStringList{"PAYER", "VIA LOJA", "PAY000001"}));
}

TEST_P(PayerTest, AWrongLoginOrAGatewayThatIsDownIsSaid)
{
    db().exec("update confignf set PAYER_Senha='outra'");
    // A wrong password fails the login with a login alert.
    EXPECT_FALSE(cliente->login_payer());
    EXPECT_EQ(alerts.texts(), QStringList{kv::payments::kProblemasLoginPayer});

    simulador.parar();
    db().exec("update confignf set PAYER_Senha='s3gr3do'");
    kv::payments::ClientePayer novo(*canal, db(), alerts, dir().path());
    // With the simulator stopped, login fails again with the same alert. The payment is then not
    // sent, and its reply holds the connection message.
    EXPECT_FALSE(novo.login_payer());
    OperacaoPayer operacao(novo, db());
    TTEF_PAYER_Req req;
    req.Requisicao_valor = 5;
    EXPECT_FALSE(operacao.enviar_pagamento(req));
    EXPECT_EQ(req.Resposta, kv::payments::kProblemasConexaoPayer);
    EXPECT_EQ(alerts.texts().last(), kv::payments::kProblemasLoginPayer);
}

TEST_P(PayerTest, ThePasswordLeavesTheSharedTableForAFileOnlyItsOwnerReads)
{
    ASSERT_TRUE(cliente->login_payer());
    // After a successful login the password column is null, the login stays, and the password is
    // in a file named PAYER_Senha in the data folder.
    EXPECT_TRUE(db().scalar("select PAYER_Senha from confignf").isNull());
    EXPECT_EQ(db().scalar("select PAYER_login from confignf").toString(), "caixa@loja");
    QFile arquivo(dir().filePath("PAYER_Senha"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), "s3gr3do");
    // ReadUser and WriteUser describe the current user rather than the file's mode, so they are
    // masked off before comparing. What remains must be exactly owner read and write.
    EXPECT_EQ(arquivo.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A later start logs in from the file alone.
    kv::payments::ClientePayer outro(*canal, db(), alerts, dir().path());
    EXPECT_TRUE(outro.login_payer());

    // A file that cannot be written leaves the value where it was.
    kv::payments::ClientePayer semPasta(*canal, db(), alerts, dir().filePath("nao/existe"));
    db().exec("update confignf set PAYER_Senha='s3gr3do'");
    EXPECT_TRUE(semPasta.login_payer());
    EXPECT_EQ(db().scalar("select PAYER_Senha from confignf").toString(), "s3gr3do");
}

KV_BOTH_ENGINES(PayerTest);

} // namespace
