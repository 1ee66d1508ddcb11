#include "fiscal/nfe/nfce_signing.h"

#include "fiscal/nfe/access_key.h"
#include "fiscal/nfe/consulta_urls.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/nfe_xml_writer.h"
#include "fiscal/nfe/xml_doc.h"
#include "fiscal/nfe/xml_signer.h"
#include "fiscal/nfe/xml_text.h"

namespace kv::fiscal {
namespace {

const xmlChar* x(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

void insertSupl(xmlDoc* doc, xmlNode* infNFe, const QString& qrCode, const QString& urlChave)
{
    xmlNode* signature = infNFe->next;
    while (signature && signature->type != XML_ELEMENT_NODE)
        signature = signature->next;
    xmlNode* supl = xmlNewDocNode(doc, infNFe->ns, x("infNFeSupl"), nullptr);
    xmlNewTextChild(supl, infNFe->ns, x("qrCode"), x(qrCode.toUtf8().constData()));
    xmlNewTextChild(supl, infNFe->ns, x("urlChave"), x(urlChave.toUtf8().constData()));
    xmlAddPrevSibling(signature, supl);
}

}  // namespace

SignedNfce signNfce(const NFe& doc, const ShopCertificate& cert, const Csc& csc)
{
    // The tax authority refuses a document whose issuer is not the
    // certificate's company (same CNPJ root); say so before signing.
    const QString certificateCnpj = cert.cnpj();
    if (!certificateCnpj.isEmpty() && registrationNumber(doc.emitente.CNPJ).left(8) != certificateCnpj.left(8))
        throw NfeError(QStringLiteral("CNPJ do emitente (%1) difere do CNPJ do certificado digital (%2)")
                           .arg(registrationNumber(doc.emitente.CNPJ), certificateCnpj));
    SignedNfce out;
    out.chave = accessKey(doc);
    const ConsultaUrls urls = consultaUrls(ufSigla(doc.ide.cUF), doc.ide.tpAmb);
    out.urlChave = urls.urlChave;
    const bool offline = doc.ide.tpEmis == TipoEmissao::ContingenciaOffline;
    if (!offline)  // known before signing: a missing CSC stops here rather than after the signature
        out.qrCode = qrCodeOnline(urls.qrCode, out.chave, doc.ide.tpAmb, csc);

    XmlDocPtr xml = parseXml(writeNFeXml(doc));
    xmlNode* infNFe = findElement(xmlDocGetRootElement(xml.get()), "infNFe");
    out.digestValue = signElement(xml.get(), infNFe, cert);
    if (offline)
        out.qrCode = qrCodeOffline(urls.qrCode, out.chave, doc.ide.tpAmb, doc.ide.dhEmi.date().day(),
                                   doc.total.icmsTot.vNF, out.digestValue, csc);
    insertSupl(xml.get(), infNFe, out.qrCode, out.urlChave);
    out.xml = serializeXml(xml.get());
    return out;
}

void toOfflineContingency(NFe& doc, const QDateTime& dhCont, const QString& xJust)
{
    doc.ide.tpEmis = TipoEmissao::ContingenciaOffline;
    doc.ide.dhCont = dhCont;
    doc.ide.xJust = xJust;
    if (doc.dest) {
        const Dest& d = *doc.dest;
        const QString document = !d.CNPJ.isEmpty() ? d.CNPJ : !d.CPF.isEmpty() ? d.CPF : d.idEstrangeiro;
        doc.infAdic.infCpl += u';' + document + u' ' + d.xNome + u';';
        doc.dest.reset();
    }
}

}  // namespace kv::fiscal
