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

void insert_supl(xmlDoc* doc, xmlNode* infNFe, const QString& qr_code, const QString& urlChave)
{
    xmlNode* signature = infNFe->next;
    while (signature && signature->type != XML_ELEMENT_NODE)
        signature = signature->next;
    xmlNode* supl = xmlNewDocNode(doc, infNFe->ns, x("infNFeSupl"), nullptr);
    xmlNewTextChild(supl, infNFe->ns, x("qrCode"), x(qr_code.toUtf8().constData()));
    xmlNewTextChild(supl, infNFe->ns, x("urlChave"), x(urlChave.toUtf8().constData()));
    xmlAddPrevSibling(signature, supl);
}

}  // namespace

SignedNfce sign_nfce(const NFe& doc, const ShopCertificate& cert, const Csc& csc)
{
    // The tax authority refuses a document whose issuer is not the
    // certificate's company (same CNPJ root); say so before signing.
    const QString certificateCnpj = cert.cnpj();
    if (!certificateCnpj.isEmpty() && registration_number(doc.emitente.CNPJ).left(8) != certificateCnpj.left(8))
        throw NfeError(QStringLiteral("CNPJ do emitente (%1) difere do CNPJ do certificado digital (%2)")
                           .arg(registration_number(doc.emitente.CNPJ), certificateCnpj));
    SignedNfce out;
    out.chave = access_key(doc);
    const ConsultaUrls urls = consulta_urls(uf_sigla(doc.ide.cUF), doc.ide.tp_amb);
    out.urlChave = urls.urlChave;
    const bool offline = doc.ide.tpEmis == TipoEmissao::ContingenciaOffline;
    if (!offline)  // known before signing: a missing CSC stops here rather than after the signature
        out.qr_code = qr_code_online(urls.qr_code, out.chave, doc.ide.tp_amb, csc);

    XmlDocPtr xml = parse_xml(write_n_fe_xml(doc));
    xmlNode* infNFe = find_element(xmlDocGetRootElement(xml.get()), "infNFe");
    out.digestValue = sign_element(xml.get(), infNFe, cert);
    if (offline)
        out.qr_code = qr_code_offline(urls.qr_code, out.chave, doc.ide.tp_amb, doc.ide.dhEmi.date().day(),
                                   doc.total.icmsTot.vNF, out.digestValue, csc);
    insert_supl(xml.get(), infNFe, out.qr_code, out.urlChave);
    out.xml = serialize_xml(xml.get());
    return out;
}

void to_offline_contingency(NFe& doc, const QDateTime& dhCont, const QString& xJust)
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
