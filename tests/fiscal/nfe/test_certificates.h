#pragma once

#include "fiscal/pki/test_pki.h"

#include <QString>

namespace kv::fiscal::test {

inline const QString kShopCnpj = QStringLiteral("11222333000181");
inline const QString kShopName = QStringLiteral("MERCEARIA BOA VISTA LTDA");
inline const QString kPfxPassword = QStringLiteral("s3nh@-pfx");

// One authority and one valid shop certificate per test program: RSA key
// generation is the slow part, so every case shares them.
struct TestCertificates {
    TestPki pki;
    QString folder;        // holds ca.pem, shop.pfx and, once asked for, expired.pfx
    QString ca_pem() const;
    QString shop_pfx() const;
    QString expired_pfx() const;  // made on first use
};

const TestCertificates& test_certificates();

}  // namespace kv::fiscal::test
