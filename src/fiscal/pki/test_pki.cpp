#include "fiscal/pki/test_pki.h"

#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <arpa/inet.h>

#include <QDir>
#include <QFile>

namespace kv::fiscal {
namespace {

PKeyPtr generate_rsa_key()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key)
        throw PkiError(QStringLiteral("Falha ao gerar chave RSA: %1").arg(open_ssl_reason()));
    return adopt_key(key);
}

void add_name_entry(X509_NAME* name, const char* field, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    if (!X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char*>(utf8.constData()),
                                    static_cast<int>(utf8.size()), -1, 0))
        throw PkiError(QStringLiteral("Nome de certificado inválido (%1): %2")
                           .arg(QString::fromLatin1(field), open_ssl_reason()));
}

void add_extension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, OpenSslFree> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (!ext || !X509_add_ext(cert, ext.get(), -1))
        throw PkiError(QStringLiteral("Extensão de certificado inválida: %1").arg(open_ssl_reason()));
}

void set_random_serial(X509* cert)
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw PkiError(QStringLiteral("Falha ao gerar número de série: %1").arg(open_ssl_reason()));
    bytes[0] &= 0x7f;  // serials are positive
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    ASN1_INTEGER* serial = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    if (!serial)
        throw PkiError(QStringLiteral("Falha ao gravar número de série: %1").arg(open_ssl_reason()));
}

// A certificate signed by issuer (or self-signed when issuer is null), with
// the subject already filled by fillSubject.
template <typename FillSubject>
IssuedCertificate make_certificate(const IssuedCertificate* issuer, Validity validity, FillSubject fillSubject)
{
    IssuedCertificate out;
    out.key = generate_rsa_key();
    out.cert = adopt_cert(X509_new());
    X509* cert = out.cert.get();
    X509_set_version(cert, 2);
    set_random_serial(cert);
    X509_gmtime_adj(X509_getm_notBefore(cert), static_cast<long>(validity.startDays) * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(cert),
                    static_cast<long>(validity.startDays + validity.days) * 86400L);
    X509_set_pubkey(cert, out.key.get());
    fillSubject(X509_get_subject_name(cert));
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
    add_extension(cert, issuerCert, NID_subject_key_identifier, "hash");
    add_extension(cert, issuerCert, NID_authority_key_identifier, "keyid:always");
    return out;
}

bool is_ip_address(const QString& name)
{
    const QByteArray text = name.toLatin1();
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.constData(), buffer) == 1 || inet_pton(AF_INET6, text.constData(), buffer) == 1;
}

void sign(IssuedCertificate& subject, const IssuedCertificate& issuer)
{
    if (!X509_sign(subject.cert.get(), issuer.key.get(), EVP_sha256()))
        throw PkiError(QStringLiteral("Falha ao assinar certificado: %1").arg(open_ssl_reason()));
}

void write_file(const QString& path, const QByteArray& data, bool ownerOnly)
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

QByteArray IssuedCertificate::cert_pem() const { return certificate_pem(cert.get()); }
QByteArray IssuedCertificate::key_pem() const { return private_key_pem(key.get()); }

TestPki::TestPki(const QString& caName, int caDays)
{
    m_ca = make_certificate(nullptr, Validity{-1, caDays + 1}, [&](X509_NAME* name) {
        add_name_entry(name, "C", QStringLiteral("BR"));
        add_name_entry(name, "O", QStringLiteral("Voridu Testes"));
        add_name_entry(name, "CN", caName);
    });
    add_extension(m_ca.cert.get(), m_ca.cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    add_extension(m_ca.cert.get(), m_ca.cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    sign(m_ca, m_ca);
}

IssuedCertificate TestPki::issue_server(const QStringList& names, Validity validity) const
{
    if (names.isEmpty())
        throw PkiError(QStringLiteral("Certificado de servidor sem nome"));
    IssuedCertificate out = make_certificate(&m_ca, validity, [&](X509_NAME* name) {
        add_name_entry(name, "C", QStringLiteral("BR"));
        add_name_entry(name, "CN", names.first());
    });
    QStringList alt;
    for (const QString& n : names)
        alt << (is_ip_address(n) ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + n;
    add_extension(out.cert.get(), m_ca.cert.get(), NID_subject_alt_name, alt.join(u',').toUtf8().constData());
    add_extension(out.cert.get(), m_ca.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    add_extension(out.cert.get(), m_ca.cert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    add_extension(out.cert.get(), m_ca.cert.get(), NID_ext_key_usage, "serverAuth");
    sign(out, m_ca);
    return out;
}

IssuedCertificate TestPki::issue_shop(const QString& razaoSocial, const QString& cnpj, Validity validity) const
{
    IssuedCertificate out = make_certificate(&m_ca, validity, [&](X509_NAME* name) {
        add_name_entry(name, "C", QStringLiteral("BR"));
        add_name_entry(name, "O", QStringLiteral("ICP-Brasil"));
        add_name_entry(name, "OU", QStringLiteral("Certificado PJ A1"));
        add_name_entry(name, "CN", razaoSocial + u':' + cnpj);
    });
    add_extension(out.cert.get(), m_ca.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    add_extension(out.cert.get(), m_ca.cert.get(), NID_key_usage,
                 "critical,digitalSignature,nonRepudiation,keyEncipherment");
    add_extension(out.cert.get(), m_ca.cert.get(), NID_ext_key_usage, "clientAuth,emailProtection");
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
        throw PkiError(QStringLiteral("Falha ao montar PFX: %1").arg(open_ssl_reason()));
    BioPtr bio = memory_bio();
    i2d_PKCS12_bio(bio.get(), p12.get());
    return bio_contents(bio.get());
}

void write_test_pki_files(const QString& folder, const TestPkiFiles& options)
{
    if (!QDir().mkpath(folder))
        throw PkiError(QStringLiteral("Não foi possível criar a pasta %1").arg(folder));
    const QDir dir(folder);
    TestPki pki;
    const Validity validity{0, options.days};
    const IssuedCertificate server = pki.issue_server(options.serverNames, validity);
    const IssuedCertificate shop = pki.issue_shop(options.razaoSocial, options.cnpj, validity);
    write_file(dir.filePath(QStringLiteral("ca.pem")), pki.ca().cert_pem(), false);
    write_file(dir.filePath(QStringLiteral("server.pem")), server.cert_pem(), false);
    write_file(dir.filePath(QStringLiteral("server.key")), server.key_pem(), true);
    write_file(dir.filePath(QStringLiteral("shop.pfx")), pki.pfx(shop, options.pfxPassword), true);
}

}  // namespace kv::fiscal
