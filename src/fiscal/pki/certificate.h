#pragma once

#include "fiscal/pki/openssl_ptr.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace kv::fiscal {

// The shop's A1 certificate as read from its PFX file: the key that signs
// documents and the certificate (with its chain) that goes with them.
struct ShopCertificate {
    PKeyPtr key;
    X509Ptr cert;
    std::vector<X509Ptr> chain;

    QString subject() const;    // one line, RFC 2253
    QString commonName() const;
    QString cnpj() const;       // the 14 characters after ':' in the CN, or empty
    QDateTime notBefore() const;
    QDateTime notAfter() const;
    bool expired_at(const QDateTime& when) const;
    QByteArray cert_der() const;
    QByteArray cert_pem() const;
    QByteArray key_pem() const;
};

// Reads a PFX; a wrong password, an unreadable file or a file without key or
// certificate is a PkiError whose text never holds the password.
ShopCertificate load_pfx(const QByteArray& pfxData, const QString& password);
ShopCertificate load_pfx_file(const QString& path, const QString& password);

// As load_pfx_file, and also refuses a certificate that is expired (or not yet
// valid) at `when`.
ShopCertificate load_signing_certificate(const QString& path, const QString& password, const QDateTime& when);

}  // namespace kv::fiscal
