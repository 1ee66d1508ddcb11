#include "sefaz_simulada.h"

#include "fiscal/sefaz/confnf.h"
#include "tests/fiscal/nfe/sample_nfce.h"

#include <QFile>
#include <QProcess>

namespace kv::fiscal::test {
namespace {

struct Execucao {
    int codigo = -1;
    QString saida;
};

Execucao executar(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(KV_BIN_DIR "/") + programa, argumentos);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

void gravar(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

Execucao kv_nfce(const QStringList& argumentos)
{
    return executar(QStringLiteral("kv-nfce"), argumentos);
}

using KvNfceTest = SefazSimulada;

TEST_F(KvNfceTest, StatusAndConsultationOfTheDemoShop)
{
    const QString demo = pasta() + QStringLiteral("/demo");
    ASSERT_EQ(executar(QStringLiteral("kv-admin"), {QStringLiteral("demo"), QStringLiteral("--dir"), demo}).codigo, 0);
    Confnf conf;
    conf.ArquivoCA = pasta() + QStringLiteral("/ca.pem");
    conf.URLBaseWebServices = configuracao().urlBase;
    gravar_confnf(demo + QStringLiteral("/terminal/confnf.xml"), conf);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KV_PFX_SENHA"), QStringLiteral("1234"));
    const QStringList loja{QStringLiteral("--dir"), demo, QStringLiteral("--pfx"), pasta() + QStringLiteral("/shop.pfx"),
                           QStringLiteral("--schemas"), QStringLiteral(KV_SCHEMA_DIR)};

    const Execucao status = executar(QStringLiteral("kv-nfce"), QStringList{QStringLiteral("status")} + loja, ambiente);
    EXPECT_EQ(status.codigo, 0) << status.saida.toStdString();
    EXPECT_TRUE(status.saida.startsWith(QStringLiteral("107 - "))) << status.saida.toStdString();

    const Execucao consulta =
        executar(QStringLiteral("kv-nfce"), QStringList{QStringLiteral("consult"), nfce_assinada().chave} + loja, ambiente);
    EXPECT_EQ(consulta.codigo, 1);
    EXPECT_TRUE(consulta.saida.startsWith(QStringLiteral("217 - "))) << consulta.saida.toStdString();

    // Without ArquivoCA the system's store decides, and it does not know this authority.
    conf.ArquivoCA.clear();
    gravar_confnf(demo + QStringLiteral("/terminal/confnf.xml"), conf);
    const Execucao naoConfiavel = executar(QStringLiteral("kv-nfce"), QStringList{QStringLiteral("status")} + loja, ambiente);
    EXPECT_EQ(naoConfiavel.codigo, 1);
    EXPECT_TRUE(naoConfiavel.saida.startsWith(QStringLiteral("Sem resposta da SEFAZ: Certificado do servidor não confiável")))
        << naoConfiavel.saida.toStdString();

    ambiente.insert(QStringLiteral("KV_PFX_SENHA"), QStringLiteral("errada"));
    const Execucao semCertificado = executar(QStringLiteral("kv-nfce"), QStringList{QStringLiteral("status")} + loja, ambiente);
    EXPECT_EQ(semCertificado.codigo, 1);
    EXPECT_FALSE(semCertificado.saida.contains(QStringLiteral("errada"))) << semCertificado.saida.toStdString();
}

// The demo shop is in Rio Grande do Sul under CRT 1 (Simples Nacional):
// CSOSN, its responsible technician, and no municipality of another state.
TEST_F(KvNfceTest, ExampleFollowsTheShopsRegimeAndState)
{
    const QString demo = pasta() + QStringLiteral("/demo-exemplo");
    ASSERT_EQ(executar(QStringLiteral("kv-admin"), {QStringLiteral("demo"), QStringLiteral("--dir"), demo}).codigo, 0);
    const QString xml = demo + QStringLiteral("/exemplo.xml");
    const QStringList exemplo{QStringLiteral("example"), QStringLiteral("--dir"), demo, QStringLiteral("--out"), xml};

    const Execucao feito = kv_nfce(exemplo);
    ASSERT_EQ(feito.codigo, 0) << feito.saida.toStdString();
    QFile arquivo(xml);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray nfce = arquivo.readAll();
    EXPECT_TRUE(nfce.contains("<CRT>1</CRT>"));
    EXPECT_TRUE(nfce.contains("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"));
    EXPECT_FALSE(nfce.contains("<ICMS40>"));
    EXPECT_TRUE(nfce.contains("<infRespTec><CNPJ>44555666000181</CNPJ>"));
    EXPECT_TRUE(nfce.contains("<serie>1</serie>"));

    const Execucao outroEstado = kv_nfce(exemplo + QStringList{QStringLiteral("--cmun"), QStringLiteral("3550308")});
    EXPECT_EQ(outroEstado.codigo, 1);
    EXPECT_TRUE(outroEstado.saida.contains(QStringLiteral("Código do município do fato gerador (3550308) não pertence à UF RS")))
        << outroEstado.saida.toStdString();
}

TEST_F(KvNfceTest, ValidateAcceptsTheSignedDocumentAndRejectsTampering)
{
    const SignedNfce nfce = nfce_assinada();
    const QString hashOriginal = nfce.qr_code.section(QLatin1Char('|'), -1);
    struct Caso {
        const char* nome;
        QByteArray xml;
        QString csc;
        int codigo;
        const char* esperado;
    };
    QByteArray outroNome = nfce.xml;
    outroNome.replace("<xFant>Mercearia", "<xFant>Mercadinho");
    ASSERT_NE(outroNome, nfce.xml);
    QByteArray outroHash = nfce.xml;
    outroHash.replace(hashOriginal.toLatin1(), QByteArray(hashOriginal.size(), 'A'));
    ASSERT_NE(outroHash, nfce.xml);
    const Caso casos[] = {
        {"intacta", nfce.xml, kCsc.token, 0, "QR Code: OK"},
        {"nome trocado", outroNome, kCsc.token, 1, "Assinatura: FALHA"},
        {"hash trocado", outroHash, kCsc.token, 1, "QR Code: FALHA"},
        {"outro CSC", nfce.xml, QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), 1, "QR Code: FALHA"},
    };
    const QString arquivo = pasta() + QStringLiteral("/nfce.xml");
    const QString arquivoCsc = pasta() + QStringLiteral("/csc.txt");
    const QStringList opcoes{QStringLiteral("validate"), arquivo, QStringLiteral("--csc-id"), kCsc.id,
                             QStringLiteral("--ca"), pasta() + QStringLiteral("/ca.pem"),
                             QStringLiteral("--schemas"), QStringLiteral(KV_SCHEMA_DIR)};
    for (const Caso& caso : casos) {
        gravar(arquivo, caso.xml);
        gravar(arquivoCsc, caso.csc.toUtf8() + '\n');
        const Execucao r = kv_nfce(opcoes + QStringList{QStringLiteral("--csc-file"), arquivoCsc});
        EXPECT_EQ(r.codigo, caso.codigo) << caso.nome << "\n" << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(QString::fromUtf8(caso.esperado))) << caso.nome << "\n" << r.saida.toStdString();
        EXPECT_FALSE(r.saida.contains(caso.csc)) << caso.nome;
    }

    // The environment serves as well; the arguments, which every user sees, never.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KV_NFCE_CSC"), kCsc.token);
    gravar(arquivo, nfce.xml);
    EXPECT_EQ(executar(QStringLiteral("kv-nfce"), opcoes, ambiente).codigo, 0);
    const Execucao naLinha = kv_nfce(opcoes + QStringList{QStringLiteral("--csc"), kCsc.token});
    EXPECT_EQ(naLinha.codigo, 2);
    EXPECT_TRUE(naLinha.saida.contains(QStringLiteral("KV_NFCE_CSC"))) << naLinha.saida.toStdString();
    EXPECT_FALSE(naLinha.saida.contains(kCsc.token));
}

TEST_F(KvNfceTest, ClearMessagesAndNonZeroExitOnBadUse)
{
    const Execucao semArquivo = kv_nfce({QStringLiteral("validate"), pasta() + QStringLiteral("/nao-existe.xml")});
    EXPECT_EQ(semArquivo.codigo, 2);
    EXPECT_TRUE(semArquivo.saida.contains(QStringLiteral("Não foi possível ler"))) << semArquivo.saida.toStdString();

    EXPECT_EQ(kv_nfce({QStringLiteral("status")}).codigo, 2);
    EXPECT_EQ(kv_nfce({QStringLiteral("inventado")}).codigo, 2);
    const Execucao semLoja = kv_nfce({QStringLiteral("status"), QStringLiteral("--dir"), pasta() + QStringLiteral("/nada")});
    EXPECT_NE(semLoja.codigo, 0);
    EXPECT_FALSE(semLoja.saida.isEmpty());
}

}  // namespace
}  // namespace kv::fiscal::test
