#pragma once

#include "fiscal/nfe/nfce_signing.h"
#include "fiscal/nfe/schema_validator.h"
#include "fiscal/pki/certificate.h"

#include <QByteArray>
#include <QString>

namespace kv::fiscal::test {

// The official schemas, read once per test program.
const SchemaValidator& schemas();

// The shared shop certificate, loaded from its PFX.
const ShopCertificate& shop_certificate();

// Runs the xmlsec1 command-line tool on the document with the test
// authority (or the one in `caPem`) as the only trusted one; empty when it
// accepts the signature, otherwise its complaint. idNode:
// "namespace:element" carrying the Id.
QString xmlsec_tool_rejection(const QByteArray& xml, const QString& idNode, const QString& caPem = {});

inline const QString kInfNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe");

}  // namespace kv::fiscal::test
