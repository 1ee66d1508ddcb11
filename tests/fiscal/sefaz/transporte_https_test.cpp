#include "fiscal/sefaz/transporte_https.h"

#include "fiscal/pki/test_pki.h"
#include "servidor_https_local.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace kv::fiscal {
namespace {

class TransporteHttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pki_ = new TestPki;
        servidor_ = new IssuedCertificate(pki_->issue_server({QStringLiteral("127.0.0.1")}));
        loja_ = new ShopCertificate(load_pfx(pki_->pfx(pki_->issue_shop(QStringLiteral("LOJA"), QStringLiteral("11222333000181")),
                                                      QStringLiteral("1234")),
                                            QStringLiteral("1234")));
    }
    static void TearDownTestSuite()
    {
        delete loja_;
        delete servidor_;
        delete pki_;
    }

    OpcoesTransporte opcoes(int timeoutTotalMs = 3000) const
    {
        OpcoesTransporte o;
        o.arquivo_ca = ca_pem();
        o.timeoutConexaoMs = 1000;
        o.timeoutTotalMs = timeoutTotalMs;
        return o;
    }

    QString ca_pem() const
    {
        const QString arquivo = pasta_.filePath(QStringLiteral("ca.pem"));
        QFile f(arquivo);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.write(pki_->ca().cert_pem());
        return arquivo;
    }

    static inline TestPki* pki_ = nullptr;
    static inline IssuedCertificate* servidor_ = nullptr;
    static inline ShopCertificate* loja_ = nullptr;
    QTemporaryDir pasta_;
};

TEST_F(TransporteHttpsTest, PresentsTheShopCertificateAndDeliversTheAnswer)
{
    std::string tipoRecebido, corpoRecebido, clienteRecebido;
    test::ServidorHttpsLocal servidor(*servidor_, pki_->ca(), [&](const httplib::Request& req, httplib::Response& res) {
        tipoRecebido = req.get_header_value("Content-Type");
        corpoRecebido = req.body;
        if (X509* par = SSL_get1_peer_certificate(req.ssl)) {
            char nome[256];
            X509_NAME_get_text_by_NID(X509_get_subject_name(par), NID_commonName, nome, sizeof nome);
            clienteRecebido = nome;
            X509_free(par);
        }
        res.set_content("<ok/>", "application/soap+xml");
    });

    const RespostaHttp r = TransporteHttps(opcoes(), *loja_).enviar(servidor.url(), "application/soap+xml", "<pedido/>");

    ASSERT_TRUE(r.entregue) << r.erro.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.corpo, "<ok/>");
    EXPECT_EQ(tipoRecebido, "application/soap+xml");
    EXPECT_EQ(corpoRecebido, "<pedido/>");
    EXPECT_EQ(clienteRecebido, "LOJA:11222333000181");
}

TEST_F(TransporteHttpsTest, RefusesAServerNotSignedByTheConfiguredAuthority)
{
    TestPki outra(QStringLiteral("Outra CA"));
    bool atendido = false;
    test::ServidorHttpsLocal servidor(outra.issue_server({QStringLiteral("127.0.0.1")}), pki_->ca(),
                                      [&](const httplib::Request&, httplib::Response&) { atendido = true; });

    const RespostaHttp r = TransporteHttps(opcoes(), *loja_).enviar(servidor.url(), "text/xml", "<segredo/>");

    EXPECT_FALSE(r.entregue);
    EXPECT_FALSE(atendido);
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Certificado do servidor não confiável"))) << r.erro.toStdString();
}

// No ArquivoCA means the system's store, never "trust anything": a server of
// an authority the system does not know is refused with the trust message.
TEST_F(TransporteHttpsTest, WithoutACaFileTheSystemStoreDecides)
{
    bool atendido = false;
    test::ServidorHttpsLocal servidor(*servidor_, pki_->ca(),
                                      [&](const httplib::Request&, httplib::Response&) { atendido = true; });
    struct Caso {
        QString arquivo_ca;
        const char* esperado;
    };
    const Caso casos[] = {
        {QString(), "Certificado do servidor não confiável: instale a cadeia ICP-Brasil"},
        {pasta_.filePath(QStringLiteral("nao-existe.pem")), "Arquivo de autoridades confiáveis ilegível"},
    };
    for (const Caso& caso : casos) {
        OpcoesTransporte o = opcoes();
        o.arquivo_ca = caso.arquivo_ca;
        const RespostaHttp r = TransporteHttps(o, *loja_).enviar(servidor.url(), "text/xml", "<segredo/>");
        EXPECT_FALSE(r.entregue);
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(caso.esperado))) << r.erro.toStdString();
    }
    EXPECT_FALSE(atendido);
}

TEST_F(TransporteHttpsTest, TimeOutAndDroppedLineAreFailuresNotAnswers)
{
    test::ServidorHttpsLocal lento(*servidor_, pki_->ca(), [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        res.set_content("<tarde/>", "text/xml");
    });
    QElapsedTimer relogio;
    relogio.start();
    const RespostaHttp esgotado = TransporteHttps(opcoes(300), *loja_).enviar(lento.url(), "text/xml", "<a/>");
    EXPECT_FALSE(esgotado.entregue);
    EXPECT_TRUE(esgotado.corpo.isEmpty());
    EXPECT_TRUE(esgotado.erro.startsWith(QStringLiteral("Tempo de espera esgotado"))) << esgotado.erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 1700);

    test::ServidorQueDerruba derruba;
    const RespostaHttp derrubado = TransporteHttps(opcoes(), *loja_).enviar(derruba.url(), "text/xml", "<a/>");
    EXPECT_FALSE(derrubado.entregue);
    EXPECT_FALSE(derrubado.erro.isEmpty());
}

TEST_F(TransporteHttpsTest, RefusesPlainHttp)
{
    const RespostaHttp r = TransporteHttps(opcoes(), *loja_).enviar(QStringLiteral("http://127.0.0.1:1/ws"), "text/xml", "<a/>");
    EXPECT_FALSE(r.entregue);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("não é HTTPS")));
}

}  // namespace
}  // namespace kv::fiscal
