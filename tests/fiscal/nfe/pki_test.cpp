#include "fiscal/pki/certificate.h"
#include "fiscal/pki/test_pki.h"
#include "test_certificates.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <openssl/x509_vfy.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace kv::fiscal {
namespace {

using test::test_certificates;

bool chains_to(X509* cert, X509* ca)
{
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    X509_STORE_add_cert(store.get(), ca);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    X509_STORE_CTX_init(ctx.get(), store.get(), cert, nullptr);
    return X509_verify_cert(ctx.get()) == 1;
}

TEST(TestPki, ShopPfxCarriesKeyChainAndECnpjSubject)
{
    const auto& certs = test_certificates();
    const ShopCertificate loaded = load_pfx_file(certs.shop_pfx(), test::kPfxPassword);
    EXPECT_EQ(loaded.commonName(), test::kShopName + u':' + test::kShopCnpj);
    EXPECT_EQ(loaded.cnpj(), test::kShopCnpj);
    EXPECT_TRUE(loaded.subject().contains(QStringLiteral("O=ICP-Brasil")));
    EXPECT_EQ(EVP_PKEY_get_bits(loaded.key.get()), 2048);
    ASSERT_EQ(loaded.chain.size(), 1u);
    EXPECT_EQ(X509_cmp(loaded.chain.front().get(), certs.pki.ca().cert.get()), 0);
    EXPECT_TRUE(chains_to(loaded.cert.get(), certs.pki.ca().cert.get()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_FALSE(loaded.expired_at(now));
    EXPECT_GT(loaded.notAfter(), now.addDays(360));
}

TEST(TestPki, ServerCertificateNamesHostsAndAddresses)
{
    const auto& certs = test_certificates();
    const IssuedCertificate server =
        certs.pki.issue_server({QStringLiteral("localhost"), QStringLiteral("127.0.0.1")});
    EXPECT_EQ(X509_check_host(server.cert.get(), "localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_ip_asc(server.cert.get(), "127.0.0.1", 0), 1);
    EXPECT_NE(X509_check_host(server.cert.get(), "example.com", 0, 0, nullptr), 1);
    EXPECT_TRUE(chains_to(server.cert.get(), certs.pki.ca().cert.get()));
}

TEST(TestPki, WrongPasswordAndExpiryAreReportedWithoutThePassword)
{
    const auto& certs = test_certificates();
    const QString wrong = QStringLiteral("errada-123");
    try {
        load_pfx_file(certs.shop_pfx(), wrong);
        FAIL() << "wrong password accepted";
    } catch (const PkiError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Senha do certificado digital inválida"));
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    try {
        load_signing_certificate(certs.expired_pfx(), test::kPfxPassword, now);
        FAIL() << "expired certificate accepted";
    } catch (const PkiError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Certificado digital vencido em"))) << e.what();
        EXPECT_FALSE(e.message().contains(test::kPfxPassword));
    }
    EXPECT_THROW(load_pfx(QByteArray("not a pfx"), test::kPfxPassword), PkiError);
    EXPECT_THROW(load_pfx_file(QStringLiteral("/nonexistent/shop.pfx"), test::kPfxPassword), PkiError);
    EXPECT_NO_THROW(load_signing_certificate(certs.shop_pfx(), test::kPfxPassword, now));
}

TEST(TestPki, WritesTheFileSetOtherToolsRead)
{
    QTemporaryDir dir;
    TestPkiFiles options;
    options.pfxPassword = QStringLiteral("demo");
    write_test_pki_files(dir.filePath(QStringLiteral("pki")), options);
    const QDir pki(dir.filePath(QStringLiteral("pki")));
    for (const char* name : {"ca.pem", "server.pem", "server.key", "shop.pfx"})
        EXPECT_TRUE(pki.exists(QString::fromLatin1(name))) << name;
    EXPECT_EQ(QFile(pki.filePath(QStringLiteral("shop.pfx"))).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_EQ(QFile(pki.filePath(QStringLiteral("server.key"))).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    // The openssl tool, as any outside peer would, must accept the PFX with the password.
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("pkcs12"), QStringLiteral("-in"), pki.filePath(QStringLiteral("shop.pfx")),
                                             QStringLiteral("-passin"), QStringLiteral("pass:demo"), QStringLiteral("-nokeys")});
    ASSERT_TRUE(openssl.waitForFinished(10000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    EXPECT_EQ(load_pfx_file(pki.filePath(QStringLiteral("shop.pfx")), QStringLiteral("demo")).cnpj(), options.cnpj);
}

}  // namespace
}  // namespace kv::fiscal
