#include "remote/configuracao_consultas.h"

#include "tests/remote/terminal_consultas.h"

namespace kv::remote::test {
namespace {

TEST_F(TerminalConsultasTest, SettingsOfThePathRowWithTheBuiltInDefaults)
{
    local->exec(QStringLiteral("update path set host_dez_ws=?, KV_porta_consulta_empresa=null, KV_porta_consulta_cep=?"),
                {QStringLiteral(" lookup.voridu.com.br "), 70000});
    ConfiguracaoConsultas c = ler_configuracao_consultas(*local);
    EXPECT_EQ(c.host, QStringLiteral("lookup.voridu.com.br"));
    EXPECT_EQ(c.porta_empresa, 19007);
    EXPECT_EQ(c.porta_cep, 19016);
    EXPECT_EQ(c.url_empresa(), "http://lookup.voridu.com.br:19007");
    EXPECT_EQ(c.url_enderecos(), "http://lookup.voridu.com.br:19016");
    EXPECT_EQ(c.chave_acesso_servico, ConfiguracaoConsultas::kChaveAcessoPadrao);
    EXPECT_EQ(c.chave_acesso_servico.size(), 24);
    EXPECT_EQ(c.constante_token, ConfiguracaoConsultas::kConstanteTokenPadrao);
    EXPECT_EQ(c.constante_token.size(), 5);
    EXPECT_FALSE(c.enviar_xml);

    local->exec(QStringLiteral("update path set KV_chave_acesso_servico=?, KV_token_consulta=?, KV_Enviar_XML_Servico=?"),
                {QStringLiteral("123456789012345678901234"), QStringLiteral("ABCDE"), QStringLiteral("TRUE")});
    c = ler_configuracao_consultas(*local);
    EXPECT_EQ(c.chave_base64(), QByteArray("123456789012345678901234").toBase64());
    EXPECT_EQ(c.constante_token, QStringLiteral("ABCDE"));
    EXPECT_TRUE(c.enviar_xml);

    // A host that would carry a user, a path or a port of its own is no host.
    for (const char* host : {"evil.com/x?", "user@host", "host:99", ""}) {
        local->exec(QStringLiteral("update path set host_dez_ws=?"), {QString::fromLatin1(host)});
        EXPECT_FALSE(ler_configuracao_consultas(*local).tem_servico()) << host;
    }
}

} // namespace
} // namespace kv::remote::test
