/*
 * Provides the loopback PSP simulator for the PIX tests, together with a throw-away certificate
 * authority whose files are created on disk once and then shared. preparar writes the CA, the
 * server's PEM pair, and the shop's PEM pair plus a PKCS#12 file, and arquivos_pki caches the
 * result per process. PspDeTeste starts the simulator with the server certificate and the fixed
 * client credentials. configuracao returns the matching client-side settings, pointed at the
 * simulator's URL.
 */
#include "tests/payments/pix/psp_teste.h"

#include "fiscal/pki/test_pki.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

namespace kv::payments::test {

namespace {

void gravar(const QString& arquivo, const QByteArray& conteudo)
{
    QFile file(arquivo);
    // A failed ASSERT here returns only from gravar, so the write is skipped and the path is
    // reported, but preparar carries on with the remaining files.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
    file.write(conteudo);
}

// Key generation is slow on a shared machine and every case runs in a
// process of its own: the files are made once, under a lock.
ArquivosPki preparar()
{
    ArquivosPki arquivos{QStringLiteral(KV_BIN_DIR "/../test-data/payments_pix-pki")};
    QDir().mkpath(arquivos.pasta);
    // The lock serialises processes sharing the build folder: only one generates keys while the
    // others wait, then find loja.pfx present and skip generation.
    QLockFile trava(arquivos.pasta + QStringLiteral("/lock"));
    trava.lock();
    // loja.pfx is the last file written, so its presence is taken as the sign that the whole set
    // exists.
    if (!QFile::exists(arquivos.pfxLoja())) {
        const fiscal::TestPki pki(QStringLiteral("Autoridade do PSP de teste"));
        const fiscal::IssuedCertificate servidor = pki.issue_server({QStringLiteral("127.0.0.1")});
        const fiscal::IssuedCertificate loja = pki.issue_shop(QStringLiteral("LOJA DE TESTE LTDA"), kChavePix);
        gravar(arquivos.ca(), pki.ca().cert_pem());
        gravar(arquivos.certificadoServidor(), servidor.cert_pem());
        gravar(arquivos.chaveServidor(), servidor.key_pem());
        gravar(arquivos.certificadoLoja(), loja.cert_pem());
        gravar(arquivos.chaveLoja(), loja.key_pem());
        gravar(arquivos.pfxLoja(), pki.pfx(loja, QString::fromLatin1(kSenhaPfx)));
    }
    return arquivos;
}

} // namespace

const ArquivosPki& arquivos_pki()
{
    // A function-local static, prepared on the first call in each process and reused afterwards by
    // both the constructor and configuracao.
    static const ArquivosPki arquivos = preparar();
    return arquivos;
}

PspDeTeste::PspDeTeste()
{
    const ArquivosPki& pki = arquivos_pki();
    sim::PspSimulatorConfig config;
    config.certFile = pki.certificadoServidor().toStdString();
    config.keyFile = pki.chaveServidor().toStdString();
    config.caFile = pki.ca().toStdString();
    config.clientId = kClientId;
    config.clientSecret = kClientSecret;
    psp_ = std::make_unique<sim::PspSimulator>(config);
    psp_->start();
}

ConfiguracaoPix PspDeTeste::configuracao() const
{
    const ArquivosPki& pki = arquivos_pki();
    ConfiguracaoPix config;
    // Provider 4, the same value the screen test stores in pix_psp_atual.
    config.provedor = *provedor_pix(4);
    config.urlBase = QString::fromStdString(psp_->baseUrl());
    // Derived from the base URL, which carries whatever port the simulator took when it started.
    config.urlToken = config.urlBase + QStringLiteral("/oauth/token");
    config.arquivoCA = pki.ca();
    config.timeoutMs = 5000;
    config.credenciais.chave = QString::fromLatin1(kChavePix);
    config.credenciais.clientId = QString::fromLatin1(kClientId);
    config.credenciais.clientSecret = QString::fromLatin1(kClientSecret);
    config.credenciais.arquivoCertificado = pki.certificadoLoja();
    config.credenciais.arquivoChavePrivada = pki.chaveLoja();
    config.nomeRecebedor = QStringLiteral("Loja de Teste Ltda");
    config.cidade = QStringLiteral("Porto Alegre");
    config.cep = QStringLiteral("90010-000");
    return config;
}

} // namespace kv::payments::test
