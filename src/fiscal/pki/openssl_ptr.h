#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace kv::fiscal {

// Owning handles for the OpenSSL objects the PKI and the signer pass around.
struct OpenSslFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free_all(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(X509_NAME* p) const { X509_NAME_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
    void operator()(GENERAL_NAMES* p) const { GENERAL_NAMES_free(p); }
};

using PKeyPtr = std::shared_ptr<EVP_PKEY>;
using X509Ptr = std::shared_ptr<X509>;
using BioPtr = std::unique_ptr<BIO, OpenSslFree>;

inline PKeyPtr adopt_key(EVP_PKEY* p) { return PKeyPtr(p, OpenSslFree{}); }
inline X509Ptr adopt_cert(X509* p) { return X509Ptr(p, OpenSslFree{}); }

// A failure of the certificate machinery, with the library's own reason
// appended; never carries a password.
class PkiError : public std::runtime_error {
public:
    explicit PkiError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The first queued OpenSSL error as text (clears the queue).
QString open_ssl_reason();

QByteArray bio_contents(BIO* bio);
BioPtr memory_bio();

QByteArray certificate_pem(X509* cert);
QByteArray certificate_der(X509* cert);
QByteArray private_key_pem(EVP_PKEY* key);  // unencrypted PKCS#8
QString subject_line(X509* cert);          // RFC 2253, UTF-8

}  // namespace kv::fiscal
