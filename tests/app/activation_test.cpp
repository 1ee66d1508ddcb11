// The sale screen's activation on a demo shop, headless: scripted alerts and
// password window, a stopped clock and a fixed computer name.

#include "cash/turnos.h"
#include "closing/fechacupom.h"
#include "platform/file_version.h"
#include "tests/app/demo_terminal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv::app::test {
namespace {

using Resultado = AtivacaoTerminal::Resultado;

class ActivationTest : public ::testing::Test, public DemoTerminal {
protected:
    // Built lazily on first use, so a test can change the databases, ganchos or files before
    // activation reads its environment. Later calls return the same instance.
    AtivacaoTerminal& ativacao()
    {
        if (!ativacao_)
            ativacao_ = std::make_unique<AtivacaoTerminal>(ambiente(ganchos));
        return *ativacao_;
    }

    // Counts the shop's pdv rows, which these tests use as the number of shifts opened.
    qint64 turnos() { return dados.shared().scalar(QStringLiteral("select count(*) from pdv")).toLongLong(); }

    // Makes the VENDA program ask for a login at activation. Without it, activation goes on as
    // operator 1, AUTOMATICO, as the first test shows.
    void pedir_senhas() { dados.local().exec(QStringLiteral("update configs set senha=true where programa='VENDA'")); }

    GanchosAtivacao ganchos;
    std::unique_ptr<AtivacaoTerminal> ativacao_;
};

TEST_F(ActivationTest, FirstActivationLogsInOpensTheShiftAndLogsTheEntry)
{
    // The single scripted answer is yes to the question about opening the closed till.
    alerts.answer({true});
    ASSERT_EQ(ativacao().ativar(), Resultado::Pronta);

    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("Caixa Fechado. Deseja realizar abertura ?!")});
    // The log line carries the stopped clock's time, the fixed computer name and the automatic
    // operator 1.
    EXPECT_EQ(linhas_do_log(shop.terminal()),
              QStringList{QStringLiteral("K.V. 14-03-2025 09:05:07:CAIXA01:ENTRADA NO KV.:1 AUTOMATICO")});
    const data::Row pdv = *dados.shared().query_row(QStringLiteral("select * from pdv"));
    EXPECT_EQ(pdv.toString(QStringLiteral("terminal")), QStringLiteral("CAIXA01"));
    EXPECT_EQ(pdv.toInt(QStringLiteral("codigo")), 1);
    EXPECT_EQ(ativacao().turno().turno_numero, pdv.toInt(QStringLiteral("numero")));
    EXPECT_TRUE(ativacao().entrou());
    EXPECT_FALSE(ativacao().pedirsenha());
    EXPECT_EQ(ativacao().sessao()->vendedor(), 1);
    EXPECT_EQ(ativacao().titulo(), QStringLiteral("Kalvora e vendas - v.") + platform::file_version());
    const data::Row consumidor =
        *dados.shared().query_row(QStringLiteral("select codigo,nome from cliente order by codigo limit 1"));
    EXPECT_EQ(ativacao().terminal_consumidor(), consumidor.toInt(QStringLiteral("codigo")));
    EXPECT_EQ(ativacao().terminal_nome_consumidor(), consumidor.toString(QStringLiteral("nome")));
}

TEST_F(ActivationTest, LaterActivationsResynchroniseCountersWithoutAnotherLogin)
{
    alerts.answer({true});
    ASSERT_EQ(ativacao().ativar(), Resultado::Pronta);
    // Another terminal left the counter behind the customers it numbered.
    dados.shared().exec(QStringLiteral("update sistema set CLI_Numero_sequencial=0"));
    alerts.clear();

    // The second activation must not ask anything again or open another shift, but it realigns the
    // customer counter to the highest customer code.
    ASSERT_EQ(ativacao().ativar(), Resultado::Pronta);

    EXPECT_TRUE(alerts.events().isEmpty());
    EXPECT_TRUE(operadores.prompt.pedidos().isEmpty());
    EXPECT_EQ(turnos(), 1);
    EXPECT_EQ(dados.shared().scalar(QStringLiteral("select CLI_Numero_sequencial from sistema")).toLongLong(),
              dados.shared().scalar(QStringLiteral("select max(codigo) from cliente")).toLongLong());
    EXPECT_EQ(linhas_do_log(shop.terminal()).size(), 1);
}

TEST_F(ActivationTest, ShiftOfAnotherOperatorRefusesTheEntryAndWritesNothing)
{
    // Operator 2 opens the shift first, so the manager's login meets a shift he does not own.
    cash::Turnos(dados.shared(), clock, host).abrir_turno(2);
    const QString quem = QStringLiteral("2 ") + *operadores.directory.nome(2);
    pedir_senhas();
    operadores.prompt.digita(QStringLiteral("GERENTE"), QStringLiteral("1234"));

    // The refusal closes the window rather than the program, with one beep and no new shift. The
    // second log line names the shift's owner and the manager who tried.
    EXPECT_EQ(ativacao().ativar(), Resultado::FecharJanela);

    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("O terminal foi aberto por ") + quem});
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(turnos(), 1);
    EXPECT_FALSE(ativacao().entrou());
    const QStringList linhas = linhas_do_log(shop.terminal());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[1].endsWith(
        QStringLiteral("ACESSO DO USUÁRIO NÂO FOI POSSÍVEL. CAIXA COM TURNO ABERTO POR OUTRO USUÁRIO : ") + quem
        + QStringLiteral(":1 GERENTE DA LOJA")))
        << linhas[1].toStdString();
}

TEST_F(ActivationTest, DecliningToOpenAShiftLogsAndCloses)
{
    // Answering no to opening a shift leaves no shift and closes the window, not the program.
    alerts.answer({false});

    EXPECT_EQ(ativacao().ativar(), Resultado::FecharJanela);

    EXPECT_EQ(turnos(), 0);
    EXPECT_EQ(linhas_do_log(shop.terminal()).last(),
              QStringLiteral("K.V. 14-03-2025 09:05:07:CAIXA01:USUÁRIO NÃO CONFIRMOU ABERTURA DE NOVO TURNO.:1 AUTOMATICO"));
}

// One login attempt: the typed user and password, and whether activation should accept them.
struct Entrada {
    const char* usuario;
    const char* senha;
    bool aceita;
};

class LoginTest : public ActivationTest, public ::testing::WithParamInterface<Entrada> {};

// JOAO holds 211; a wrong password and a quote in the user name are refused.
INSTANTIATE_TEST_SUITE_P(Senhas, LoginTest,
                         ::testing::Values(Entrada{"JOAO", "2222", true}, Entrada{"JOAO", "9999", false},
                                           Entrada{"' or 1=1 --", "x", false}),
                         [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST_P(LoginTest, WithPasswordsAskedTheWindowDecides)
{
    pedir_senhas();
    // The scripted password window answers the single request with the case's user and password.
    operadores.prompt.digita(QString::fromUtf8(GetParam().usuario), QString::fromUtf8(GetParam().senha));
    alerts.answer({true});

    const Resultado resultado = ativacao().ativar();

    // Exactly one password request is made, for code 211, and exactly one log line is written,
    // whatever the outcome: the entry or the refusal.
    EXPECT_EQ(operadores.prompt.pedidos(), QList<int>{211});
    const QStringList linhas = linhas_do_log(shop.terminal());
    ASSERT_EQ(linhas.size(), 1);
    if (GetParam().aceita) {
        EXPECT_EQ(resultado, Resultado::Pronta);
        const int joao = ativacao().sessao()->quemfez();
        EXPECT_EQ(ativacao().sessao()->nome_vendedor(), QStringLiteral("JOAO VENDEDOR"));
        EXPECT_EQ(linhas[0],
                  QStringLiteral("K.V. 14-03-2025 09:05:07:CAIXA01:ENTRADA NO KV.:%1 JOAO VENDEDOR").arg(joao));
    } else {
        // A refused login ends the program and opens no shift.
        EXPECT_EQ(resultado, Resultado::EncerrarPrograma);
        EXPECT_EQ(alerts.texts(), QStringList{kMsgUsuarioNaoAutorizado});
        EXPECT_TRUE(linhas[0].contains(QStringLiteral(":") + kLogUsuarioNaoAutorizado + QStringLiteral(":")));
        EXPECT_EQ(turnos(), 0);
    }
}

TEST_F(ActivationTest, LogNamesTheSupervisorWhoAuthorisedTheOperation)
{
    pedir_senhas();
    operadores.prompt.digita(QStringLiteral("JOAO"), QStringLiteral("2222"));
    alerts.answer({true});
    ASSERT_EQ(ativacao().ativar(), Resultado::Pronta);
    // JOAO may not open the completed sales; the manager types his password.
    operadores.prompt.digita(QStringLiteral("GERENTE"), QStringLiteral("1234"));
    ASSERT_TRUE(ativacao().sessao()->verifica_acesso(data::codigo_acesso::VendasRealizadas));

    // A later log entry names whoever passed the last access check, here the manager, not the
    // operator who logged in.
    log.gravar_log(QStringLiteral("SANGRIA REALIZADA"));

    EXPECT_TRUE(linhas_do_log(shop.terminal()).last().endsWith(
        QStringLiteral(":SANGRIA REALIZADA:%1 GERENTE DA LOJA").arg(ativacao().sessao()->quemfez())));
}

TEST_F(ActivationTest, MissingDataFolderEndsTheProgram)
{
    // Renaming the data folder makes it missing without deleting the shop.
    ASSERT_TRUE(QDir().rename(shop.dados(), shop.dados() + QStringLiteral("-fora")));

    EXPECT_EQ(ativacao().ativar(), Resultado::EncerrarPrograma);

    EXPECT_EQ(alerts.texts(), QStringList{kMsgPastaDadosInexistente});
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_TRUE(operadores.prompt.pedidos().isEmpty());
    // The check comes before any login or log write.
    EXPECT_TRUE(linhas_do_log(shop.terminal()).isEmpty());
}

// A closing cut short between its commit and the emptying of the working
// tables: the start-up finishes it before the sale could be shown as open,
// and leaves a sale that was never recorded on screen.
TEST_F(ActivationTest, ClosingCutShortAfterItsCommitIsFinishedAtStartUp)
{
    // The highest customer code, used both for recorded sale 900 and for the working sale rows.
    const int cliente =
        dados.shared().scalar(QStringLiteral("select codigo from cliente order by codigo desc limit 1")).toInt();
    dados.shared().exec(QStringLiteral("insert into cupom (numero,codigo,total) values (900,?,35)"), {cliente});
    // In each round the marker becomes a symbolic link to a journal name. The round naming 900
    // matches the cupom row inserted above; the round naming 901 matches no recorded sale.
    const QString marca = QDir(dados.temp_folder()).filePath(QStringLiteral("fechamento_pendente.txt"));
    for (const char* journal : {"cupom_000000900.txt", "cupom_000000901.txt"}) {
        SCOPED_TRACE(journal);
        const bool gravada = QString::fromLatin1(journal).contains(QStringLiteral("900"));
        // Each round inserts one sale line and one payment line into the working tables. The 900
        // round runs first, so the 901 round starts from the tables it emptied.
        dados.local().exec(QStringLiteral("insert into venda (codigo,codigocli) values (1,?)"), {cliente});
        dados.local().exec(QStringLiteral("insert into venda1 (forma,valor) values ('DINHEIRO',35)"));
        ASSERT_TRUE(QFile::link(QString::fromLatin1(journal), marca));
        alerts.clear();
        alerts.answer({true});
        // A fresh activation per round, since the finishing happens during start-up.
        ativacao_ = std::make_unique<AtivacaoTerminal>(ambiente(ganchos));

        ASSERT_EQ(ativacao_->ativar(), Resultado::Pronta);

        // Either way, the marker is gone after start-up.
        EXPECT_FALSE(QFileInfo(marca).isSymLink());
        const qint64 linhas = dados.local().scalar(QStringLiteral("select count(*) from venda")).toLongLong() +
                              dados.local().scalar(QStringLiteral("select count(*) from venda1")).toLongLong();
        // When sale 900 is already in the shop, start-up says so, empties both working tables,
        // logs the launch and leaves no customer on the sale. Otherwise the two rows stay and the
        // working sale keeps its customer.
        if (gravada) {
            EXPECT_EQ(alerts.texts().value(0), closing::kVendaJaGravada.arg(900));
            EXPECT_EQ(linhas, 0);
            EXPECT_FALSE(ativacao_->cliente_venda().has_value());
            EXPECT_TRUE(linhas_do_log(shop.terminal()).value(0).contains(QStringLiteral("LANÇAMENTO DE VENDA NRo.:900")));
        } else {
            EXPECT_FALSE(alerts.texts().join(u'\n').contains(QStringLiteral("já havia sido gravada")));
            EXPECT_EQ(linhas, 2);
            EXPECT_EQ(ativacao_->cliente_venda().value_or(ClienteVenda{}).codigo, cliente);
        }
    }
}

TEST_F(ActivationTest, TerminalSettingsAndTheSaleLeftOpen)
{
    // The pre-sale flag is stored as the text 'TRUE', with operation form 1 and automatic
    // processing of pending NFC-e.
    dados.local().exec(
        QStringLiteral("update path set KV_prevenda='TRUE',KV_formaoperacao=1,NFCE_Processar_Pendecias_Automaticamente=true"));
    const data::Row cliente = *dados.shared().query_row(QStringLiteral("select codigo,nome from cliente order by codigo desc limit 1"));
    // Two working sale rows, one with a real customer and one with customer 0. The sale left open
    // is expected to carry the real one.
    dados.local().exec(QStringLiteral("insert into venda (codigo,codigocli) values (1,?)"), {cliente.toInt(QStringLiteral("codigo"))});
    dados.local().exec(QStringLiteral("insert into venda (codigo,codigocli) values (2,0)"));
    int pendentes = 0;
    ganchos.processar_nfce_pendentes = [&] { ++pendentes; };
    alerts.answer({true});

    // Two activations, yet the pending NFC-e hook runs only once.
    ASSERT_EQ(ativacao().ativar(), Resultado::Pronta);
    ASSERT_EQ(ativacao().ativar(), Resultado::Pronta);

    EXPECT_EQ(ativacao().titulo(), kTituloPreVenda);
    EXPECT_EQ(ativacao().configuracao().formaoperacao, 1);
    EXPECT_EQ(pendentes, 1);
    EXPECT_EQ(ativacao().cliente_venda(),
              (ClienteVenda{cliente.toInt(QStringLiteral("codigo")), cliente.toString(QStringLiteral("nome"))}));
}

} // namespace
} // namespace kv::app::test
