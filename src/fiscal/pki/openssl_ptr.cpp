#include "fiscal/pki/openssl_ptr.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace kv::fiscal {

PkiError::PkiError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString open_ssl_reason()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return {};
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

QByteArray bio_contents(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

BioPtr memory_bio()
{
    return BioPtr(BIO_new(BIO_s_mem()));
}

QByteArray certificate_pem(X509* cert)
{
    BioPtr bio = memory_bio();
    PEM_write_bio_X509(bio.get(), cert);
    return bio_contents(bio.get());
}

QByteArray certificate_der(X509* cert)
{
    unsigned char* der = nullptr;
    const int size = i2d_X509(cert, &der);
    if (size <= 0)
        return {};
    QByteArray out(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    return out;
}

QByteArray private_key_pem(EVP_PKEY* key)
{
    BioPtr bio = memory_bio();
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return bio_contents(bio.get());
}

QString subject_line(X509* cert)
{
    BioPtr bio = memory_bio();
    X509_NAME_print_ex(bio.get(), X509_get_subject_name(cert), 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return QString::fromUtf8(bio_contents(bio.get()));
}

}  // namespace kv::fiscal
