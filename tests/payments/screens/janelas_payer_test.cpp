/*
 * Exercises the card gateway screens against a local gateway simulator. Setup stores the gateway
 * login, two payment forms and an acquirer client, then chains the HTTP channel, the client and
 * the operation that Tfrmtef uses. The first two cases script the simulator and watch the TEF
 * screen while it polls over the network. The third covers the manual card entry window Tfrmpos
 * and the sale line written from it. Every case runs under both database engines.
 */
#include "payments/canal_payer_http.h"
#include "payments/screens/frmpos.h"
#include "payments/screens/frmtef.h"
#include "sim/gateway/simulador_gateway.h"

#include "support/engines.h"
#include "support/ensure_application.h"
#include "support/terminal_test.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using kv::payments::Tfrmpos;
using kv::payments::Tfrmtef;
using kv::sim::SimuladorGateway;

class JanelasPayerTest : public kv::test::TerminalTest {
protected:
    JanelasPayerTest() : TerminalTest(QDateTime(QDate(2026, 5, 4), QTime(11, 0))) {}
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        TerminalTest::SetUp();
        create_shop_tables({"formas", "confignf", "cliente"});
        // The same login and password the simulator is constructed with below.
        db().exec("insert into confignf (PAYER_login,PAYER_Senha) values ('caixa@loja','s3gr3do')");
        db().exec("insert into formas (descricao,evento,codigo_cliente,bandeira_cartao) values "
                  "('CARTAO PAYER',8,null,null),('CARTAO POS',4,5,'1')");
        db().exec("insert into cliente (codigo,nome,cnpj) values (5,'ADQUIRENTE','01.027.058/0001-91')");
        canal.emplace(simulador.iniciar(0));
        cliente.emplace(*canal, db(), alerts, dir().path());
        operacao.emplace(*cliente, db());
    }

    SimuladorGateway simulador{"caixa@loja", "s3gr3do"};
    std::optional<kv::payments::CanalPayerHttp> canal;
    std::optional<kv::payments::ClientePayer> cliente;
    std::optional<kv::payments::OperacaoPayer> operacao;
};

TEST_P(JanelasPayerTest, EscapeWhilePendingSendsTheCancellationAndWaitsForIt)
{
    SimuladorGateway::Roteiro lento;
    // 1000 pending answers keep the transaction open far longer than the test, so only the Esc
    // path can end it.
    lento.pendentes = 1000;
    simulador.roteirizar(lento);
    Tfrmtef tela(*operacao, alerts);
    tela.pagamento_TEF.Forma_Pagamento = "CARTAO PAYER";
    tela.pagamento_TEF.Requisicao_valor = 30;
    tela.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return simulador.consultas() >= 1; }, 5000));
    QTest::keyClick(&tela, Qt::Key_Escape);
    // Esc does not close the screen at once; it stays up until the cancellation's answer arrives.
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tela.isVisible(); }, 8000));
    const auto comandos = simulador.comandos();
    // Two commands: the payment, then the cancellation.
    ASSERT_EQ(comandos.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(comandos[1]).object().value("command").toString(), "cancellment");
    EXPECT_EQ(tela.pagamento_TEF.Retorno_TEF.statusTransaction, "CANCELLED");
}

TEST_P(JanelasPayerTest, ARejectionWithANullReasonShowsNothingButOffersTheRetry)
{
    SimuladorGateway::Roteiro recusa;
    // No pending rounds: the first query already returns REJECTED with no reason, so no alert is
    // raised and only the retry button appears.
    recusa.pendentes = 0;
    recusa.status = "REJECTED";
    simulador.roteirizar(recusa);
    Tfrmtef tela(*operacao, alerts);
    tela.pagamento_TEF.Forma_Pagamento = "CARTAO PAYER";
    tela.pagamento_TEF.Requisicao_valor = 30;
    tela.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tela.findChild<QPushButton*>("bttentar")->isVisible(); }, 5000));
    EXPECT_TRUE(alerts.texts().isEmpty());

    // Enter takes the retry offer. That is the second command, and it ends approved with the
    // dialog accepted.
    QTest::keyClick(&tela, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tela.isVisible(); }, 8000));
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(tela.pagamento_TEF.Retorno_TEF.statusTransaction, "APPROVED");
    EXPECT_EQ(simulador.comandos().size(), 2);
}

TEST_P(JanelasPayerTest, ManualEntryTakesEveryBrandAndRefusesAnEmptyCnpj)
{
    const auto inicio = kv::payments::dados_iniciais(db(), "CARTAO POS");
    EXPECT_EQ(inicio.cnpj_integradora, "01.027.058/0001-91");
    EXPECT_EQ(inicio.bandeira, 1);

    Tfrmpos vazio("CARTAO POS", 40, {}, alerts);
    vazio.show();
    QTest::keyClick(vazio.findChild<QLineEdit*>("edtcnpj"), Qt::Key_Return);
    QTest::keyClick(vazio.findChild<QComboBox*>("cbbandeira"), Qt::Key_Return);
    QTest::keyClick(vazio.findChild<QLineEdit*>("edtautorizacao"), Qt::Key_Return);
    EXPECT_FALSE(vazio.definido);
    // Alerts are expected in the order CNPJ, authorization, brand, which is not the order in which
    // the fields were visited.
    EXPECT_EQ(alerts.texts(), (QStringList{kv::payments::kCnpjInvalido, kv::payments::kFaltaAutorizacao,
                                           kv::payments::kBandeiraInvalida}));

    // Brands 0 through 9 all pass recusas when the other fields are valid.
    for (int bandeira = 0; bandeira < 10; ++bandeira) {
        kv::payments::DadosCartaoManual dados{"01027058000191", bandeira, "123456", 1};
        EXPECT_TRUE(kv::payments::recusas(dados).isEmpty()) << bandeira;
    }

    Tfrmpos janela("CARTAO POS", 40, inicio, alerts);
    janela.show();
    // Typed as 77a1 but stored as 771 below: the letter is dropped.
    QTest::keyClicks(janela.findChild<QLineEdit*>("edtautorizacao"), "77a1");
    QTest::keyClick(janela.findChild<QLineEdit*>("edtautorizacao"), Qt::Key_F2);
    QTest::keyClick(janela.findChild<QLineEdit*>("edtautorizacao"), Qt::Key_Return);
    ASSERT_TRUE(janela.definido);
    // The CNPJ is written without punctuation, even though dados_iniciais returned it formatted.
    kv::payments::lancar_cartao_manual(local(), clock, "CARTAO POS", 40, janela.dados());
    const auto linha = local().query_row("select * from venda1");
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->toInt("evento"), 4);
    EXPECT_EQ(linha->toString("caut"), "771");
    EXPECT_EQ(linha->toString("cnpj_integradora"), "01027058000191");
    EXPECT_EQ(linha->toInt("bandeira_cartao"), 1);
    EXPECT_EQ(linha->toInt("tipo_integracao"), 0);
    EXPECT_DOUBLE_EQ(linha->toDouble("saldo"), 40);
}

KV_BOTH_ENGINES(JanelasPayerTest);

} // namespace
