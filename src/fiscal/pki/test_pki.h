#pragma once

#include "fiscal/pki/openssl_ptr.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::fiscal {

// A certificate with its private key.
struct IssuedCertificate {
    X509Ptr cert;
    PKeyPtr key;

    QByteArray cert_pem() const;
    QByteArray key_pem() const;  // unencrypted PKCS#8
};

// Validity counted in days from now; a negative start with a short span
// makes a certificate that has already expired.
struct Validity {
    int startDays = 0;
    int days = 365;
};

// A throw-away certificate authority for tests, demos and the simulators:
// it issues TLS server certificates and shop certificates shaped like the
// Brazilian e-CNPJ (subject CN "RAZAO SOCIAL:CNPJ").
class TestPki {
public:
    explicit TestPki(const QString& caName = QStringLiteral("Voridu Test CA"), int caDays = 3650);

    const IssuedCertificate& ca() const { return m_ca; }

    // names: host names and IP addresses (IPv4/IPv6), written to subjectAltName
    // as DNS or IP entries; the first one is also the CN.
    IssuedCertificate issue_server(const QStringList& names, Validity validity = {}) const;

    // cnpj: 14 characters, digits or the alphanumeric form.
    IssuedCertificate issue_shop(const QString& razaoSocial, const QString& cnpj,
                                Validity validity = {}) const;

    // PKCS#12 holding the key, the certificate and this authority's chain.
    QByteArray pfx(const IssuedCertificate& issued, const QString& password,
                   const QString& friendlyName = {}) const;

private:
    IssuedCertificate m_ca;
};

struct TestPkiFiles {
    QString razaoSocial = QStringLiteral("LOJA DE TESTE LTDA");
    QString cnpj = QStringLiteral("11222333000181");
    QString pfxPassword = QStringLiteral("1234");
    QStringList serverNames = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")};
    int days = 365;
};

// Writes ca.pem, server.pem, server.key and shop.pfx into folder (created if
// missing); the key and the PFX are readable by their owner only.
void write_test_pki_files(const QString& folder, const TestPkiFiles& options = {});

}  // namespace kv::fiscal
