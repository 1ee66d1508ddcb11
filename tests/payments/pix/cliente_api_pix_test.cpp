/*
 * Tests ClienteApiPix against the PSP simulator from PspDeTeste. It covers creating, polling,
 * removing and refunding charges, a PKCS#12 client certificate, and how transport, TLS and
 * provider failures come back as readable problems. Each test builds a client from the simulator's
 * configuration, sometimes changed, and reads both the client's results and the simulator's stored
 * charges.
 */
#include "payments/pix/cliente_api_pix.h"
#include "tests/payments/pix/psp_teste.h"

#include <functional>
#include <vector>

namespace kv::payments::test {
namespace {

using sim::PspOperation;

// A charge request with a 120-second expiry and a default value of 12.345, which the client sends
// rounded to "12.35".
PedidoCobranca pedido(const QString& txid, double valor = 12.345)
{
    PedidoCobranca pedido;
    pedido.txid = txid;
    pedido.chave = QString::fromLatin1(kChavePix);
    pedido.expiracao = 120;
    pedido.valor = valor;
    return pedido;
}

class ClienteApiPixTest : public ::testing::Test {
protected:
    // The test PSP's simulator and a configuration that points at it with working credentials.
    sim::PspSimulator& psp() { return psp_.sim(); }
    ConfiguracaoPix configuracao() const { return psp_.configuracao(); }

    PspDeTeste psp_;
};

TEST_F(ClienteApiPixTest, ChargeIsCreatedPolledUntilPaidAndRefunded)
{
    ClienteApiPix api(configuracao());
    // Statuses the simulator reports in turn for this charge. The first query still sees ATIVA,
    // and the second sees CONCLUIDA with an end-to-end id.
    psp().script_charge({"ATIVA", "CONCLUIDA"});
    PedidoCobranca cobrar = pedido(QStringLiteral("TXID0000000000000000000000001"));
    cobrar.devedor = DevedorPix{QStringLiteral("Maria da Silva"), QStringLiteral("12345678909"), {}};

    const auto criada = api.criar_cobranca(cobrar);
    ASSERT_TRUE(criada.ok()) << criada.problema.json.toStdString();
    EXPECT_EQ(criada.valor->status, QStringLiteral("ATIVA"));
    EXPECT_EQ(criada.valor->valor, QStringLiteral("12.35"));
    EXPECT_TRUE(criada.valor->location.startsWith(QStringLiteral("pix.psp-sim.example/qr/v2/")));
    const auto noPsp = psp().charge("TXID0000000000000000000000001");
    ASSERT_TRUE(noPsp);
    EXPECT_EQ(noPsp->devedor.value(QStringLiteral("cpf")).toString(), QStringLiteral("12345678909"));

    EXPECT_EQ(api.consultar_cobranca(cobrar.txid).valor->status, QStringLiteral("ATIVA"));
    const auto paga = api.consultar_cobranca(cobrar.txid);
    ASSERT_TRUE(paga.ok());
    EXPECT_EQ(paga.valor->status, QStringLiteral("CONCLUIDA"));
    EXPECT_EQ(paga.valor->e2e.size(), 32);

    // The refund statuses map to code 1 while processing and 2 once returned.
    psp().script_refund({"EM_PROCESSAMENTO", "DEVOLVIDO"});
    const auto pedida = api.solicitar_devolucao(paga.valor->e2e, paga.valor->e2e, 12.35, QStringLiteral("Estorno de Venda"));
    ASSERT_TRUE(pedida.ok()) << pedida.problema.json.toStdString();
    EXPECT_EQ(codigo_status_devolucao(pedida.valor->status), 1);
    EXPECT_EQ(codigo_status_devolucao(api.consultar_devolucao(paga.valor->e2e, paga.valor->e2e).valor->status), 2);
    // One token serves every call while it lasts.
    EXPECT_EQ(psp().count(PspOperation::Token), 1);
}

TEST_F(ClienteApiPixTest, RemovalOfAnActiveChargeSucceedsAndOfAPaidOneIsRefusedWithTheProblem)
{
    ClienteApiPix api(configuracao());
    const QString ativa = QStringLiteral("TXID0000000000000000000000002");
    ASSERT_TRUE(api.criar_cobranca(pedido(ativa)).ok());
    const auto removida = api.remover_cobranca(ativa);
    ASSERT_TRUE(removida.ok());
    // An active charge is removed with status code 3. Once paid, removal fails with the provider's
    // 400 problem, whose title, detail and raw JSON stay readable.
    EXPECT_EQ(codigo_status_cobranca(removida.valor->status), 3);

    const QString paga = QStringLiteral("TXID0000000000000000000000003");
    ASSERT_TRUE(api.criar_cobranca(pedido(paga)).ok());
    ASSERT_TRUE(psp().pay(paga.toStdString()));
    const auto recusada = api.remover_cobranca(paga);
    EXPECT_FALSE(recusada.ok());
    EXPECT_EQ(recusada.problema.statusHttp, 400);
    EXPECT_EQ(recusada.problema.titulo, QStringLiteral("Cobrança inválida."));
    EXPECT_TRUE(recusada.problema.detalhe.contains(QStringLiteral("CONCLUIDA")));
    EXPECT_TRUE(recusada.problema.json.contains(QStringLiteral("CobOperacaoInvalida")));
}

TEST_F(ClienteApiPixTest, ClientCertificateMayComeAsPkcs12)
{
    ConfiguracaoPix config = configuracao();
    // The PEM certificate and key are cleared, so only the PFX file and its password can
    // authenticate the client.
    config.credenciais.arquivoCertificado.clear();
    config.credenciais.arquivoChavePrivada.clear();
    config.credenciais.arquivoPfx = arquivos_pki().pfxLoja();
    config.credenciais.senhaPfx = QString::fromLatin1(kSenhaPfx);
    ClienteApiPix api(config);
    const auto criada = api.criar_cobranca(pedido(QStringLiteral("TXID0000000000000000000000004")));
    EXPECT_TRUE(criada.ok()) << criada.problema.titulo.toStdString();
}

TEST_F(ClienteApiPixTest, FailuresComeBackAsProblemsTheOperatorCanRead)
{
    struct Caso {
        const char* nome;
        std::function<void(ConfiguracaoPix&, sim::PspSimulator&)> preparar;
        QString tituloEsperado;
    };
    const std::vector<Caso> casos = {
        {"wrong secret", [](ConfiguracaoPix& c, sim::PspSimulator&) { c.credenciais.clientSecret = QStringLiteral("x"); },
         QStringLiteral("Falha na autenticação com o provedor PIX: invalid_client")},
        {"no client certificate",
         [](ConfiguracaoPix& c, sim::PspSimulator&) { c.credenciais.arquivoCertificado.clear(); },
         QStringLiteral("Conexão interrompida")},
        {"server not trusted", [](ConfiguracaoPix& c, sim::PspSimulator&) { c.arquivoCA = arquivos_pki().certificadoLoja(); },
         QStringLiteral("Certificado do provedor PIX não confiável")},
        {"provider unavailable",
         [](ConfiguracaoPix&, sim::PspSimulator& psp) {
             psp.fail(PspOperation::CreateCharge, {.status = 503, .title = "Serviço indisponível", .detail = "Manutenção"});
         },
         QStringLiteral("Serviço indisponível")},
        {"no answer in time",
         [](ConfiguracaoPix& c, sim::PspSimulator& psp) {
             // A 300 ms timeout against a reply delayed by 1500 ms and then dropped.
             c.timeoutMs = 300;
             psp.fail(PspOperation::CreateCharge, {.delay = std::chrono::milliseconds(1500), .drop = true});
         },
         QStringLiteral("Tempo de espera esgotado")},
    };
    // Starting at 10 gives each case its own two-digit suffix, so every txid stays unique and
    // keeps 29 characters.
    int numero = 10;
    for (const Caso& caso : casos) {
        ConfiguracaoPix config = configuracao();
        caso.preparar(config, psp());
        ClienteApiPix api(config);
        const auto resposta = api.criar_cobranca(pedido(QStringLiteral("TXID00000000000000000000000%1").arg(numero++)));
        EXPECT_FALSE(resposta.ok()) << caso.nome;
        // Titles are compared by prefix because some of them append the provider's own error text,
        // as the wrong-secret case shows.
        EXPECT_TRUE(resposta.problema.titulo.startsWith(caso.tituloEsperado))
            << caso.nome << ": " << resposta.problema.titulo.toStdString();
    }
}

} // namespace
} // namespace kv::payments::test
