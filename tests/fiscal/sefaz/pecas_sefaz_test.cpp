#include "fiscal/sefaz/confnf.h"
#include "fiscal/sefaz/enderecos_ws.h"
#include "fiscal/sefaz/envelope_soap.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"
#include "fiscal/sefaz/pedidos_sefaz.h"
#include "fiscal/nfe/access_key.h"
#include "platform/local_data_folder_files.h"
#include "fiscal/sefaz/xml_lido.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::fiscal {
namespace {

TEST(EnderecosWs, EveryStateHasItsNfceServicesInBothEnvironments)
{
    for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        for (TipoAmbiente a : {TipoAmbiente::Producao, TipoAmbiente::Homologacao})
            for (ServicoSefaz s : {ServicoSefaz::Autorizacao, ServicoSefaz::ConsultaProtocolo, ServicoSefaz::StatusServico,
                                   ServicoSefaz::RecepcaoEvento, ServicoSefaz::Inutilizacao})
                EXPECT_TRUE(url_servico(QString::fromLatin1(uf), a, s).startsWith(QStringLiteral("https://"))) << uf;

    EXPECT_EQ(autorizador_nfce(QStringLiteral("sc")), QStringLiteral("SVRS"));
    EXPECT_EQ(autorizador_nfce(QStringLiteral("SP")), QStringLiteral("SP"));
    EXPECT_EQ(url_servico(QStringLiteral("SP"), TipoAmbiente::Homologacao, ServicoSefaz::Autorizacao),
              QStringLiteral("https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx"));
    EXPECT_EQ(url_servico(QStringLiteral("RJ"), TipoAmbiente::Producao, ServicoSefaz::StatusServico),
              QStringLiteral("https://nfce.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx"));
    EXPECT_TRUE(url_servico(QStringLiteral("XX"), TipoAmbiente::Producao, ServicoSefaz::Autorizacao).isEmpty());
    EXPECT_TRUE(url_servico(QStringLiteral("AM"), TipoAmbiente::Producao, ServicoSefaz::ConsultaCadastro).isEmpty());
    EXPECT_EQ(url_servico(QStringLiteral("MG"), TipoAmbiente::Producao, ServicoSefaz::Inutilizacao,
                         QStringLiteral("https://127.0.0.1:9443/ws/")),
              QStringLiteral("https://127.0.0.1:9443/ws/NFeInutilizacao4.asmx"));
}

// The CNPJ as operators type it (punctuated, an alphanumeric one in lower
// case) goes out in the form the document itself carries.
TEST(PedidosSefaz, CnpjOfCancellationAndVoidingInTheDocumentsForm)
{
    Cancelamento c;
    c.chave = access_key(AccessKeyParts{35, QDate(2026, 12, 1), QStringLiteral("11222333000181"), 65, 1, 10,
                                        TipoEmissao::Normal, QStringLiteral("12345678")});
    c.cnpj = QStringLiteral("11.222.333/0001-81");
    c.nProt = QStringLiteral("135260000000001");
    c.justificativa = QStringLiteral("Venda cancelada a pedido do cliente");
    c.dhEvento = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
    EXPECT_TRUE(evento_cancelamento(c).contains("<CNPJ>11222333000181</CNPJ>"));

    Inutilizacao i;
    i.cUF = 35;
    i.ano = 26;
    i.cnpj = QStringLiteral("12.abc.345/01de-35");
    i.numeroInicial = i.numeroFinal = 7;
    i.justificativa = QStringLiteral("Falha no sistema ao emitir os numeros");
    const QByteArray voiding = pedido_inutilizacao(i);
    EXPECT_TRUE(voiding.contains("<CNPJ>12ABC34501DE35</CNPJ>")) << voiding.toStdString();
    EXPECT_TRUE(voiding.contains("Id=\"ID352612ABC34501DE3565001000000007000000007\"")) << voiding.toStdString();
}

TEST(EnvelopeSoap, WrapsTheMessageAndUnwrapsTheAnswer)
{
    const QByteArray envelope = envelope_soap(ServicoSefaz::StatusServico, "<?xml version=\"1.0\"?><consStatServ/>");
    EXPECT_TRUE(envelope.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><consStatServ/>"));
    EXPECT_EQ(content_type_soap(ServicoSefaz::Autorizacao),
              "application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote\"");

    const QByteArray resposta =
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
        "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><cStat>107</cStat></retConsStatServ>"
        "</nfeResultMsg></soap:Body></soap:Envelope>";
    EXPECT_EQ(resultado_soap(resposta),
              "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><cStat>107</cStat></retConsStatServ>");
}

TEST(EnvelopeSoap, FaultsAndStrangersAreErrors)
{
    const QByteArray falha =
        "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault><s:Reason>"
        "<s:Text xml:lang=\"pt\">Servidor ocupado</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>";
    for (const QByteArray& corpo : {falha, QByteArray("<html>erro</html>"), QByteArray("lixo"), QByteArray()}) {
        try {
            resultado_soap(corpo);
            ADD_FAILURE() << corpo.toStdString();
        } catch (const RespostaInvalida& e) {
            if (corpo == falha) {
                EXPECT_EQ(e.motivo(), QStringLiteral("Falha SOAP: Servidor ocupado"));
            }
        }
    }
}

TEST(Confnf, CreatedWithDefaultsReadBackAndDamageReported)
{
    QTemporaryDir pasta;
    const Confnf criado = carregar_confnf(pasta.path());
    EXPECT_EQ(criado.SSLLib, 4);
    EXPECT_EQ(criado.NFCE_NFE_TLS_Protocolo, 4);
    EXPECT_EQ(criado.retentativas, 3);
    const QString arquivo = pasta.filePath(QStringLiteral("confnf.xml"));
    ASSERT_TRUE(QFile::exists(arquivo));

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<confnf><TimeOut>2500</TimeOut><retentativas>1</retentativas><SSLLib>9</SSLLib></confnf>");
    f.close();
    const Confnf lido = carregar_confnf(pasta.path());
    EXPECT_EQ(lido.TimeOut, 2500);
    EXPECT_EQ(lido.retentativas, 1);
    EXPECT_EQ(lido.Tentativas, 5);  // absent keys keep their default

    for (const QByteArray& danificado : {QByteArray("<confnf><TimeOut>abc</TimeOut></confnf>"),
                                         QByteArray("<confnf><TimeOut>1</TimeOut>"), QByteArray("<outra/>")}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(danificado);
        f.close();
        EXPECT_THROW(carregar_confnf(pasta.path()), ConfnfInvalido) << danificado.toStdString();
    }
}

TEST(PastaXmlNfce, NamesAreMadeOfTheKeysCharactersOrANumberOnly)
{
    QTemporaryDir pasta;
    platform::LocalDataFolderFiles dados(pasta.path());
    const PastaXmlNfce arquivos(dados);
    EXPECT_EQ(arquivos.gravar_nao_autorizada(QStringLiteral("123"), "<NFe/>"), QStringLiteral("nfce-123.xml"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("xml/nfce/nfce-123.xml"))));
    EXPECT_EQ(arquivos.ler(QStringLiteral("nfce-123.xml")), "<NFe/>");
    // An alphanumeric CNPJ puts capital letters into the key: the authorised
    // document of such a shop must still be kept.
    const QString chave = QStringLiteral("43261212ABC345000165650010000000011123456780");
    EXPECT_EQ(arquivos.gravar_autorizada(chave, "<nfeProc/>"), chave + QStringLiteral(".xml"));
    EXPECT_EQ(arquivos.ler(chave + QStringLiteral(".xml")), "<nfeProc/>");
    EXPECT_THROW(arquivos.gravar_autorizada(chave.toLower(), "<a/>"), ArquivoXmlInvalido);

    EXPECT_THROW(arquivos.gravar_inutilizacao(QStringLiteral("../../x"), "<a/>"), ArquivoXmlInvalido);
    EXPECT_THROW(arquivos.gravar_autorizada(QStringLiteral("3526"), "<a/>"), ArquivoXmlInvalido);
    EXPECT_THROW(arquivos.gravar_cancelamento(QString(44, QLatin1Char('1')).replace(40, 1, QLatin1Char('/')), "<a/>"),
                 ArquivoXmlInvalido);
    EXPECT_THROW(arquivos.ler(QStringLiteral("../confnf.xml")), ArquivoXmlInvalido);
    EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("xml/nfce"))).entryList(QDir::Files).size(), 2);
}

}  // namespace
}  // namespace kv::fiscal
