// The way from the sale screen into the supply, withdrawal and expense window,
// on the demo shop with the shift open.

#include "app/princ/abertura_movimentos_caixa.h"
#include "platform/recording_text_printer.h"
#include "tests/app/demo_terminal.h"

#include <gtest/gtest.h>

namespace kv::app::test {
namespace {

class AberturaMovimentosCaixaTest : public ::testing::Test, public DemoTerminal {
protected:
    void entrar()
    {
        alerts.answer({true});
        ASSERT_EQ(ativacao.ativar(), AtivacaoTerminal::Resultado::Pronta);
        alerts.clear();
    }

    // Opens the window, recording the change form it was given; `no_caixa`
    // is what the operator does in it.
    bool abrir(const std::function<void(cash::MovimentosCaixa&)>& no_caixa = {})
    {
        return abrir_movimentos_caixa({ativacao, dados, clock, host, alerts, log, printer},
                                      [&](cash::MovimentosCaixa& movimentos, const QString& formaTroco) {
                                          formasTroco << formaTroco;
                                          if (no_caixa)
                                              no_caixa(movimentos);
                                      });
    }

    qint64 eventos() { return dados.shared().scalar(QStringLiteral("select count(*) from pdv1")).toLongLong(); }

    AtivacaoTerminal ativacao{ambiente()};
    platform::RecordingTextPrinter printer;
    QStringList formasTroco;
};

TEST_F(AberturaMovimentosCaixaTest, PreSaleTerminalAndRefusedAccessNeverOpenTheWindow)
{
    dados.local().exec(QStringLiteral("update configs set senha=true where programa='VENDA'"));
    operadores.prompt.digita(QStringLiteral("JOAO"), QStringLiteral("2222"));
    entrar();

    // JOAO lacks 218 and nobody authorises him.
    operadores.prompt.cancela();
    EXPECT_FALSE(abrir());
    EXPECT_EQ(alerts.texts(), QStringList{kMsgUsuarioNaoAutorizado});
    EXPECT_EQ(operadores.prompt.pedidos().last(), data::codigo_acesso::TelaSangriaSuprimento);

    // A manager lets him in.
    alerts.clear();
    operadores.prompt.digita(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    EXPECT_TRUE(abrir());
    EXPECT_TRUE(alerts.texts().isEmpty());

    // A pre-sale terminal records no money, and asks no password for it.
    dados.local().exec(QStringLiteral("update path set KV_prevenda=true"));
    AtivacaoTerminal preVenda{ambiente()};
    operadores.prompt.digita(QStringLiteral("JOAO"), QStringLiteral("2222"));
    alerts.answer({true});
    ASSERT_EQ(preVenda.ativar(), AtivacaoTerminal::Resultado::Pronta);
    alerts.clear();
    const int pedidos = int(operadores.prompt.pedidos().size());
    EXPECT_FALSE(abrir_movimentos_caixa({preVenda, dados, clock, host, alerts, log, printer},
                                        [](cash::MovimentosCaixa&, const QString&) { FAIL() << "window opened"; }));
    EXPECT_EQ(alerts.texts(), QStringList{kMsgNaoHabilitado});
    EXPECT_EQ(operadores.prompt.pedidos().size(), pedidos);
    EXPECT_EQ(formasTroco.size(), 1);
}

TEST_F(AberturaMovimentosCaixaTest, WindowWorksOnTheOpenShiftWithTheTerminalsChangeForm)
{
    entrar();
    dados.local().exec(QStringLiteral("update path set KV_Nome_Impressora_80mm='RECIBOS'"));
    alerts.answer({true, false});
    ASSERT_TRUE(abrir([](cash::MovimentosCaixa& m) { EXPECT_TRUE(m.suprimento({20, QStringLiteral("CHEQUE"), {}, {}})); }));
    EXPECT_EQ(formasTroco, QStringList{QStringLiteral("DINHEIRO")});
    const data::Row evento = *dados.shared().query_row(QStringLiteral("select numero,forma,entrada from pdv1"));
    EXPECT_EQ(evento.toInt(QStringLiteral("numero")), ativacao.turno().turno_numero);
    EXPECT_EQ(evento.toString(QStringLiteral("forma")), QStringLiteral("DINHEIRO"));
    ASSERT_EQ(printer.trabalhos().size(), 1);
    EXPECT_EQ(printer.trabalhos()[0].impressora, QStringLiteral("RECIBOS"));
    // The title in the expanded print of the terminal's printer model.
    EXPECT_EQ(printer.trabalhos()[0].linhas.value(1), QString(QChar(27)) + QChar('!') + QChar(32) +
                                                          QStringLiteral(" S U P R I M E N T O") + QChar(27) +
                                                          QChar('!') + QChar(0));

    // A terminal set up without a change form records no supply.
    dados.local().exec(QStringLiteral("update path set KV_formatroco=null"));
    alerts.clear();
    ASSERT_TRUE(abrir([](cash::MovimentosCaixa& m) { EXPECT_FALSE(m.suprimento({20, QStringLiteral("CHEQUE"), {}, {}})); }));
    EXPECT_EQ(alerts.texts(), QStringList{cash::kSemFormaTroco});
    EXPECT_EQ(eventos(), 1);
}

} // namespace
} // namespace kv::app::test
