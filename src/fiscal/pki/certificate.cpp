#include "fiscal/pki/certificate.h"

#include <QFile>

namespace kv::fiscal {
namespace {

QDateTime asn1_time(const ASN1_TIME* t)
{
    struct tm parts {};
    if (!t || ASN1_TIME_to_tm(t, &parts) != 1)
        return {};
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

QString certificate_label(const QString& path)
{
    return path.isEmpty() ? QStringLiteral("Certificado digital") : QStringLiteral("Certificado digital %1").arg(path);
}

}  // namespace

QString ShopCertificate::subject() const { return subject_line(cert.get()); }

QString ShopCertificate::commonName() const
{
    X509_NAME* name = X509_get_subject_name(cert.get());
    const int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (index < 0)
        return {};
    unsigned char* utf8 = nullptr;
    const int size = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
    if (size < 0)
        return {};
    QString out = QString::fromUtf8(reinterpret_cast<const char*>(utf8), size);
    OPENSSL_free(utf8);
    return out;
}

QString ShopCertificate::cnpj() const
{
    const QString cn = commonName();
    const qsizetype colon = cn.lastIndexOf(u':');
    if (colon < 0)
        return {};
    const QString tail = cn.mid(colon + 1).trimmed();
    return tail.size() == 14 ? tail.toUpper() : QString();
}

QDateTime ShopCertificate::notBefore() const { return asn1_time(X509_get0_notBefore(cert.get())); }
QDateTime ShopCertificate::notAfter() const { return asn1_time(X509_get0_notAfter(cert.get())); }

bool ShopCertificate::expired_at(const QDateTime& when) const
{
    return when > notAfter();
}

QByteArray ShopCertificate::cert_der() const { return certificate_der(cert.get()); }
QByteArray ShopCertificate::cert_pem() const { return certificate_pem(cert.get()); }
QByteArray ShopCertificate::key_pem() const { return private_key_pem(key.get()); }

ShopCertificate load_pfx(const QByteArray& pfxData, const QString& password)
{
    BioPtr bio(BIO_new_mem_buf(pfxData.constData(), static_cast<int>(pfxData.size())));
    std::unique_ptr<PKCS12, OpenSslFree> p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) {
        open_ssl_reason();
        throw PkiError(QStringLiteral("Arquivo do certificado digital inválido ou corrompido"));
    }
    const QByteArray pass = password.toUtf8();
    if (!PKCS12_verify_mac(p12.get(), pass.constData(), static_cast<int>(pass.size()))) {
        open_ssl_reason();
        throw PkiError(QStringLiteral("Senha do certificado digital inválida"));
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* ca = nullptr;
    if (!PKCS12_parse(p12.get(), pass.constData(), &key, &cert, &ca))
        throw PkiError(QStringLiteral("Não foi possível ler o certificado digital: %1").arg(open_ssl_reason()));
    ShopCertificate out;
    out.key = adopt_key(key);
    out.cert = adopt_cert(cert);
    std::unique_ptr<STACK_OF(X509), OpenSslFree> chain(ca);
    while (chain && sk_X509_num(chain.get()) > 0)
        out.chain.push_back(adopt_cert(sk_X509_shift(chain.get())));
    if (!out.key || !out.cert)
        throw PkiError(QStringLiteral("O arquivo do certificado digital não contém chave e certificado"));
    if (X509_check_private_key(out.cert.get(), out.key.get()) != 1) {
        open_ssl_reason();
        throw PkiError(QStringLiteral("A chave do certificado digital não corresponde ao certificado"));
    }
    return out;
}

ShopCertificate load_pfx_file(const QString& path, const QString& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PkiError(QStringLiteral("%1 não pode ser lido: %2").arg(certificate_label(path), file.errorString()));
    return load_pfx(file.readAll(), password);
}

ShopCertificate load_signing_certificate(const QString& path, const QString& password, const QDateTime& when)
{
    ShopCertificate out = load_pfx_file(path, password);
    if (out.expired_at(when))
        throw PkiError(QStringLiteral("Certificado digital vencido em %1")
                           .arg(out.notAfter().toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    if (when < out.notBefore())
        throw PkiError(QStringLiteral("Certificado digital válido somente a partir de %1")
                           .arg(out.notBefore().toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    return out;
}

}  // namespace kv::fiscal
