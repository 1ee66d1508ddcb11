/*
 * Exercises ServicoConsultas directly against the simulator of SimuladorConsultasTest. It covers
 * the request texts the service builds, the company and address lookups that fill a record only on
 * an OK answer, and the upload of a stored XML. `roteirizar` switches the simulator to answer
 * normally, empty or with an error. Its request logs show whether a call reached it at all. The
 * fixture's fake clock fixes the time-based token.
 */
#include "remote/servico_consultas.h"

#include "tests/remote/simulador_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QFile>

namespace kv::remote::test {
namespace {

using Roteiro = sim::SimuladorConsultas::Roteiro;

TEST_F(SimuladorConsultasTest, RequestFormsCarryTheTokenTheKeyAndTheStateMember)
{
    config.constante_token = QStringLiteral("ABCDE");
    const ServicoConsultas servico(config, relogio);
    // "zzzhhmmss", the constant, "yyyyddmm": 22 characters in Base64.
    EXPECT_EQ(QByteArray::fromBase64(servico.token_consulta()), "042140509ABCDE20260703");
    // The CNPJ is cut to letters and digits and upper-cased. Dots, slash, dash and angle brackets
    // vanish and "x" becomes "X", so typed text cannot open an element in the request.
    EXPECT_EQ(servico.pedido_empresa(QStringLiteral("87.654.321/0001-98<x>")),
              "<dez><req><chave>" + servico.token_consulta()
                  + "</chave><tpreq>PART</tpreq><cnpj>87654321000198X</cnpj></req></dez>");

    // Each address URL is the loopback host, the simulator's address port and "/cep?", followed by
    // the percent-encoded JSON; json() checks that prefix and decodes the rest.
    const QByteArray prefixo = "http://127.0.0.1:" + QByteArray::number(config.porta_cep) + "/cep?";
    const auto json = [&](const QString& cep, const QString& uf) {
        const QByteArray url = servico.url_cep(cep, uf);
        EXPECT_TRUE(url.startsWith(prefixo)) << url.constData();
        return QByteArray::fromPercentEncoding(url.mid(prefixo.size()));
    };
    // The key travels as the Base64 of the default key's Latin-1 bytes.
    const QByteArray chave = ConfiguracaoConsultas::kChaveAcessoPadrao.toLatin1().toBase64();
    // "rs" becomes <uf>RS</uf>, "XX" gives an empty uf member, and the CEP is sent as typed, dash
    // included.
    EXPECT_EQ(json(QStringLiteral("90035-001"), QStringLiteral("rs")),
              R"({"cep":"90035-001","uf":"<uf>RS</uf>","chave":")" + chave + "\"}");
    EXPECT_EQ(json(QStringLiteral("90035001"), QStringLiteral("XX")), R"({"cep":"90035001","uf":"","chave":")" + chave + "\"}");
    // Typed text stays one value: it cannot add or replace a member.
    const QJsonObject injetado =
        QJsonDocument::fromJson(json(QStringLiteral(R"(1","chave":"x)"), QString())).object();
    // The typed CEP holds a quote, a comma and a second "chave" member; parsing the sent JSON must
    // still give that whole text as cep and the real key as chave.
    EXPECT_EQ(injetado.value(QStringLiteral("cep")).toString(), QStringLiteral(R"(1","chave":"x)"));
    EXPECT_EQ(injetado.value(QStringLiteral("chave")).toString().toLatin1(), chave);
}

TEST_F(SimuladorConsultasTest, CompanyLookupFillsTheRecordOnlyWhenTheServiceAnswersOk)
{
    TCadastro_cliente c;
    // The punctuated CNPJ is asked as bare digits, and the answer fills every field checked below;
    // the one logged request holds those digits.
    ServicoConsultas(config, relogio).consultar_empresa_servico(QStringLiteral("87.654.321/0001-98"), c);
    EXPECT_EQ(c.codigo, 1201);
    EXPECT_EQ(c.cnpj, QStringLiteral("87654321000198"));
    EXPECT_EQ(c.nome, QStringLiteral("PADARIA & CONFEITARIA AURORA LTDA"));
    EXPECT_EQ(c.fantasia, QStringLiteral("PADARIA AURORA"));
    EXPECT_EQ(c.endereco, QStringLiteral("RUA DOS ANDRADAS"));
    EXPECT_EQ(c.numero, QStringLiteral("1234"));
    EXPECT_EQ(c.complemento, QStringLiteral("LOJA 2"));
    EXPECT_EQ(c.bairro, QStringLiteral("CENTRO HISTÓRICO"));
    EXPECT_EQ(c.cidade, QStringLiteral("PORTO ALEGRE"));
    EXPECT_EQ(c.uf, QStringLiteral("RS"));
    EXPECT_EQ(c.cep, QStringLiteral("90020008"));
    EXPECT_EQ(c.fone, QStringLiteral("5132250000"));
    EXPECT_EQ(c.ie, QStringLiteral("0961234563"));  // a registration of RS, kept in digits
    ASSERT_EQ(simulador->pedidos_empresa().size(), 1);
    EXPECT_TRUE(simulador->pedidos_empresa().front().contains("<cnpj>87654321000198</cnpj>"));

    // A code that is not a number gives 0; what is no registration of the state stays as received.
    TCadastro_cliente semCodigo;
    // Preset to 55 to show that the lookup writes 0 instead of leaving the field alone.
    semCodigo.codigo = 55;
    ServicoConsultas(config, relogio).consultar_empresa_servico(QStringLiteral("33445566000186"), semCodigo);
    EXPECT_EQ(semCodigo.codigo, 0);
    EXPECT_EQ(semCodigo.ie, QStringLiteral("ISENTO"));

    // Down, empty, error, unknown company, a token of another constant:
    // the record stays as it was.
    const auto intocado = [&](const ConfiguracaoConsultas& c, Roteiro roteiro, const QString& cnpj) {
        simulador->roteirizar(roteiro);
        TCadastro_cliente r;
        r.nome = QStringLiteral("ANTES");
        ServicoConsultas(c, relogio).consultar_empresa_servico(cnpj, r);
        // A record counts as untouched only if the preset name, the empty CNPJ and code 0 all
        // hold.
        return r.nome == QStringLiteral("ANTES") && r.cnpj.isEmpty() && r.codigo == 0;
    };
    const QString padaria = QStringLiteral("87654321000198");
    EXPECT_TRUE(intocado(fora_do_ar(), Roteiro::Normal, padaria));
    EXPECT_TRUE(intocado(config, Roteiro::Vazio, padaria));
    EXPECT_TRUE(intocado(config, Roteiro::Erro, padaria));
    EXPECT_TRUE(intocado(config, Roteiro::Normal, QStringLiteral("11222333000181")));
    ConfiguracaoConsultas outraConstante = config;
    outraConstante.constante_token = QStringLiteral("ZZZZZ");
    EXPECT_TRUE(intocado(outraConstante, Roteiro::Normal, padaria));
    // With no host the lookup returns before any request, which the unchanged log count below
    // proves.
    ConfiguracaoConsultas semHost = config;
    semHost.host.clear();
    const int pedidos = int(simulador->pedidos_empresa().size());
    EXPECT_TRUE(intocado(semHost, Roteiro::Normal, padaria));
    EXPECT_EQ(simulador->pedidos_empresa().size(), pedidos);  // no service set: nothing asked
}

TEST_F(SimuladorConsultasTest, AddressLookupIsDefinedOnlyOnAnOkAnswer)
{
    // numero is preset to show that the lookup leaves it alone.
    TEndereco e;
    e.numero = QStringLiteral("77");
    // The dash is dropped from the stored CEP, and the coordinates are kept as text.
    ServicoConsultas(config, relogio).consultar_cep_servico(QStringLiteral("90035-001"), QStringLiteral("RS"), e);
    EXPECT_TRUE(e.definido);
    EXPECT_EQ(e.cep, QStringLiteral("90035001"));
    EXPECT_EQ(e.logradouro, QStringLiteral("RUA RAMIRO BARCELOS"));
    EXPECT_EQ(e.complemento, QStringLiteral("ATÉ 1999/2000"));
    EXPECT_EQ(e.bairro, QStringLiteral("FLORESTA"));
    EXPECT_EQ(e.cidade, QStringLiteral("PORTO ALEGRE"));
    EXPECT_EQ(e.uf, QStringLiteral("RS"));
    EXPECT_EQ(e.latitude, QStringLiteral("-30.0235"));
    EXPECT_EQ(e.longitude, QStringLiteral("-51.2094"));
    EXPECT_EQ(e.numero, QStringLiteral("77"));  // never filled

    // definido is preset to true, so each false result shows the lookup actively cleared it, and a
    // true result means it succeeded.
    const auto definido = [&](const ConfiguracaoConsultas& c, Roteiro roteiro, const QString& cep, const QString& uf) {
        simulador->roteirizar(roteiro);
        TEndereco r;
        r.definido = true;
        ServicoConsultas(c, relogio).consultar_cep_servico(cep, uf, r);
        return r.definido;
    };
    const QString cep = QStringLiteral("93010001");
    // The same CEP is found with XX but not with SP, so a recognised state narrows the answer,
    // while an unrecognised one sends no state at all.
    EXPECT_TRUE(definido(config, Roteiro::Normal, cep, QStringLiteral("XX")));  // no federal unit: no UF asked
    EXPECT_FALSE(definido(config, Roteiro::Normal, cep, QStringLiteral("SP")));  // not in that state
    EXPECT_FALSE(definido(config, Roteiro::Normal, QStringLiteral("01001000"), QString()));
    EXPECT_FALSE(definido(fora_do_ar(), Roteiro::Normal, cep, QString()));
    EXPECT_FALSE(definido(config, Roteiro::Vazio, cep, QString()));
    EXPECT_FALSE(definido(config, Roteiro::Erro, cep, QString()));
    ConfiguracaoConsultas outraChave = config;
    // A key other than the simulator's gets no OK answer, and definido is cleared.
    outraChave.chave_acesso_servico = QStringLiteral("111111111111111111111111");
    EXPECT_FALSE(definido(outraChave, Roteiro::Normal, cep, QString()));

    const int pedidos = int(simulador->pedidos_endereco().size());
    // A CEP of blanks counts as empty: nothing is asked, and definido is still cleared.
    EXPECT_FALSE(definido(config, Roteiro::Normal, QStringLiteral("  "), QStringLiteral("RS")));
    EXPECT_EQ(simulador->pedidos_endereco().size(), pedidos);  // an empty CEP asks nothing
}

TEST_F(SimuladorConsultasTest, UploadSendsTheAuthorisedDocumentAsStored)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nfce_1.xml"));
    const QByteArray documento = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><xNome>JOÃO</xNome></nfeProc>";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(documento);
    f.close();
    // chave_base64() gives the key in the form the simulator checks, so the first upload is
    // accepted.
    const QByteArray chave = config.chave_base64();

    EXPECT_TRUE(enviar_xml_servico(config.url_enderecos(), chave, arquivo));
    ASSERT_EQ(simulador->documentos_recebidos().size(), 1);
    // The simulator receives exactly the file's bytes, the UTF-8 of "JOÃO" included, with no
    // re-encoding.
    EXPECT_EQ(simulador->documentos_recebidos().front(), documento);

    EXPECT_FALSE(enviar_xml_servico(config.url_enderecos(), "b3V0cmE=", arquivo));  // another key: 403
    EXPECT_FALSE(enviar_xml_servico(fora_do_ar().url_enderecos(), chave, arquivo));
    // The error script makes the upload fail. Normal is restored afterwards so that the
    // missing-file case fails for its own reason.
    simulador->roteirizar(Roteiro::Erro);
    EXPECT_FALSE(enviar_xml_servico(config.url_enderecos(), chave, arquivo));
    simulador->roteirizar(Roteiro::Normal);
    EXPECT_FALSE(enviar_xml_servico(config.url_enderecos(), chave, pasta.filePath(QStringLiteral("falta.xml"))));
    // An empty URL or an empty key also returns false, and across every failure the simulator kept
    // only the first document.
    EXPECT_FALSE(enviar_xml_servico({}, chave, arquivo));
    EXPECT_FALSE(enviar_xml_servico(config.url_enderecos(), {}, arquivo));
    EXPECT_EQ(simulador->documentos_recebidos().size(), 1);
}

} // namespace
} // namespace kv::remote::test
