#include "fiscal/pki/openssl_ptr.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace kv::fiscal {

PkiError::PkiError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString openSslReason()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return {};
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

QByteArray bioContents(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

BioPtr memoryBio()
{
    return BioPtr(BIO_new(BIO_s_mem()));
}

QByteArray certificatePem(X509* cert)
{
    BioPtr bio = memoryBio();
    PEM_write_bio_X509(bio.get(), cert);
    return bioContents(bio.get());
}

QByteArray certificateDer(X509* cert)
{
    unsigned char* der = nullptr;
    const int size = i2d_X509(cert, &der);
    if (size <= 0)
        return {};
    QByteArray out(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    return out;
}

QByteArray privateKeyPem(EVP_PKEY* key)
{
    BioPtr bio = memoryBio();
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return bioContents(bio.get());
}

QString subjectLine(X509* cert)
{
    BioPtr bio = memoryBio();
    X509_NAME_print_ex(bio.get(), X509_get_subject_name(cert), 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return QString::fromUtf8(bioContents(bio.get()));
}

}  // namespace kv::fiscal
