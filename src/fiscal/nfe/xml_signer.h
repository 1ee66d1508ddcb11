#pragma once
// Enveloped XML-DSig signatures as the NF-e manual requires them: RSA-SHA1,
// SHA-1 digest, canonical XML 1.0, the enveloped-signature transform and the
// signer's certificate in KeyInfo. Nothing but the signature's own content
// is added between the tags.

#include "fiscal/pki/certificate.h"

#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

namespace kv::fiscal {

struct SignedXml {
    QByteArray xml;
    QString digestValue;  // base64, as written in the signature
};

// Signs the first element named `element` (infNFe, infEvento, infInut...),
// which must carry an Id attribute; the Signature becomes the last child of
// its parent. Throws NfeError.
SignedXml sign_xml(const QByteArray& xml, const char* element, const ShopCertificate& cert);

// The same on a parsed document; returns the digest value.
QString sign_element(xmlDoc* doc, xmlNode* element, const ShopCertificate& cert);

}  // namespace kv::fiscal
