/*
 * Tests the TEF module's operator-facing callbacks on the card fixture. One test asks for a
 * manager's password, one keeps masked answers out of the day's log, one shows escape cancelling a
 * payment, and one shows QR codes either sent to the screen or printed. Each test scripts the
 * simulated terminal and queues the answers the recorded screens give. These screens are attached
 * in SetUp.
 */
#include "cartao_fixture.h"
#include "support/engines.h"

#include <QFile>

namespace {

using kv::payments::PerguntaCampo;
using kv::sim::tef::PassoTef;
using kv::sim::tef::RoteiroTef;

class ModuloTefTest : public kv::test::CartaoTest {
protected:
    // Adds employees 7 and 9, both with access 211 and only 9 with 219. It then attaches the
    // recorded screens so the module's prompts and menus read the answers the tests queue.
    void SetUp() override
    {
        CartaoTest::SetUp();
        db().exec("insert into funcion (codigo,nome,codenome,senha) values (7,'ANA','ANA','a1'),(9,'GERENTE','GER','g9')");
        db().exec("insert into acessos (codigo,acesso) values (7,211),(9,211),(9,219)");
        t->modulo.set_telas(&t->telas);
    }
    // Reads the whole log file for the current day, or returns an empty string when the file
    // cannot be opened.
    QString registro()
    {
        QFile f(log.arquivo_do_dia());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_P(ModuloTefTest, TheManagerPasswordIsCheckedNotTakenFromTheLastOperator)
{
    ASSERT_TRUE(login("ANA", "a1"));
    PerguntaCampo senha;
    senha.pergunta = "SENHA DO GERENTE";
    senha.validacao = PerguntaCampo::Validacao::SenhaGerente;

    // With the prompt cancelled, the field has no answer and the module marks the operation as
    // cancelled by the operator.
    prompt().cancela();
    EXPECT_EQ(t->modulo.perguntar_campo(senha), std::nullopt);
    EXPECT_TRUE(t->modulo.cancelado_pelo_operador());

    // ANA is logged in, yet the typed manager credentials decide the answer: the manager's name
    // comes back, and the last access checked is kAcessoSenhaTef.
    prompt().digita("GER", "g9");
    EXPECT_EQ(t->modulo.perguntar_campo(senha), QString("GERENTE"));
    EXPECT_EQ(prompt().pedidos().last(), kv::payments::kAcessoSenhaTef);
}

TEST_P(ModuloTefTest, MaskedAnswersAndCardDataNeverReachTheLog)
{
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    RoteiroTef r;
    r.passos = {{PassoTef::Tipo::Menu, "TIPO", {"CREDITO", "DEBITO"}, 0, 0},
                {PassoTef::Tipo::CampoMascarado, "ULTIMOS DIGITOS", {}, 4, 4}};
    t->sim.roteirizar(r);
    // The operator picks menu entry 1 and types four digits. The simulator sees the field only as
    // "campo ****", and the log holds the field's title but never the digits.
    t->telas.menus << 1;
    t->telas.campos << QString("4321");
    kv::payments::TTEF_PAYGO_Req req;
    req.Forma_Pagamento = "CARTAO";
    req.Requisicao_valor = 8;
    t->fluxo.efetuar_pagamento_paygo(req);

    EXPECT_EQ(req.Retorno_TEF.statusTransaction, "APPROVED");
    EXPECT_TRUE(t->sim.chamadas().contains("campo ****"));
    const QString log = registro();
    EXPECT_TRUE(log.contains("Campo: ULTIMOS DIGITOS"));
    EXPECT_TRUE(log.contains(kv::payments::kFimDaOperacao));
    EXPECT_FALSE(log.contains("4321"));
}

TEST_P(ModuloTefTest, EscapeOnAMenuOrAFieldCancelsThePayment)
{
    ASSERT_TRUE(t->sim.inicializar({}, t->modulo));
    t->sim.roteirizar(kv::sim::tef::roteiro_padrao());
    // -1 on the first menu acts as escape: the payment is rejected, no tef row is written and
    // nothing is printed.
    t->telas.menus << -1;
    kv::payments::TTEF_PAYGO_Req req;
    req.Forma_Pagamento = "CARTAO";
    req.Requisicao_valor = 8;
    t->fluxo.efetuar_pagamento_paygo(req);
    EXPECT_EQ(req.Retorno_TEF.statusTransaction, "REJECTED");
    EXPECT_EQ(req.Retorno_TEF.rejectionInfo, "OPERACAO CANCELADA");
    EXPECT_TRUE(t->modulo.cancelado_pelo_operador());
    EXPECT_EQ(db().scalar("select count(*) from tef").toInt(), 0);
    EXPECT_TRUE(t->impressora.trabalhos().isEmpty());
}

TEST_P(ModuloTefTest, AQrCodeShowsOnScreenOrIsPrintedWhenTheTerminalCannotShowIt)
{
    t->modulo.exibir_qrcode("QRDATA");
    // An empty code reaches the screen too, as the second recorded entry.
    t->modulo.exibir_qrcode("");
    EXPECT_EQ(t->telas.qrcodes, (QStringList{"QRDATA", ""}));
    EXPECT_TRUE(t->impressora.trabalhos().isEmpty());

    // Built with the options {4, false}, this module prints the QR code instead of showing it: the
    // screen list stays at two entries and one print job carries the data.
    kv::payments::ModuloTef impresso(t->sim, {t->comprovantes, alerts, log, [this] { return &operador(); }}, {4, false});
    impresso.set_telas(&t->telas);
    impresso.exibir_qrcode("QRDATA");
    EXPECT_EQ(t->telas.qrcodes.size(), 2);
    ASSERT_EQ(t->impressora.trabalhos().size(), 1);
    EXPECT_TRUE(t->impressora.trabalhos()[0].linhas.join("").contains("QRDATA"));
}

KV_BOTH_ENGINES(ModuloTefTest);

} // namespace
