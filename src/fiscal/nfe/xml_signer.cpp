#include "fiscal/nfe/xml_signer.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_doc.h"

#include <libxml/c14n.h>
#include <libxml/xmlIO.h>
#include <openssl/evp.h>

#include <QCryptographicHash>

namespace kv::fiscal {
namespace {

constexpr char kDsigNs[] = "http://www.w3.org/2000/09/xmldsig#";
constexpr char kC14n[] = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

const xmlChar* x(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

int inside_subtree(void* root, xmlNode* node, xmlNode* parent)
{
    xmlNode* n = (node && node->type != XML_NAMESPACE_DECL) ? node : parent;
    for (; n; n = n->parent)
        if (n == root)
            return 1;
    return 0;
}

// Canonical XML 1.0 (without comments) of one element and its content, with
// the namespaces it inherits.
QByteArray canonical(xmlDoc* doc, xmlNode* element)
{
    xmlOutputBuffer* buffer = xmlAllocOutputBuffer(nullptr);
    const int rc = xmlC14NExecute(doc, inside_subtree, element, XML_C14N_1_0, nullptr, 0, buffer);
    QByteArray out;
    if (rc >= 0)
        out = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer)),
                         static_cast<qsizetype>(xmlOutputBufferGetSize(buffer)));
    xmlOutputBufferClose(buffer);
    if (rc < 0)
        throw NfeError(QStringLiteral("Falha na canonicalização do XML"));
    return out;
}

QByteArray rsa_sha1(const QByteArray& data, EVP_PKEY* key)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t size = 0;
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size())) != 1)
        throw NfeError(QStringLiteral("Falha ao assinar o XML: %1").arg(open_ssl_reason()));
    QByteArray signature(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size())) != 1)
        throw NfeError(QStringLiteral("Falha ao assinar o XML: %1").arg(open_ssl_reason()));
    signature.resize(static_cast<qsizetype>(size));
    return signature;
}

xmlNode* child(xmlNode* parent, xmlNs* ns, const char* name, const char* algorithm = nullptr)
{
    xmlNode* node = xmlNewChild(parent, ns, x(name), nullptr);
    if (algorithm)
        xmlNewProp(node, x("Algorithm"), x(algorithm));
    return node;
}

}  // namespace

QString sign_element(xmlDoc* doc, xmlNode* element, const ShopCertificate& cert)
{
    if (!element || !element->parent || element->parent->type != XML_ELEMENT_NODE)
        throw NfeError(QStringLiteral("Elemento a assinar não encontrado"));
    const QString id = attribute_of(element, "Id");
    if (id.isEmpty())
        throw NfeError(QStringLiteral("Elemento a assinar sem atributo Id"));
    // Mark Id as an ID so that URI="#..." resolves for any later reader of this tree.
    if (xmlAttr* idAttr = xmlHasProp(element, x("Id")); idAttr && !xmlGetID(doc, idAttr->children->content))
        xmlAddID(nullptr, doc, idAttr->children->content, idAttr);

    const QByteArray digest = QCryptographicHash::hash(canonical(doc, element), QCryptographicHash::Sha1).toBase64();

    xmlNode* signature = xmlNewDocNode(doc, nullptr, x("Signature"), nullptr);
    xmlNs* ns = xmlNewNs(signature, x(kDsigNs), nullptr);
    xmlSetNs(signature, ns);
    xmlAddChild(element->parent, signature);

    xmlNode* signedInfo = child(signature, ns, "SignedInfo");
    child(signedInfo, ns, "CanonicalizationMethod", kC14n);
    child(signedInfo, ns, "SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    xmlNode* reference = child(signedInfo, ns, "Reference");
    xmlNewProp(reference, x("URI"), x(("#" + id).toUtf8().constData()));
    xmlNode* transforms = child(reference, ns, "Transforms");
    child(transforms, ns, "Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
    child(transforms, ns, "Transform", kC14n);
    child(reference, ns, "DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1");
    xmlNewTextChild(reference, ns, x("DigestValue"), x(digest.constData()));

    const QByteArray signatureValue = rsa_sha1(canonical(doc, signedInfo), cert.key.get()).toBase64();
    xmlNewTextChild(signature, ns, x("SignatureValue"), x(signatureValue.constData()));
    xmlNode* keyInfo = child(signature, ns, "KeyInfo");
    xmlNode* x509Data = child(keyInfo, ns, "X509Data");
    xmlNewTextChild(x509Data, ns, x("X509Certificate"), x(cert.cert_der().toBase64().constData()));
    return QString::fromLatin1(digest);
}

SignedXml sign_xml(const QByteArray& xml, const char* element, const ShopCertificate& cert)
{
    XmlDocPtr doc = parse_xml(xml);
    xmlNode* target = find_element(xmlDocGetRootElement(doc.get()), element);
    if (!target)
        throw NfeError(QStringLiteral("Elemento %1 não encontrado no XML").arg(QString::fromLatin1(element)));
    const QString digest = sign_element(doc.get(), target, cert);
    return {serialize_xml(doc.get()), digest};
}

}  // namespace kv::fiscal
