/*
 * Checks an NFC-e in three independent steps: XML Schema, XML signature, and a QR code recomputed
 * from the document and the CSC. If parsing fails or the root is neither NFe nor nfeProc, a single
 * XML item is returned. Otherwise there are always three items, in the order Schema, Assinatura,
 * QR Code, and each runs whatever the others report. Field values are read through texto_de from
 * the element find_element locates under the root.
 */
#include "tools/kv-nfce/validacao_nfce.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/schema_validator.h"
#include "fiscal/nfe/signature_check.h"
#include "fiscal/nfe/xml_doc.h"

namespace kv::nfce {
namespace {

using namespace kv::fiscal;

// Returns the trimmed text of the element find_element locates, or an empty string when there is
// none; the libxml2 buffer is freed after being copied.
QString texto_de(xmlNode* raiz, const char* nome)
{
    xmlNode* no = find_element(raiz, nome);
    if (!no)
        return {};
    xmlChar* conteudo = xmlNodeGetContent(no);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(conteudo)).trimmed();
    xmlFree(conteudo);
    return t;
}

Verificacao verificar_qr_code(xmlNode* raiz, const Csc& csc)
{
    Verificacao v{QStringLiteral("QR Code"), false, {}};
    const QString qr = texto_de(raiz, "qrCode");
    // The QR text is URL?p= followed by fields separated by '|'. The CSC id is the second-to-last
    // field, so for p=A|B|C|D|E it is D.
    const qsizetype inicio = qr.indexOf(QStringLiteral("?p="));
    if (inicio < 0) {
        v.detalhe = QStringLiteral("documento sem QR Code");
        return v;
    }
    const QStringList partes = qr.mid(inicio + 3).split(QLatin1Char('|'));
    const QString idCsc = partes.size() >= 2 ? partes.at(partes.size() - 2) : QString();
    // Without a token the hash cannot be recomputed, so the check fails without trying.
    if (csc.token.isEmpty()) {
        v.detalhe = QStringLiteral("CSC não informado");
        return v;
    }
    // The ids are compared as integers, so "000001" matches "1"; the comparison is skipped when no
    // id was given.
    if (!csc.id.isEmpty() && idCsc.toInt() != csc.id.toInt()) {
        v.detalhe = QStringLiteral("identificador do CSC no QR Code (%1) difere do informado").arg(idCsc);
        return v;
    }
    const QString url = qr.left(inicio);
    const QString chave = attribute_of(find_element(raiz, "infNFe"), "Id").remove(QStringLiteral("NFe"));
    // Any tpAmb other than "1" is treated as homologação.
    const TipoAmbiente ambiente = texto_de(raiz, "tpAmb") == QLatin1String("1") ? TipoAmbiente::Producao : TipoAmbiente::Homologacao;
    // The id the QR code itself claims is used, so the hash is recomputed with the same id the
    // issuer used.
    const Csc doQr{idCsc, csc.token};
    QString esperado;
    try {
        // For tpEmis 9 the hash also covers the day of the month (characters 8–9 of dhEmi), the
        // total vNF and the signature's DigestValue.
        if (texto_de(raiz, "tpEmis") == QLatin1String("9"))
            esperado = qr_code_offline(url, chave, ambiente, texto_de(raiz, "dhEmi").mid(8, 2).toInt(),
                                     texto_de(find_element(raiz, "ICMSTot"), "vNF").toDouble(), texto_de(raiz, "DigestValue"), doQr);
        else
            esperado = qr_code_online(url, chave, ambiente, doQr);
    } catch (const NfeError& e) {
        v.detalhe = e.message();
        return v;
    }
    // The whole QR text, URL included, must match exactly, so a change to the URL or to any field
    // fails the check.
    v.ok = esperado == qr;
    if (!v.ok)
        v.detalhe = QStringLiteral("hash do QR Code não confere com o documento e o CSC");
    return v;
}

}  // namespace

QList<Verificacao> validar_nfce(const QByteArray& xml, const QString& pasta_schemas, const QByteArray& autoridadesPem,
                               const Csc& csc)
{
    XmlDocPtr doc;
    try {
        doc = parse_xml(xml);
    } catch (const NfeError& e) {
        return {{QStringLiteral("XML"), false, e.message()}};
    }
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    // An nfeProc root is validated against the processed-document schema, and NFe against the
    // plain one.
    const bool processado = raiz && xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("nfeProc"));
    if (!raiz || (!processado && !xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("NFe"))))
        return {{QStringLiteral("XML"), false, QStringLiteral("o arquivo não é uma NFC-e (NFe ou nfeProc)")}};

    QList<Verificacao> resultado;
    const QStringList erros = SchemaValidator(pasta_schemas)
                                  .validate(xml, processado ? QStringLiteral("procNFe_v4.00.xsd") : QStringLiteral("nfe_v4.00.xsd"));
    resultado.append({QStringLiteral("Schema"), erros.isEmpty(), erros.join(QStringLiteral("; "))});

    // The emission time from dhEmi is passed to the signature check together with the trusted
    // authorities.
    const QDateTime emissao = QDateTime::fromString(texto_de(raiz, "dhEmi"), Qt::ISODate);
    const SignatureCheck assinatura = verify_signature(xml, autoridadesPem, emissao);
    resultado.append({QStringLiteral("Assinatura"), assinatura.valid,
                      assinatura.valid ? assinatura.signerSubject : assinatura.error});

    resultado.append(verificar_qr_code(raiz, csc));
    return resultado;
}

}  // namespace kv::nfce
