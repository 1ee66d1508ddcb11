#include "fiscal/pki/test_pki.h"

#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <arpa/inet.h>

#include <QDir>
#include <QFile>

namespace kv::fiscal {
namespace {

PKeyPtr generateRsaKey()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key)
        throw PkiError(QStringLiteral("Falha ao gerar chave RSA: %1").arg(openSslReason()));
    return adoptKey(key);
}

void addNameEntry(X509_NAME* name, const char* field, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    if (!X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char*>(utf8.constData()),
                                    static_cast<int>(utf8.size()), -1, 0))
        throw PkiError(QStringLiteral("Nome de certificado inválido (%1): %2")
                           .arg(QString::fromLatin1(field), openSslReason()));
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, OpenSslFree> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (!ext || !X509_add_ext(cert, ext.get(), -1))
        throw PkiError(QStringLiteral("Extensão de certificado inválida: %1").arg(openSslReason()));
}

void setRandomSerial(X509* cert)
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw PkiError(QStringLiteral("Falha ao gerar número de série: %1").arg(openSslReason()));
    bytes[0] &= 0x7f;  // serials are positive
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    ASN1_INTEGER* serial = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    if (!serial)
        throw PkiError(QStringLiteral("Falha ao gravar número de série: %1").arg(openSslReason()));
}

// A certificate signed by issuer (or self-signed when issuer is null), with
// the subject already filled by fillSubject.
template <typename FillSubject>
IssuedCertificate makeCertificate(const IssuedCertificate* issuer, Validity validity, FillSubject fillSubject)
{
    IssuedCertificate out;
    out.key = generateRsaKey();
    out.cert = adoptCert(X509_new());
    X509* cert = out.cert.get();
    X509_set_version(cert, 2);
    setRandomSerial(cert);
    X509_gmtime_adj(X509_getm_notBefore(cert), static_cast<long>(validity.startDays) * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(cert),
                    static_cast<long>(validity.startDays + validity.days) * 86400L);
    X509_set_pubkey(cert, out.key.get());
    fillSubject(X509_get_subject_name(cert));
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
    addExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
    addExtension(cert, issuerCert, NID_authority_key_identifier, "keyid:always");
    return out;
}

bool isIpAddress(const QString& name)
{
    const QByteArray text = name.toLatin1();
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.constData(), buffer) == 1 || inet_pton(AF_INET6, text.constData(), buffer) == 1;
}

void sign(IssuedCertificate& subject, const IssuedCertificate& issuer)
{
    if (!X509_sign(subject.cert.get(), issuer.key.get(), EVP_sha256()))
        throw PkiError(QStringLiteral("Falha ao assinar certificado: %1").arg(openSslReason()));
}

void writeFile(const QString& path, const QByteArray& data, bool ownerOnly)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw PkiError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    if (ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size())
        throw PkiError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
}

}  // namespace

QByteArray IssuedCertificate::certPem() const { return certificatePem(cert.get()); }
QByteArray IssuedCertificate::keyPem() const { return privateKeyPem(key.get()); }

TestPki::TestPki(const QString& caName, int caDays)
{
    m_ca = makeCertificate(nullptr, Validity{-1, caDays + 1}, [&](X509_NAME* name) {
        addNameEntry(name, "C", QStringLiteral("BR"));
        addNameEntry(name, "O", QStringLiteral("Voridu Testes"));
        addNameEntry(name, "CN", caName);
    });
    addExtension(m_ca.cert.get(), m_ca.cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(m_ca.cert.get(), m_ca.cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    sign(m_ca, m_ca);
}

IssuedCertificate TestPki::issueServer(const QStringList& names, Validity validity) const
{
    if (names.isEmpty())
        throw PkiError(QStringLiteral("Certificado de servidor sem nome"));
    IssuedCertificate out = makeCertificate(&m_ca, validity, [&](X509_NAME* name) {
        addNameEntry(name, "C", QStringLiteral("BR"));
        addNameEntry(name, "CN", names.first());
    });
    QStringList alt;
    for (const QString& n : names)
        alt << (isIpAddress(n) ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + n;
    addExtension(out.cert.get(), m_ca.cert.get(), NID_subject_alt_name, alt.join(u',').toUtf8().constData());
    addExtension(out.cert.get(), m_ca.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(out.cert.get(), m_ca.cert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(out.cert.get(), m_ca.cert.get(), NID_ext_key_usage, "serverAuth");
    sign(out, m_ca);
    return out;
}

IssuedCertificate TestPki::issueShop(const QString& razaoSocial, const QString& cnpj, Validity validity) const
{
    IssuedCertificate out = makeCertificate(&m_ca, validity, [&](X509_NAME* name) {
        addNameEntry(name, "C", QStringLiteral("BR"));
        addNameEntry(name, "O", QStringLiteral("ICP-Brasil"));
        addNameEntry(name, "OU", QStringLiteral("Certificado PJ A1"));
        addNameEntry(name, "CN", razaoSocial + u':' + cnpj);
    });
    addExtension(out.cert.get(), m_ca.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(out.cert.get(), m_ca.cert.get(), NID_key_usage,
                 "critical,digitalSignature,nonRepudiation,keyEncipherment");
    addExtension(out.cert.get(), m_ca.cert.get(), NID_ext_key_usage, "clientAuth,emailProtection");
    sign(out, m_ca);
    return out;
}

QByteArray TestPki::pfx(const IssuedCertificate& issued, const QString& password,
                        const QString& friendlyName) const
{
    std::unique_ptr<STACK_OF(X509), OpenSslFree> chain(sk_X509_new_null());
    X509_up_ref(m_ca.cert.get());
    sk_X509_push(chain.get(), m_ca.cert.get());
    const QByteArray pass = password.toUtf8();
    const QByteArray label = friendlyName.toUtf8();
    std::unique_ptr<PKCS12, OpenSslFree> p12(
        PKCS12_create(pass.constData(), label.isEmpty() ? nullptr : label.constData(), issued.key.get(),
                      issued.cert.get(), chain.get(), 0, 0, 0, 0, 0));
    if (!p12)
        throw PkiError(QStringLiteral("Falha ao montar PFX: %1").arg(openSslReason()));
    BioPtr bio = memoryBio();
    i2d_PKCS12_bio(bio.get(), p12.get());
    return bioContents(bio.get());
}

void writeTestPkiFiles(const QString& folder, const TestPkiFiles& options)
{
    if (!QDir().mkpath(folder))
        throw PkiError(QStringLiteral("Não foi possível criar a pasta %1").arg(folder));
    const QDir dir(folder);
    TestPki pki;
    const Validity validity{0, options.days};
    const IssuedCertificate server = pki.issueServer(options.serverNames, validity);
    const IssuedCertificate shop = pki.issueShop(options.razaoSocial, options.cnpj, validity);
    writeFile(dir.filePath(QStringLiteral("ca.pem")), pki.ca().certPem(), false);
    writeFile(dir.filePath(QStringLiteral("server.pem")), server.certPem(), false);
    writeFile(dir.filePath(QStringLiteral("server.key")), server.keyPem(), true);
    writeFile(dir.filePath(QStringLiteral("shop.pfx")), pki.pfx(shop, options.pfxPassword), true);
}

}  // namespace kv::fiscal
