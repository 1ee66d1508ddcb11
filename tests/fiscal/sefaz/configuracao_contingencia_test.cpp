#include "sefaz_simulada.h"

#include "fiscal/sefaz/configuracao_nfce.h"
#include "platform/local_data_folder_files.h"
#include "fiscal/sefaz/contingencia.h"

#include <QFile>

namespace kv::fiscal::test {
namespace {

using ConfiguracaoNfceTest = SefazSimulada;

ValoresPath pfx_da_loja(const QString& senha = QStringLiteral("1234"))
{
    ValoresPath p;
    p.tipo_certificado = 1;
    p.Pasta_arquivo_PFX = SefazSimulada::pasta() + QStringLiteral("/shop.pfx");
    p.Senha_Certificado_PFX = senha;
    return p;
}

TEST_F(ConfiguracaoNfceTest, SettingsFromConfnfAndTablesReachTheServices)
{
    Confnf conf;
    conf.TimeOut = 4000;
    conf.retentativas = 1;
    conf.NFCE_NFE_TLS_Protocolo = 3;  // TLS 1.0 asked: 1.2 is offered anyway
    conf.ArquivoCA = pasta() + QStringLiteral("/ca.pem");
    conf.URLBaseWebServices = configuracao().urlBase;
    gravar_confnf(pasta() + QStringLiteral("/confnf.xml"), conf);

    ValoresConfignf confignf;
    confignf.operacao = 0;
    confignf.NFCE_id_token = QStringLiteral("000001");
    confignf.NFCE_token = QStringLiteral("segredo");
    confignf.NFCE_Serie = QStringLiteral("7");
    const ConfiguracaoFiscal c =
        configurar_componente_nfce(pasta(), QStringLiteral(KV_SCHEMA_DIR), confignf, pfx_da_loja(), {QStringLiteral("sp")});

    EXPECT_EQ(c.sefaz.ambiente, TipoAmbiente::Homologacao);
    EXPECT_EQ(c.sefaz.uf, QStringLiteral("SP"));
    EXPECT_EQ(c.sefaz.transporte.timeoutTotalMs, 4000);
    EXPECT_EQ(c.sefaz.retentativas, 1);
    EXPECT_EQ(c.serie, 7);
    EXPECT_EQ(c.csc.id, QStringLiteral("000001"));
    EXPECT_EQ(c.certificado.cnpj(), QStringLiteral("11222333000181"));
    EXPECT_EQ(ClienteSefaz(c.sefaz, c.certificado).status_servico().retorno.cStat, 107);

    confignf.operacao = 1;
    EXPECT_EQ(configurar_componente_nfce(pasta(), {}, confignf, pfx_da_loja(), {QStringLiteral("SP")}).sefaz.ambiente,
              TipoAmbiente::Producao);

    // A shop that never set its series issues in series 1.
    confignf.NFCE_Serie.clear();
    EXPECT_EQ(configurar_componente_nfce(pasta(), {}, confignf, pfx_da_loja(), {QStringLiteral("SP")}).serie, 1);
}

TEST_F(ConfiguracaoNfceTest, ResponsibleTechnicianComesFromConfnfWhoseFileStaysPrivate)
{
    const QString arquivo = pasta() + QStringLiteral("/confnf.xml");
    const ValoresSistema sp{QStringLiteral("SP")};
    Confnf conf;
    QFile::remove(arquivo);
    gravar_confnf(arquivo, conf);
    EXPECT_EQ(QFile::permissions(arquivo) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    ValoresConfignf semSerie;
    const ConfiguracaoFiscal semResponsavel = configurar_componente_nfce(pasta(), {}, semSerie, pfx_da_loja(), sp);
    EXPECT_FALSE(semResponsavel.infRespTec);
    EXPECT_EQ(semResponsavel.serie, 1);

    conf.RespTecCNPJ = QStringLiteral("44.555.666/0001-81");
    conf.RespTecContato = QStringLiteral("Suporte Voridu");
    conf.RespTecEmail = QStringLiteral("suporte@example.com");
    conf.RespTecFone = QStringLiteral("(51) 3333-4444");
    conf.RespTecIdCSRT = QStringLiteral("01");
    conf.RespTecCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    gravar_confnf(arquivo, conf);
    EXPECT_EQ(QFile::permissions(arquivo) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    // A file made by hand, readable by everyone, is closed once it is read.
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFile::ReadOther | QFile::ReadGroup);
    const ConfiguracaoFiscal c = configurar_componente_nfce(pasta(), {}, semSerie, pfx_da_loja(), sp);
    EXPECT_FALSE(QFile::permissions(arquivo) & (QFile::ReadOther | QFile::ReadGroup));
    ASSERT_TRUE(c.infRespTec);
    EXPECT_EQ(c.infRespTec->CNPJ, conf.RespTecCNPJ);
    EXPECT_EQ(c.infRespTec->fone, conf.RespTecFone);
    EXPECT_EQ(c.infRespTec->idCSRT, QStringLiteral("01"));
    EXPECT_EQ(c.infRespTec->CSRT, conf.RespTecCSRT);
    QFile::remove(arquivo);
}

TEST_F(ConfiguracaoNfceTest, CertificateProblemsStopBeforeAnythingIsSent)
{
    const ValoresSistema sp{QStringLiteral("SP")};
    try {
        configurar_componente_nfce(pasta(), {}, {}, pfx_da_loja(QStringLiteral("senha-errada-123")), sp);
        ADD_FAILURE() << "wrong password accepted";
    } catch (const ErroConfiguracaoFiscal& e) {
        EXPECT_FALSE(e.motivo().contains(QStringLiteral("senha-errada-123")));
    }
    ValoresPath loja = pfx_da_loja();
    loja.tipo_certificado = 0;
    EXPECT_THROW(configurar_componente_nfce(pasta(), {}, {}, loja, sp), ErroConfiguracaoFiscal);
    EXPECT_THROW(configurar_componente_nfce(pasta(), {}, {}, pfx_da_loja(), {QStringLiteral("ZZ")}), ErroConfiguracaoFiscal);
}

using ContingenciaTest = SefazSimulada;

TEST_F(ContingenciaTest, StoredContingencyDocumentIsSentLaterAndKeptWithItsProtocol)
{
    const SignedNfce nfce = nfce_assinada(TipoEmissao::ContingenciaOffline);
    platform::LocalDataFolderFiles dados(pasta());
    const PastaXmlNfce arquivos(dados);
    const QString naoEnviado = arquivos.gravar_nao_autorizada(QString::number(nfce.chave.mid(25, 9).toInt()), nfce.xml);

    const EnvioContingencia envio = transmitir_contingencia(cliente(), arquivos, naoEnviado, 1);
    EXPECT_EQ(envio.resultado.retorno.retorno, Retorno::Autorizada) << envio.resultado.retorno.mensagem.join('\n').toStdString();
    EXPECT_EQ(envio.arquivoAutorizado, nfce.chave + QStringLiteral(".xml"));
    EXPECT_EQ(arquivos.ler(envio.arquivoAutorizado), envio.resultado.processado);

    const EnvioContingencia ausente = transmitir_contingencia(cliente(), arquivos, QStringLiteral("nfce-999.xml"), 1);
    EXPECT_EQ(ausente.resultado.retorno.retorno, Retorno::XmlNaoGerado);
    EXPECT_TRUE(ausente.arquivoAutorizado.isEmpty());
}

}  // namespace
}  // namespace kv::fiscal::test

namespace kv::fiscal::test {
namespace {

TEST_F(ConfiguracaoNfceTest, TaxpayerConsultationRunsOnTheNfeConfiguration)
{
    QTemporaryDir terminal;
    const ValoresSistema rs{QStringLiteral("RS")};
    // A terminal without confnf.xml gets the NF-e defaults, not the NFC-e ones.
    ConfiguracaoFiscal c = configurar_componente_nfe(terminal.path(), QStringLiteral(KV_SCHEMA_DIR), {}, pfx_da_loja(), rs);
    EXPECT_EQ(c.confnf.SSLLib, confnf_padrao_nfe().SSLLib);
    EXPECT_EQ(carregar_confnf(terminal.path()).NFCE_NFE_TLS_Protocolo, confnf_padrao_nfe().NFCE_NFE_TLS_Protocolo);
    EXPECT_EQ(c.sefaz.uf, QStringLiteral("RS"));

    Confnf conf = c.confnf;
    conf.ArquivoCA = pasta() + QStringLiteral("/ca.pem");
    conf.URLBaseWebServices = configuracao().urlBase;
    gravar_confnf(terminal.filePath(QStringLiteral("confnf.xml")), conf);
    c = configurar_componente_nfe(terminal.path(), QStringLiteral(KV_SCHEMA_DIR), {}, pfx_da_loja(), rs);
    // The taxpayer's state is asked, whatever the shop's.
    const ResultadoCadastro achado =
        ClienteSefaz(c.sefaz, c.certificado).consultar_cadastro(QStringLiteral("SP"), QStringLiteral("11222333000181"));
    EXPECT_EQ(achado.retorno.cStat, 111) << achado.retorno.mensagem.join('\n').toStdString();
    ASSERT_EQ(achado.contribuintes.size(), 1u);
    EXPECT_EQ(achado.contribuintes.front().xNome, QStringLiteral("MERCEARIA BOA VISTA LTDA"));
}

}  // namespace
}  // namespace kv::fiscal::test
