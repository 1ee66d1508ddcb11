#include "sefaz_simulada.h"

#include "fiscal/nfe/schema_validator.h"
#include "fiscal/nfe/signature_check.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"
#include "platform/local_data_folder_files.h"

#include <QElapsedTimer>
#include <QFile>

namespace kv::fiscal::test {
namespace {

using sim::SefazService;

QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList erros_de_schema(const QByteArray& xml, const char* schema)
{
    return SchemaValidator(QStringLiteral(KV_SCHEMA_DIR)).validate(xml, QString::fromLatin1(schema));
}

Cancelamento cancelamento_de(const QString& chave, const QString& nProt)
{
    Cancelamento c;
    c.chave = chave;
    c.cnpj = QStringLiteral("11222333000181");
    c.nProt = nProt;
    c.justificativa = QStringLiteral("Venda desfeita a pedido do cliente");
    c.dhEvento = QDateTime::currentDateTime();
    c.dhEvento.setOffsetFromUtc(c.dhEvento.offsetFromUtc());
    return c;
}

Inutilizacao inutilizacao_de(int numero)
{
    Inutilizacao i;
    i.cUF = 35;
    i.ano = QDate::currentDate().year();
    i.cnpj = QStringLiteral("11222333000181");
    i.numeroInicial = i.numeroFinal = numero;
    i.justificativa = QStringLiteral("FALHA NO GERENCIAMENTO DA SEQUENCIA");
    return i;
}

using ClienteSefazTest = SefazSimulada;

TEST_F(ClienteSefazTest, AuthorisesAndKeepsTheSignedDocumentWithItsProtocol)
{
    const SignedNfce nfce = nfce_assinada();
    const ResultadoSefaz r = cliente().autorizar(nfce.xml, 1);

    EXPECT_EQ(r.retorno.retorno, Retorno::Autorizada) << r.retorno.mensagem.join('\n').toStdString();
    EXPECT_EQ(r.retorno.cStat, 100);
    EXPECT_EQ(r.retorno.nProt.size(), 15);
    EXPECT_TRUE(r.processado.contains(QByteArray("<nfeProc")));
    EXPECT_EQ(erros_de_schema(r.processado, "procNFe_v4.00.xsd"), QStringList());
    const SignatureCheck assinatura = verify_signature(r.processado, ler(pasta() + QStringLiteral("/ca.pem")));
    EXPECT_TRUE(assinatura.valid) << assinatura.error.toStdString();

    platform::LocalDataFolderFiles dados(pasta());
    const PastaXmlNfce arquivos(dados);
    const QString nome = arquivos.gravar_autorizada(nfce.chave, r.processado);
    EXPECT_EQ(nome, nfce.chave + QStringLiteral(".xml"));
    EXPECT_EQ(arquivos.ler(nome), r.processado);
}

TEST_F(ClienteSefazTest, ReportsEachAuthorisationOutcomeAsTheSaleExpects)
{
    struct Caso {
        int cStat;
        int retorno;
    };
    for (const Caso caso : {Caso{110, Retorno::Denegada}, Caso{539, Retorno::Rejeitada}, Caso{225, Retorno::Rejeitada},
                            Caso{108, Retorno::NaoEnviada}, Caso{109, Retorno::NaoEnviada}}) {
        sefaz().script(SefazService::Autorizacao, {.forcedCStat = caso.cStat});
        const ResultadoSefaz r = cliente().autorizar(nfce_assinada().xml, 1);
        EXPECT_EQ(r.retorno.retorno, caso.retorno) << caso.cStat;
        EXPECT_EQ(r.retorno.cStat, caso.cStat);
        EXPECT_FALSE(r.retorno.xMotivo.isEmpty());
        EXPECT_TRUE(r.retorno.nProt.isEmpty());
        EXPECT_TRUE(r.processado.isEmpty());
        sefaz().clear_scripts();
    }
}

TEST_F(ClienteSefazTest, LateContingencyAuthorisationCountsAsAuthorised)
{
    const SignedNfce nfce = nfce_assinada(TipoEmissao::ContingenciaOffline);
    const auto agora = std::chrono::system_clock::now();
    sefaz().setClock([agora] { return agora + std::chrono::hours(25); });
    const ResultadoSefaz r = cliente().autorizar(nfce.xml, 1);
    sefaz().setClock([] { return std::chrono::system_clock::now(); });

    EXPECT_EQ(r.retorno.retorno, Retorno::Autorizada) << r.retorno.mensagem.join('\n').toStdString();
    EXPECT_EQ(r.retorno.cStat, 100);
    EXPECT_FALSE(r.processado.isEmpty());
}

TEST_F(ClienteSefazTest, RetriesAServiceProblemAndStopsAtTheLimit)
{
    ConfiguracaoSefaz config = configuracao();
    config.retentativas = 2;
    sefaz().script(SefazService::Autorizacao, {.forcedCStat = 108});
    int gravacoes = 0;
    const ResultadoSefaz r = cliente(config).transmitir(nfce_assinada().xml, 1, [&] { ++gravacoes; });

    EXPECT_EQ(r.retorno.retorno, Retorno::NaoEnviada);
    EXPECT_EQ(r.retorno.cStat, 108);
    EXPECT_EQ(gravacoes, 3);
    EXPECT_EQ(sefaz().requests().size(), 3u);
}

TEST_F(ClienteSefazTest, ADuplicateOfAnAuthorisedDocumentReturnsItsProtocol)
{
    const SignedNfce nfce = nfce_assinada();
    const ResultadoSefaz primeira = cliente().autorizar(nfce.xml, 1);
    ASSERT_EQ(primeira.retorno.retorno, Retorno::Autorizada);

    const ResultadoSefaz segunda = cliente().autorizar(nfce.xml, 2);
    EXPECT_EQ(segunda.retorno.retorno, Retorno::Autorizada) << segunda.retorno.mensagem.join('\n').toStdString();
    EXPECT_EQ(segunda.retorno.nProt, primeira.retorno.nProt);
    EXPECT_EQ(segunda.processado, primeira.processado);
    EXPECT_TRUE(segunda.retorno.mensagem.first().startsWith(QStringLiteral("204")));
}

TEST_F(ClienteSefazTest, NoAnswerIsNeverSuccess)
{
    ConfiguracaoSefaz config = configuracao();
    config.transporte.timeoutTotalMs = 300;
    const QByteArray nfe = nfce_assinada().xml;

    sefaz().script(SefazService::Autorizacao, {.delay = std::chrono::milliseconds(2000)});
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoSefaz esgotado = cliente(config).autorizar(nfe, 1);
    EXPECT_LT(relogio.elapsed(), 1700);
    sefaz().clear_scripts();

    sefaz().script(SefazService::Autorizacao, {.dropConnection = true});
    const ResultadoSefaz derrubado = cliente().autorizar(nfe, 1);
    sefaz().clear_scripts();

    sefaz().script(SefazService::Autorizacao, {.garbledBody = true});
    const ResultadoSefaz ilegivel = cliente().autorizar(nfe, 1);

    for (const ResultadoSefaz* r : {&esgotado, &derrubado, &ilegivel}) {
        EXPECT_EQ(r->retorno.retorno, Retorno::NaoEnviada);
        EXPECT_EQ(r->retorno.cStat, kSemResposta);
        EXPECT_FALSE(r->retorno.mensagem.isEmpty());
        EXPECT_TRUE(r->processado.isEmpty());
    }
    EXPECT_EQ(ilegivel.retorno.xMotivo, QStringLiteral("Resposta inválida da SEFAZ"));
}

// Each answer below says "authorised" in a way that does not tie it to the
// document sent, or is not one to read at all.
TEST_F(ClienteSefazTest, OnlyAProtocolOfTheDocumentSentIsAnAuthorisation)
{
    using Reescrita = std::function<std::string(std::string)>;
    auto trocar = [](std::string de, std::string para) -> Reescrita {
        return [de, para](std::string corpo) {
            const size_t i = corpo.find(de);
            return i == std::string::npos ? corpo : corpo.replace(i, de.size(), para);
        };
    };
    // Inside the protocol: the answer's own header repeats some of its tags.
    auto trocar_elemento = [](const char* tag, std::string valor) -> Reescrita {
        return [tag, valor](std::string corpo) {
            const std::string abre = std::string("<") + tag + ">", fecha = std::string("</") + tag + ">";
            const size_t i = corpo.find(abre, corpo.find("<infProt"));
            const size_t f = corpo.find(fecha, i);
            return i == std::string::npos ? corpo : corpo.replace(i, f + fecha.size() - i, valor);
        };
    };
    const SignedNfce outra = nfce_assinada();
    struct Caso {
        const char* nome;
        Reescrita reescrita;
    };
    const Caso casos[] = {
        {"chNFe de outra nota", trocar_elemento("chNFe", "<chNFe>" + outra.chave.toStdString() + "</chNFe>")},
        {"digVal de outro documento", trocar_elemento("digVal", "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>")},
        {"sem nProt", trocar_elemento("nProt", "")},
        {"nfeProc fora do schema", trocar_elemento("verAplic", "<verAplic>UMA VERSAO LONGA DEMAIS PARA O CAMPO</verAplic>")},
        {"com DTD", trocar("?>", "?><!DOCTYPE soap12:Envelope [<!ENTITY e \"100\">]>")},
        {"grande demais", trocar("</soap12:Envelope>", "<!--" + std::string(2 * 1024 * 1024, 'x') + "--></soap12:Envelope>")},
    };
    for (const Caso& caso : casos) {
        sefaz().script(SefazService::Autorizacao, {.rewrite = caso.reescrita});
        const ResultadoSefaz r = cliente().autorizar(nfce_assinada().xml, 1);
        sefaz().clear_scripts();
        ASSERT_EQ(sefaz().requests().back().cStat, 100) << caso.nome;
        EXPECT_NE(r.retorno.retorno, Retorno::Autorizada) << caso.nome;
        EXPECT_NE(r.retorno.cStat, 100) << caso.nome;
        EXPECT_TRUE(r.retorno.nProt.isEmpty()) << caso.nome;
        EXPECT_TRUE(r.processado.isEmpty()) << caso.nome;
        EXPECT_FALSE(r.retorno.mensagem.isEmpty()) << caso.nome;
    }

    // The consultation of a document is held to the same proof.
    const SignedNfce nfce = nfce_assinada();
    ASSERT_EQ(cliente().autorizar(nfce.xml, 1).retorno.retorno, Retorno::Autorizada);
    sefaz().script(SefazService::ConsultaProtocolo, {.rewrite = casos[0].reescrita});
    for (const QByteArray& enviado : {nfce.xml, QByteArray()}) {
        const ResultadoSefaz consulta = cliente().consultar_protocolo(nfce.chave, enviado);
        EXPECT_NE(consulta.retorno.retorno, Retorno::Autorizada);
        EXPECT_TRUE(consulta.processado.isEmpty());
    }
}

TEST_F(ClienteSefazTest, ARequestOutsideTheSchemaNeverLeaves)
{
    QByteArray nfe = nfce_assinada().xml;
    nfe.replace("<natOp>VENDA</natOp>", "<natOp></natOp>");
    const ResultadoSefaz r = cliente().autorizar(nfe, 1);

    EXPECT_EQ(r.retorno.retorno, Retorno::XmlInvalido);
    EXPECT_EQ(r.retorno.cStat, kSemResposta);
    EXPECT_FALSE(r.retorno.mensagem.isEmpty());
    EXPECT_TRUE(sefaz().requests().empty());
}

TEST_F(ClienteSefazTest, ServiceStatus)
{
    EXPECT_EQ(cliente().status_servico().retorno.cStat, 107);
    EXPECT_EQ(cliente().status_servico().retorno.retorno, Retorno::Autorizada);
    sefaz().script(SefazService::StatusServico, {.forcedCStat = 109});
    const ResultadoSefaz parado = cliente().status_servico();
    EXPECT_EQ(parado.retorno.cStat, 109);
    EXPECT_EQ(parado.retorno.retorno, Retorno::NaoEnviada);
}

TEST_F(ClienteSefazTest, ConsultationFollowsTheDocumentThroughItsLife)
{
    const SignedNfce nfce = nfce_assinada();
    EXPECT_EQ(cliente().consultar_protocolo(nfce.chave).retorno.cStat, 217);

    const ResultadoSefaz autorizada = cliente().autorizar(nfce.xml, 1);
    const ResultadoSefaz consulta = cliente().consultar_protocolo(nfce.chave, nfce.xml);
    EXPECT_EQ(consulta.retorno.cStat, 100);
    EXPECT_EQ(consulta.retorno.retorno, Retorno::Autorizada);
    EXPECT_EQ(consulta.retorno.nProt, autorizada.retorno.nProt);
    EXPECT_EQ(erros_de_schema(consulta.processado, "procNFe_v4.00.xsd"), QStringList());

    const ResultadoSefaz cancelada = cliente().cancelar(cancelamento_de(nfce.chave, autorizada.retorno.nProt), 7);
    EXPECT_EQ(cancelada.retorno.cStat, 135) << cancelada.retorno.mensagem.join('\n').toStdString();
    EXPECT_EQ(cancelada.retorno.retorno, Retorno::Autorizada);
    EXPECT_EQ(erros_de_schema(cancelada.processado, "procEventoCancNFe_v1.00.xsd"), QStringList());
    platform::LocalDataFolderFiles dados(pasta());
    EXPECT_EQ(PastaXmlNfce(dados).gravar_cancelamento(nfce.chave, cancelada.processado),
              QStringLiteral("canc-") + nfce.chave + QStringLiteral(".xml"));

    EXPECT_EQ(cliente().consultar_protocolo(nfce.chave).retorno.cStat, 101);
    const ResultadoSefaz repetido = cliente().cancelar(cancelamento_de(nfce.chave, autorizada.retorno.nProt), 8);
    EXPECT_EQ(repetido.retorno.cStat, 573);
    EXPECT_EQ(repetido.retorno.retorno, Retorno::Rejeitada);
}

TEST_F(ClienteSefazTest, CancellationWithAShortJustificationIsNotSent)
{
    Cancelamento c = cancelamento_de(nfce_assinada().chave, QStringLiteral("135260000000001"));
    c.justificativa = QStringLiteral("curta demais  ");
    const ResultadoSefaz r = cliente().cancelar(c, 1);
    EXPECT_EQ(r.retorno.retorno, Retorno::XmlNaoGerado);
    EXPECT_TRUE(sefaz().requests().empty());
}

TEST_F(ClienteSefazTest, VoidingANumberAndTheAnswersThatMeanItIsGone)
{
    const ResultadoSefaz inutilizada = cliente().inutilizar(inutilizacao_de(880001));
    EXPECT_EQ(inutilizada.retorno.cStat, 102) << inutilizada.retorno.mensagem.join('\n').toStdString();
    EXPECT_EQ(inutilizada.retorno.retorno, Retorno::Autorizada);
    EXPECT_EQ(erros_de_schema(inutilizada.processado, "procInutNFe_v4.00.xsd"), QStringList());
    platform::LocalDataFolderFiles dados(pasta());
    EXPECT_EQ(PastaXmlNfce(dados).gravar_inutilizacao(QStringLiteral("880001"), inutilizada.processado),
              QStringLiteral("inut-880001.xml"));

    const ResultadoSefaz denovo = cliente().inutilizar(inutilizacao_de(880001));
    EXPECT_TRUE(numero_ja_inutilizado(denovo.retorno.cStat)) << denovo.retorno.cStat;
    EXPECT_TRUE(denovo.processado.isEmpty());

    const SignedNfce usada = nfce_assinada();
    ASSERT_EQ(cliente().autorizar(usada.xml, 1).retorno.retorno, Retorno::Autorizada);
    const int numeroUsado = usada.chave.mid(25, 9).toInt();
    EXPECT_TRUE(numero_ja_utilizado(cliente().inutilizar(inutilizacao_de(numeroUsado)).retorno.cStat));
}

TEST_F(ClienteSefazTest, TaxpayerConsultation)
{
    const ResultadoCadastro achado = cliente().consultar_cadastro(QStringLiteral("SP"), QStringLiteral("11222333000181"));
    EXPECT_EQ(achado.retorno.retorno, Retorno::Autorizada) << achado.retorno.mensagem.join('\n').toStdString();
    ASSERT_EQ(achado.contribuintes.size(), 1u);
    EXPECT_EQ(achado.contribuintes.front().IE, QStringLiteral("111222333444"));
    EXPECT_EQ(achado.contribuintes.front().xNome, QStringLiteral("MERCEARIA BOA VISTA LTDA"));

    const ResultadoCadastro ausente = cliente().consultar_cadastro(QStringLiteral("SP"), QStringLiteral("99888777000166"));
    EXPECT_EQ(ausente.retorno.cStat, 259);
    EXPECT_TRUE(ausente.contribuintes.empty());
}

}  // namespace
}  // namespace kv::fiscal::test
