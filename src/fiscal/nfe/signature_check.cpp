#include "fiscal/nfe/signature_check.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_doc.h"
#include "fiscal/pki/openssl_ptr.h"

#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <openssl/pem.h>

#include <QStringList>

#include <mutex>

namespace kv::fiscal {
namespace {

thread_local QStringList* g_errors = nullptr;

void collect_error(const char*, int, const char*, const char*, const char*, int reason, const char* msg)
{
    if (g_errors && reason != XMLSEC_ERRORS_R_XMLSEC_FAILED && msg && *msg)
        g_errors->append(QString::fromUtf8(msg));
}

void init_xml_sec()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        ready = xmlSecInit() >= 0 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
        xmlSecErrorsSetCallback(collect_error);
    });
    if (!ready)
        throw NfeError(QStringLiteral("Biblioteca de assinatura XML indisponível"));
}

struct KeysManagerFree {
    void operator()(xmlSecKeysMngr* m) const { xmlSecKeysMngrDestroy(m); }
};
struct DSigCtxFree {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};

QString certificate_subject(xmlNode* signature)
{
    xmlNode* certNode = find_element(signature, "X509Certificate");
    if (!certNode)
        return {};
    xmlChar* content = xmlNodeGetContent(certNode);
    const QByteArray der = QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(content)));
    xmlFree(content);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509Ptr cert = adopt_cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    return cert ? subject_line(cert.get()) : QString();
}

// The reference must name the element signed beside it, never some other
// element placed elsewhere in the document.
QString reference_error(xmlNode* signature)
{
    xmlNode* reference = find_element(signature, "Reference");
    const QString uri = reference ? attribute_of(reference, "URI") : QString();
    for (xmlNode* sibling = signature->parent->children; sibling; sibling = sibling->next)
        if (sibling->type == XML_ELEMENT_NODE && !attribute_of(sibling, "Id").isEmpty())
            return uri == u'#' + attribute_of(sibling, "Id")
                       ? QString()
                       : QStringLiteral("A assinatura não se refere ao elemento assinado (%1)").arg(uri);
    return QStringLiteral("Elemento assinado não encontrado");
}

}  // namespace

SignatureCheck verify_signature(const QByteArray& xml, const QByteArray& trustedCaPem, const QDateTime& at)
{
    SignatureCheck result;
    try {
        init_xml_sec();
        XmlDocPtr doc = parse_xml(xml);
        xmlNode* root = xmlDocGetRootElement(doc.get());
        static const xmlChar* ids[] = {reinterpret_cast<const xmlChar*>("Id"), nullptr};
        xmlSecAddIDs(doc.get(), root, ids);
        xmlNode* signature = xmlSecFindNode(root, xmlSecNodeSignature, xmlSecDSigNs);
        if (!signature) {
            result.error = QStringLiteral("Documento sem assinatura digital");
            return result;
        }
        result.signerSubject = certificate_subject(signature);
        if (QString error = reference_error(signature); !error.isEmpty()) {
            result.error = error;
            return result;
        }
        std::unique_ptr<xmlSecKeysMngr, KeysManagerFree> manager(xmlSecKeysMngrCreate());
        if (!manager || xmlSecCryptoAppDefaultKeysMngrInit(manager.get()) < 0)
            throw NfeError(QStringLiteral("Falha ao preparar a verificação da assinatura"));
        // Every certificate of the bundle becomes trusted.
        BioPtr bio(BIO_new_mem_buf(trustedCaPem.constData(), static_cast<int>(trustedCaPem.size())));
        int trusted = 0;
        while (X509Ptr ca = adopt_cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))) {
            unsigned char* der = nullptr;
            const int size = i2d_X509(ca.get(), &der);
            const int rc = xmlSecCryptoAppKeysMngrCertLoadMemory(manager.get(), der, static_cast<xmlSecSize>(size),
                                                                 xmlSecKeyDataFormatCertDer, xmlSecKeyDataTypeTrusted);
            OPENSSL_free(der);
            if (rc < 0)
                throw NfeError(QStringLiteral("Certificado confiável inválido"));
            ++trusted;
        }
        open_ssl_reason();  // the end of the bundle leaves a "no start line" behind
        if (trusted == 0)
            throw NfeError(QStringLiteral("Nenhum certificado confiável informado"));

        std::unique_ptr<xmlSecDSigCtx, DSigCtxFree> ctx(xmlSecDSigCtxCreate(manager.get()));
        ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
        if (at.isValid())
            ctx->keyInfoReadCtx.certsVerificationTime = static_cast<time_t>(at.toSecsSinceEpoch());
        QStringList errors;
        g_errors = &errors;
        const int rc = xmlSecDSigCtxVerify(ctx.get(), signature);
        g_errors = nullptr;
        if (rc < 0) {
            result.error = QStringLiteral("Assinatura digital não verificada (certificado não confiável ou assinatura malformada)");
            if (!errors.isEmpty())
                result.error += QStringLiteral(": ") + errors.join(QStringLiteral("; "));
        } else if (ctx->status != xmlSecDSigStatusSucceeded) {
            result.error = QStringLiteral("Assinatura digital inválida: o documento foi alterado depois de assinado");
        } else {
            result.valid = true;
        }
    } catch (const NfeError& e) {
        g_errors = nullptr;
        result.error = e.message();
    }
    return result;
}

}  // namespace kv::fiscal
