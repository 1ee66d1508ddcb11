/*
 * Drives the PIX payment screen end to end against a simulated PSP on loopback. Each case writes
 * the terminal's PIX settings into the local path table and builds a PagamentoPixTerminal over the
 * local and shop databases. It then calls SA_Efetuar_Pagamento_PIX, which blocks in the modal
 * screen. Actions on that screen must be queued beforehand with na_tela, which polls for the modal
 * window and acts once it shows a QR code. Results are read afterwards from the request's
 * Retorno_PIX, the simulator's recorded charges and the shop's pix table, under both database
 * engines.
 */
#include "payments/screens/pix/frmpix.h"
#include "payments/screens/pix/pagamento_pix_terminal.h"
#include "payments/pix/br_code.h"
#include "support/engines.h"
#include "support/ensure_application.h"
#include "support/terminal_test.h"
#include "tests/payments/pix/psp_teste.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace kv::payments::test {
namespace {

using sim::PspOperation;

// The terminal set up for the simulated PSP as a shop would be for Sicredi
// (client id and secret, PEM certificate and key), its address replaced.
class FrmpixTest : public kv::test::TerminalTest {
protected:
    FrmpixTest() : TerminalTest(QDateTime(QDate(2026, 5, 4), QTime(15, 20, 0))) {}

    void SetUp() override
    {
        kv::test::ensure_application();
        TerminalTest::SetUp();
        create_shop_tables({"pix", "cliente"});
        // The settings are copied from the simulator's own client configuration, so the URL, CA
        // and client certificate paths match the server that psp_'s constructor has already
        // started.
        const ConfiguracaoPix c = psp_.configuracao();
        // pix_psp_atual 4 is the same provider that configuracao() takes from provedor_pix(4). The
        // third case overwrites it with -1 to switch PIX off.
        insertRow(local(), "path",
                  {{"pix_psp_atual", 4}, {"pix_psp_url", c.urlBase}, {"pix_arquivo_ca", c.arquivoCA},
                   {"Pix_PSPSicredi_chave", c.credenciais.chave}, {"Pix_PSPSicredi_ClienteID", c.credenciais.clientId},
                   {"Pix_PSPSicredi_ClientSecret", c.credenciais.clientSecret},
                   {"Pix_PSPSicredi_arqcert", c.credenciais.arquivoCertificado},
                   {"Pix_PSPSicredi_arqchavePriv", c.credenciais.arquivoChavePrivada},
                   {"pix_timeout_cobranca", 120}, {"pix_nomerecebedor", "LOJA DE TESTE"},
                   {"pix_cidade", "PORTO ALEGRE"}, {"pix_QRCode", 0}});
        // Built last, once the tables and settings exist. The optional gives each test a fresh
        // instance bound to this fixture's alerts and clock.
        pagamento.emplace(local(), db(), alerts, clock, ImprimirRelatorioPix{});
    }

    TPIX_Req pedido() const
    {
        TPIX_Req req;
        req.Forma_Pagamento = QStringLiteral("PIX");
        req.Requisicao_valor = 25.9;
        return req;
    }

    // Runs `acao` on the PIX screen once it is up.
    static void na_tela(std::function<void(Tfrmpix&)> acao)
    {
        // Allocated on the heap and freed with deleteLater from its own slot, because na_tela
        // returns at once and the timer must keep running inside the payment call's modal loop.
        auto* espera = new QTimer;
        espera->setInterval(20);
        QObject::connect(espera, &QTimer::timeout, [espera, acao] {
            // Checked every 20 ms until the active modal widget is a Tfrmpix with a QR image set,
            // so the action only runs after the charge has been created and shown.
            if (auto* tela = qobject_cast<Tfrmpix*>(QApplication::activeModalWidget());
                tela && !tela->imagem_qrcode_atual().isNull()) {
                espera->stop();
                espera->deleteLater();
                acao(*tela);
            }
        });
        espera->start();
    }

    sim::PspSimulator& psp() { return psp_.sim(); }
    std::optional<PagamentoPixTerminal> pagamento;

private:
    PspDeTeste psp_;
};

TEST_P(FrmpixTest, ShowsTheQrCodeAndClosesApprovedOnceThePaymentArrives)
{
    // The charge reads ATIVA on the first poll and CONCLUIDA on the second, which is why
    // QTDEConsultas is expected to be 2.
    psp().script_charge({"ATIVA", "CONCLUIDA"});
    QString mensagem;
    QString titulo;
    na_tela([&](Tfrmpix& tela) {
        mensagem = tela.mensagem();
        titulo = tela.windowTitle();
    });
    TPIX_Req req = pedido();
    pagamento->SA_Efetuar_Pagamento_PIX(req);

    EXPECT_EQ(titulo, QStringLiteral("PIX - Comunicando"));
    EXPECT_EQ(mensagem, QStringLiteral("COMUNICANDO..."));
    EXPECT_EQ(req.Retorno_PIX.statusTransaction, QStringLiteral("APPROVED"));
    EXPECT_EQ(req.Retorno_PIX.QTDEConsultas, 2);
    EXPECT_TRUE(crc_br_code_confere(req.Retorno_PIX.QRCode));
    const auto cobranca = psp().charge(req.Retorno_PIX.TxID.toStdString());
    ASSERT_TRUE(cobranca);
    EXPECT_EQ(cobranca->e2e, req.Retorno_PIX.E2E.toStdString());
    EXPECT_EQ(db().scalar(QStringLiteral("select NSU from pix")).toString(), req.Retorno_PIX.TxID);
}

TEST_P(FrmpixTest, EscWithTheOperatorsConsentRemovesTheCharge)
{
    // The one queued answer accepts the confirmation prompt that Esc raises, leading to the
    // removal and the success notice checked below.
    alerts.answer({true});
    na_tela([](Tfrmpix& tela) { QTest::keyClick(&tela, Qt::Key_Escape); });
    TPIX_Req req = pedido();
    pagamento->SA_Efetuar_Pagamento_PIX(req);

    EXPECT_NE(req.Retorno_PIX.statusTransaction, QStringLiteral("APPROVED"));
    EXPECT_EQ(psp().charge(req.Retorno_PIX.TxID.toStdString())->status, "REMOVIDA_PELO_USUARIO_RECEBEDOR");
    EXPECT_EQ(alerts.texts(), (QStringList{"Deseja realmente Cancelar a Cobrança?", "Cobrança cancelada com sucesso"}));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from pix")).toInt(), 0);
}

TEST_P(FrmpixTest, ATerminalWithoutPixSaysSoAndChargesNothing)
{
    // With no provider selected the call returns before contacting the simulator, so no request is
    // recorded and no TxID is set.
    local().exec(QStringLiteral("update path set pix_psp_atual = -1"));
    TPIX_Req req = pedido();
    pagamento->SA_Efetuar_Pagamento_PIX(req);
    EXPECT_EQ(alerts.texts(), QStringList{"PIX não configurado neste terminal"});
    EXPECT_TRUE(req.Retorno_PIX.TxID.isEmpty());
    EXPECT_EQ(psp().requests().size(), 0u);
}

KV_BOTH_ENGINES(FrmpixTest);

} // namespace
} // namespace kv::payments::test
