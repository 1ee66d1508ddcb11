#include "remote/screens/consultas_cadastro_reais.h"

#include "tests/remote/terminal_consultas.h"

#include <QTableWidget>
#include <QTest>

namespace kv::remote::test {
namespace {

class ConsultasReaisTest : public TerminalConsultasTest {
protected:
    ConsultasCadastroReais consultas()
    {
        return ConsultasCadastroReais(*local, relogio, alerts, [](const QString&, const QString&) {
            return fiscal::ResultadoCadastro{};
        });
    }
};

TEST_F(ConsultasReaisTest, LookupsRunWhileTheScreensKeepPaintingAndAddressesJoinTheList)
{
    ConsultasCadastroReais reais = consultas();
    TCadastro_cliente empresa;
    reais.consultar_empresa_servico(QStringLiteral("87654321000198"), empresa);
    EXPECT_EQ(empresa.nome, QStringLiteral("PADARIA & CONFEITARIA AURORA LTDA"));

    TEndereco endereco;
    reais.consultar_cep_servico(QStringLiteral("93010001"), QStringLiteral("RS"), endereco);
    EXPECT_TRUE(endereco.definido);
    EXPECT_EQ(endereco.cidade, QStringLiteral("SÃO LEOPOLDO"));
    ASSERT_EQ(reais.enderecos().linhas().size(), 1u);

    // The typed CEP is looked up and the list opens on it; Enter takes it.
    na_janela(QStringLiteral("frmbuscacep"), [](QWidget* janela) {
        auto* grade = janela->findChild<QTableWidget*>(QStringLiteral("dbgridcep"));
        EXPECT_EQ(grade->rowCount(), 2);
        EXPECT_EQ(grade->currentRow(), 1);
        QTest::keyClick(grade, Qt::Key_Return);
    });
    std::optional<LinhaEndereco> escolhido =
        reais.escolher_endereco(nullptr, QStringLiteral("90035-001"), QStringLiteral("RS"));
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->endereco, QStringLiteral("RUA RAMIRO BARCELOS"));
    EXPECT_EQ(escolhido->bairro, QStringLiteral("FLORESTA"));

    // Without a CEP the list shows what was found; Esc takes nothing.
    na_janela(QStringLiteral("frmbuscacep"), [](QWidget* janela) { QTest::keyClick(janela, Qt::Key_Escape); });
    EXPECT_FALSE(reais.escolher_endereco(nullptr, QString(), QString()));
    EXPECT_TRUE(alerts.texts().isEmpty());

    // A CEP the service does not know is told, and no list opens.
    EXPECT_FALSE(reais.escolher_endereco(nullptr, QStringLiteral("01001000"), QString()));
    EXPECT_EQ(alerts.texts(), QStringList{QStringLiteral("Endereço não encontrado para o CEP 01001000 !")});
    EXPECT_EQ(reais.enderecos().linhas().size(), 2u);
}

TEST_F(ConsultasReaisTest, WithoutAServiceOrAnAddressNothingIsAsked)
{
    local->exec(QStringLiteral("update path set host_dez_ws=null"));
    ConsultasCadastroReais reais = consultas();
    EXPECT_FALSE(reais.escolher_endereco(nullptr, QString(), QString()));
    EXPECT_FALSE(reais.escolher_endereco(nullptr, QStringLiteral("90035001"), QString()));
    EXPECT_EQ(alerts.texts(), (QStringList{QStringLiteral("Digite o CEP para consultar o endereço !"),
                                           QStringLiteral("Endereço não encontrado para o CEP 90035001 !")}));
    EXPECT_TRUE(simulador->pedidos_endereco().isEmpty());
}

} // namespace
} // namespace kv::remote::test
