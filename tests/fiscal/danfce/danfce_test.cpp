#include "fiscal/danfce/escpos_danfce.h"
#include "fiscal/danfce/linhas_danfce.h"
#include "fiscal/danfce/pdf_danfce.h"
#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/pki/test_pki.h"
#include "support/ensure_application.h"
#include "tests/fiscal/nfe/sample_nfce.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::fiscal {
namespace {

class DanfceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        kv::test::ensure_application();
        const TestPki pki;
        const IssuedCertificate loja = pki.issue_shop(QStringLiteral("MERCEARIA BOA VISTA LTDA"), QStringLiteral("11222333000181"));
        certificado_ = new ShopCertificate(load_pfx(pki.pfx(loja, QStringLiteral("1")), QStringLiteral("1")));
    }
    static void TearDownTestSuite() { delete certificado_; }

    static SignedNfce assinada(TipoEmissao emissao = TipoEmissao::Normal)
    {
        NFe doc = test::cash_sale();
        Dest dest;
        dest.CPF = QStringLiteral("12345678909");
        dest.xNome = QStringLiteral("João Araújo");
        doc.dest = dest;
        if (emissao == TipoEmissao::ContingenciaOffline)
            to_offline_contingency(doc, doc.ide.dhEmi);
        return sign_nfce(doc, *certificado_, test::kCsc);
    }

    // The authorised form: the document beside a protocol.
    static QByteArray com_protocolo(const QByteArray& nfe)
    {
        QByteArray sem_declaracao = nfe;
        sem_declaracao.remove(0, sem_declaracao.indexOf("?>") + 2);
        return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + sem_declaracao
            + "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>X</verAplic><chNFe>0</chNFe>"
              "<dhRecbto>2026-12-13T10:15:40-03:00</dhRecbto><nProt>135260000012345</nProt>"
              "<digVal>x</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    }

    static inline ShopCertificate* certificado_ = nullptr;
};

TEST_F(DanfceTest, ReadsWhatThePrintedDocumentShows)
{
    const SignedNfce nfce = assinada();
    const DadosDanfce d = ler_dados_danfce(com_protocolo(nfce.xml));
    EXPECT_EQ(d.chave, nfce.chave);
    EXPECT_EQ(d.textoQrCode, nfce.qr_code);
    EXPECT_EQ(d.urlConsulta, nfce.urlChave);
    EXPECT_EQ(d.numero, QStringLiteral("1234"));
    EXPECT_EQ(d.emissao, QStringLiteral("13/12/2026 10:15:30"));
    ASSERT_EQ(d.itens.size(), 1);
    EXPECT_DOUBLE_EQ(d.itens[0].quantidade, 2);
    EXPECT_DOUBLE_EQ(d.itens[0].valorTotal, 19.98);
    ASSERT_EQ(d.pagamentos.size(), 1);
    EXPECT_EQ(d.pagamentos[0].descricao, QStringLiteral("Dinheiro"));
    EXPECT_DOUBLE_EQ(d.troco, 0.02);
    EXPECT_EQ(d.consumidorDocumento, QStringLiteral("12345678909"));
    EXPECT_EQ(d.protocolo, QStringLiteral("135260000012345"));
    EXPECT_TRUE(d.homologacao);
    EXPECT_FALSE(d.contingencia);

    EXPECT_THROW(ler_dados_danfce("<NFe/>"), DanfceInvalido);
    EXPECT_THROW(ler_dados_danfce("não é xml"), DanfceInvalido);
    QByteArray modelo55 = nfce.xml;
    modelo55.replace("<mod>65</mod>", "<mod>55</mod>");
    EXPECT_THROW(ler_dados_danfce(modelo55), DanfceInvalido);
}

TEST_F(DanfceTest, ReceiptPrinterStreamCarriesTheQrCodeAndTheMarks)
{
    const SignedNfce nfce = assinada();
    const QByteArray normal = danfce_esc_pos(ler_dados_danfce(com_protocolo(nfce.xml)));
    EXPECT_TRUE(normal.startsWith("\x1b@\x1bt\x03"));
    EXPECT_TRUE(normal.contains(comando_qr_code(nfce.qr_code.toUtf8())));
    EXPECT_TRUE(normal.contains(texto_code_page(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), CodePage::Cp860)));
    EXPECT_FALSE(normal.contains("CONTING"));
    EXPECT_TRUE(normal.contains(chave_em_grupos(nfce.chave).toLatin1()));
    EXPECT_TRUE(normal.contains("Protocolo de autoriza"));
    EXPECT_TRUE(normal.contains("CONSUMIDOR - CPF 123.456.789-09"));
    EXPECT_TRUE(normal.endsWith("\x1dV\x01"));

    const SignedNfce contingencia = assinada(TipoEmissao::ContingenciaOffline);
    const QByteArray offline = danfce_esc_pos(ler_dados_danfce(contingencia.xml), {48, CodePage::Cp850, 2, false});
    EXPECT_TRUE(offline.contains(comando_qr_code(contingencia.qr_code.toUtf8())));
    EXPECT_TRUE(offline.contains(texto_code_page(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), CodePage::Cp850)));
    EXPECT_FALSE(offline.contains("Protocolo de autoriza"));
    EXPECT_FALSE(offline.contains("\x1dV"));

    for (const LinhaDanfce& l : linhas_danfce(ler_dados_danfce(contingencia.xml), 48))
        if (l.tipo != LinhaDanfce::Tipo::QrCode) {
            EXPECT_LE(l.texto.size(), l.condensado ? 64 : 48) << l.texto.toStdString();
        }
}

TEST_F(DanfceTest, CodePagesAndTheQrCommand)
{
    EXPECT_EQ(texto_code_page(QStringLiteral("AÇÃO çã é"), CodePage::Cp860), QByteArray("A\x80\x8eO \x87\x84 \x82"));
    EXPECT_EQ(texto_code_page(QStringLiteral("AÇÃO çã é"), CodePage::Cp850), QByteArray("A\x80\xc7O \x87\xc6 \x82"));
    EXPECT_EQ(texto_code_page(QStringLiteral("Ŵ€\t"), CodePage::Cp860), QByteArray("W??"));

    const QByteArray qr = comando_qr_code("abc");
    EXPECT_EQ(qr, QByteArray("\x1d(k\x04\x00" "1A2\x00"
                             "\x1d(k\x03\x00" "1C\x04"
                             "\x1d(k\x03\x00" "1E0"
                             "\x1d(k\x06\x00" "1P0abc"
                             "\x1d(k\x03\x00" "1Q0",
                             44));
    EXPECT_EQ(comando_qr_code(QByteArray(300, 'x')).mid(25, 5), QByteArray("\x1d(k\x2f\x01", 5));
}

QString executar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(DanfceTest, PdfOnRollAndOnA4)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir pasta;
    const SignedNfce nfce = assinada();
    const DadosDanfce d = ler_dados_danfce(com_protocolo(nfce.xml));
    const QString bobina = pasta.filePath(QStringLiteral("bobina.pdf"));
    const QString a4 = pasta.filePath(QStringLiteral("a4.pdf"));
    gravar_danfce_pdf(d, bobina, FormatoDanfce::Bobina80mm);
    gravar_danfce_pdf(d, a4, FormatoDanfce::A4);

    const QString infoBobina = executar(QStringLiteral("pdfinfo"), {bobina});
    EXPECT_TRUE(infoBobina.contains(QStringLiteral("Page size:       227 x"))) << infoBobina.toStdString();
    EXPECT_TRUE(infoBobina.contains(QStringLiteral("Pages:           1\n"))) << infoBobina.toStdString();
    EXPECT_TRUE(executar(QStringLiteral("pdfinfo"), {a4}).contains(QStringLiteral("595 x 842 pts (A4)")));
    for (const QString& arquivo : {bobina, a4}) {
        const QString texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(chave_em_grupos(nfce.chave))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Valor a Pagar R$")));
    }
    EXPECT_THROW(gravar_danfce_pdf(d, pasta.filePath(QStringLiteral("nao/existe/x.pdf")), FormatoDanfce::A4), DanfceInvalido);
}

TEST_F(DanfceTest, ConfiguredLogoHeadsBothRenderings)
{
    QImage logo(80, 40, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);  // transparent prints as the paper
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            logo.setPixelColor(x, y, Qt::black);
    QByteArray esperado("\x1dv0\x00\x0a\x00\x28\x00", 8);
    for (int y = 0; y < 40; ++y)
        esperado += QByteArray(5, '\xff') + QByteArray(5, '\x00');
    EXPECT_EQ(comando_imagem(logo, 384, 160), esperado);
    // A large picture is scaled into the box, keeping its shape.
    EXPECT_EQ(comando_imagem(logo.scaled(800, 400), 384, 160).left(8), QByteArray("\x1dv0\x00\x28\x00\xa0\x00", 8));

    DadosDanfce d = ler_dados_danfce(com_protocolo(assinada().xml));
    const QByteArray semLogo = danfce_esc_pos(d);
    d.logo = logo;
    const QByteArray comLogo = danfce_esc_pos(d);
    EXPECT_FALSE(semLogo.contains("\x1dv0"));
    EXPECT_TRUE(comLogo.startsWith(QByteArray("\x1b@\x1bt\x03\x1b" "a\x01", 8) + esperado)) << comLogo.left(20).toHex().toStdString();

    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("logo.pdf"));
    gravar_danfce_pdf(d, pdf, FormatoDanfce::Bobina80mm);
    const QStringList imagens = executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_GE(imagens.size(), 3) << imagens.join(u'\n').toStdString();  // two heading lines, then the logo
}

}  // namespace
}  // namespace kv::fiscal
