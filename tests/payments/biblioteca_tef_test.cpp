// The adapter over the card client library, loaded as the terminal loads it
// from a stand-in library that speaks the same C functions.

#include "payments/biblioteca_tef.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dlfcn.h>

namespace kv::payments {
namespace {

// The terminal's side, answering from a script and keeping what it was told.
struct CallbacksGravados final : CallbacksTef {
    // Scripted answers: perguntar_menu returns index 1, which picks the second option; every field
    // question gets campo; a pending transaction gets confirmar_pendente.
    int menu = 1;
    std::optional<QString> campo = QStringLiteral("4321");
    bool confirmar_pendente = true;
    QStringList log, mensagens, qrcodes, menus;
    std::vector<PerguntaCampo> campos;
    std::vector<RespostaTef> pendentes, finalizadas;

    // Recorded so tests can read the pending NSU and text. The answer decides whether the adapter
    // confirms or reverses the pending transaction.
    bool transacao_pendente(const QString&, const RespostaTef& r) override
    {
        pendentes.push_back(r);
        return confirmar_pendente;
    }
    bool aguardando_operacao(const QString&) override { return false; }
    void exibir_mensagem(const QString& texto, DestinoMensagem, int) override { mensagens << texto; }
    int perguntar_menu(const QString& titulo, const QStringList& opcoes) override
    {
        // Each menu is kept as "title: option|option" so one string shows both the title and the
        // option texts.
        menus << titulo + QStringLiteral(": ") + opcoes.join(QLatin1Char('|'));
        return menu;
    }
    std::optional<QString> perguntar_campo(const PerguntaCampo& p) override
    {
        campos.push_back(p);
        return campo;
    }
    void exibir_qrcode(const QString& texto) override { qrcodes << texto; }
    void operacao_finalizada(const RespostaTef& r) override { finalizadas.push_back(r); }
    void transacao_finalizada(const RespostaTef&) override {}
    void gravar_log(const QString& linha) override { log << linha; }
};

// A minimal request with only an identifier and an amount, for tests that do not look at the other
// request fields.
PedidoPagamentoTef pedido_de(double valor)
{
    PedidoPagamentoTef p;
    p.identificador = QStringLiteral("41");
    p.valor = valor;
    return p;
}

class BibliotecaTefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same handle the adapter will get: the script is set and the
        // record read through it.
        falsa_ = dlopen(KV_CLIENTE_TEF_FALSO, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(falsa_, nullptr) << dlerror();
        cenario_ = reinterpret_cast<void (*)(int)>(dlsym(falsa_, "falso_cenario"));
        chamadas_ = reinterpret_cast<const char* (*)()>(dlsym(falsa_, "falso_chamadas"));
        configuracao_.biblioteca = QStringLiteral(KV_CLIENTE_TEF_FALSO);
        configuracao_.pasta_log = pasta_.filePath(QStringLiteral("TEF"));
    }
    // Balances the dlopen in SetUp so the library's reference count returns to what it was.
    void TearDown() override { dlclose(falsa_); }

    // SkipEmptyParts drops the empty piece after the record's final newline.
    QStringList chamadas() const { return QString::fromLatin1(chamadas_()).split('\n', Qt::SkipEmptyParts); }
    void iniciar(int cenario)
    {
        cenario_(cenario);
        ASSERT_TRUE(api_.inicializar(configuracao_, cb_)) << api_.motivo().toStdString();
    }

    QTemporaryDir pasta_;
    void* falsa_ = nullptr;
    void (*cenario_)(int) = nullptr;
    const char* (*chamadas_)() = nullptr;
    ConfiguracaoTef configuracao_;
    CallbacksGravados cb_;
    BibliotecaTef api_;
};

TEST_F(BibliotecaTefTest, PaymentAnswersEachCaptureThroughTheCallbacksAndReadsTheApproval)
{
    // Scenario 1 serves a menu, then a typed field with a checkout message, then a card read, then
    // a QR code, and approves on the fifth execution.
    iniciar(1);
    PedidoPagamentoTef pedido;
    pedido.identificador = QStringLiteral("41");
    pedido.valor = 10.5;
    pedido.tipo_cartao = 2;
    pedido.financiamento = 1;
    pedido.documento_fiscal = QStringLiteral("NFCe-77");

    const std::optional<RespostaTef> r = api_.pagar(pedido, cb_);

    ASSERT_TRUE(r);
    EXPECT_TRUE(r->sucesso);
    EXPECT_EQ(r->cabecalho, "CRT");
    EXPECT_EQ(r->nsu, "000123");
    EXPECT_EQ(r->rede, "REDE");
    EXPECT_EQ(r->bandeira, "MASTERCARD");
    EXPECT_EQ(r->autorizacao, "A1B2C3");
    EXPECT_DOUBLE_EQ(r->valor, 10.5);
    EXPECT_EQ(r->quando, QDateTime(QDate(2026, 5, 4), QTime(10, 15, 0)));
    EXPECT_EQ(r->via_estabelecimento, "VIA DO ESTABELECIMENTO");
    EXPECT_EQ(r->via_cliente, "VIA DO CLIENTE");
    EXPECT_TRUE(r->pede_confirmacao);
    ASSERT_EQ(cb_.finalizadas.size(), 1u);
    EXPECT_EQ(api_.respostas().size(), 1u);

    // The menu by its texts, the typed field as the library described it,
    // the pin pad's and the checkout's messages, the QR code then its removal.
    EXPECT_EQ(cb_.menus, QStringList{"TIPO DE CARTAO: CREDITO|DEBITO"});
    ASSERT_EQ(cb_.campos.size(), 1u);
    // mascarar comes from the field's hidden-input flag, and tamanho_minimo comes from its
    // bTamanhoMinimo of 4.
    EXPECT_TRUE(cb_.campos[0].mascarar);
    EXPECT_EQ(cb_.campos[0].tipo_entrada, 2);
    EXPECT_EQ(cb_.campos[0].tamanho_minimo, 4);
    EXPECT_TRUE(cb_.mensagens.contains("PROCESSANDO"));
    EXPECT_TRUE(cb_.mensagens.contains("INSIRA OU PASSE O CARTAO"));
    EXPECT_TRUE(cb_.mensagens.contains("LEIA O QR CODE"));
    EXPECT_EQ(cb_.qrcodes, (QStringList{"00020101QR", ""}));

    const QStringList c = chamadas();
    EXPECT_TRUE(c.contains("PW_iNewTransac 33"));
    EXPECT_TRUE(c.contains("PW_iAddParam 37 1050"));       // amount in cents
    EXPECT_TRUE(c.contains("PW_iAddParam 40 NFCe-77"));    // fiscal reference
    EXPECT_TRUE(c.contains("PW_iAddParam 41 2"));          // debit
    EXPECT_TRUE(c.contains("PW_iAddParam 41 2"));
    // 112 is the field's identifier 0x70 in decimal, so the typed answer goes back under the
    // identifier it was asked with.
    EXPECT_TRUE(c.contains("PW_iAddParam 112 4321"));      // the typed answer reaches the library...
    EXPECT_TRUE(c.contains("PW_iPPGetCard 0"));
    EXPECT_TRUE(c.contains("PW_iPPEventLoop fim"));

    // ...and every call reaches the log, the typed answer never.
    EXPECT_TRUE(cb_.log.filter("PW_iExecTransac").size() >= 5);
    // The log shows the identifier in hex and only the length of the typed answer.
    EXPECT_TRUE(cb_.log.contains("PW_iAddParam 0x70 = (4 caracteres)"));
    EXPECT_TRUE(cb_.log.filter("4321").isEmpty());

    // The confirmation carries the request, local reference, NSU, virtual merchant and network
    // that the approval set, in that order.
    api_.confirmar(*r, true);
    EXPECT_EQ(chamadas().last(), QStringLiteral("PW_iConfirmation %1 R1 L1 000123 V1 REDE").arg(pw::CNF_CNF_AUTO));
}

TEST_F(BibliotecaTefTest, PendingTransactionIsPutToTheOperatorResolvedAndThePaymentRunsAgain)
{
    for (const bool confirmar : {true, false}) {
        SCOPED_TRACE(confirmar);
        cb_ = {};
        cb_.confirmar_pendente = confirmar;
        iniciar(2);
        const std::optional<RespostaTef> r = api_.pagar(pedido_de(10.5), cb_);

        ASSERT_EQ(cb_.pendentes.size(), 1u);
        EXPECT_EQ(cb_.pendentes[0].nsu, "000099");
        EXPECT_EQ(cb_.pendentes[0].texto_operador, "TRANSACAO PENDENTE REDE 000099");
        const PwUint32 status = confirmar ? pw::CNF_CNF_AUTO : pw::CNF_REV_MANU_AUT;
        EXPECT_TRUE(chamadas().contains(QStringLiteral("PW_iConfirmation %1 R9 L9 000099 V9 REDE").arg(status)));
        // The first run stops on the pending result. The confirmation marks the pending
        // transaction resolved, so the second run approves straight away.
        EXPECT_EQ(chamadas().filter("PW_iNewTransac").size(), 2);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->sucesso);
        api_.finalizar();
    }
}

TEST_F(BibliotecaTefTest, OperatorCancellingAMenuEndsTheOperationAndUndoesWhatTheLibraryHeld)
{
    iniciar(3);
    // -1 is the operator cancelling the menu. Scenario 3 asks for confirmation with request R5, so
    // the adapter reverses it after one execution.
    cb_.menu = -1;
    const std::optional<RespostaTef> r = api_.pagar(pedido_de(10.5), cb_);

    ASSERT_TRUE(r);
    EXPECT_FALSE(r->sucesso);
    EXPECT_EQ(r->texto_operador, "OPERACAO CANCELADA");
    EXPECT_EQ(chamadas().filter("PW_iExecTransac").size(), 1);
    EXPECT_TRUE(chamadas().filter(QStringLiteral("PW_iConfirmation %1 R5").arg(pw::CNF_REV_MANU_AUT)).size() == 1);
}

TEST_F(BibliotecaTefTest, CancellationSendsTheOriginalTransaction)
{
    iniciar(1);
    // Index 0 picks the first menu option.
    cb_.menu = 0;
    PedidoCancelamentoTef pedido{QStringLiteral("000123"), QStringLiteral("A1B2C3"), QStringLiteral("REDE"), 10.5,
                                 QDateTime(QDate(2026, 5, 4), QTime(10, 15))};
    EXPECT_TRUE(api_.cancelar(pedido, cb_));
    const QStringList c = chamadas();
    EXPECT_TRUE(c.contains("PW_iNewTransac 34"));
    EXPECT_TRUE(c.contains("PW_iAddParam 88 000123"));
    EXPECT_TRUE(c.contains("PW_iAddParam 98 A1B2C3"));
    // 10.5 goes as 1050 cents, and the original date goes as ddMMyy, giving "040526".
    EXPECT_TRUE(c.contains("PW_iAddParam 96 1050"));
    EXPECT_TRUE(c.contains("PW_iAddParam 87 040526"));
    // A cancellation's answer has header CNC, where a payment's has CRT.
    EXPECT_EQ(api_.respostas().at(0).cabecalho, "CNC");
}

TEST(BibliotecaTefSemCliente, MissingOrBrokenLibraryLeavesTheInterfaceUninitialisedSayingWhy)
{
    struct Caso {
        QString biblioteca;
        QString motivo;
    };
    QTemporaryDir pasta;
    // An empty file with a .so name, which exists but cannot be loaded as a library.
    const QString quebrada = pasta.filePath(QStringLiteral("quebrada.so"));
    QFile(quebrada).open(QIODevice::WriteOnly);
    // An empty path gives the configuration message. A missing file and a broken file each name
    // the file. libc loads, but it lacks PW_iInit, so the reason names that symbol.
    for (const Caso& caso : {Caso{QString(), QStringLiteral("não está configurada")},
                             Caso{pasta.filePath(QStringLiteral("nao_existe.so")), QStringLiteral("nao_existe.so")},
                             Caso{quebrada, QStringLiteral("quebrada.so")},
                             Caso{QStringLiteral("libc.so.6"), QStringLiteral("PW_iInit")}}) {
        SCOPED_TRACE(caso.biblioteca.toStdString());
        BibliotecaTef api;
        CallbacksGravados cb;
        ConfiguracaoTef configuracao;
        configuracao.biblioteca = caso.biblioteca;
        EXPECT_FALSE(api.inicializar(configuracao, cb));
        EXPECT_FALSE(api.inicializado());
        EXPECT_TRUE(api.motivo().startsWith("TEF não inicializado")) << api.motivo().toStdString();
        EXPECT_TRUE(api.motivo().contains(caso.motivo)) << api.motivo().toStdString();
        // An uninitialised adapter gives no answer to a payment.
        EXPECT_FALSE(api.pagar(pedido_de(1.0), cb));
    }
}

} // namespace
} // namespace kv::payments
