#include "tools/kv-nfce/validacao_nfce.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/schema_validator.h"
#include "fiscal/nfe/signature_check.h"
#include "fiscal/nfe/xml_doc.h"

namespace kv::nfce {
namespace {

using namespace kv::fiscal;

QString textoDe(xmlNode* raiz, const char* nome)
{
    xmlNode* no = findElement(raiz, nome);
    if (!no)
        return {};
    xmlChar* conteudo = xmlNodeGetContent(no);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(conteudo)).trimmed();
    xmlFree(conteudo);
    return t;
}

Verificacao verificarQrCode(xmlNode* raiz, const Csc& csc)
{
    Verificacao v{QStringLiteral("QR Code"), false, {}};
    const QString qr = textoDe(raiz, "qrCode");
    const qsizetype inicio = qr.indexOf(QStringLiteral("?p="));
    if (inicio < 0) {
        v.detalhe = QStringLiteral("documento sem QR Code");
        return v;
    }
    const QStringList partes = qr.mid(inicio + 3).split(QLatin1Char('|'));
    const QString idCsc = partes.size() >= 2 ? partes.at(partes.size() - 2) : QString();
    if (csc.token.isEmpty()) {
        v.detalhe = QStringLiteral("CSC não informado");
        return v;
    }
    if (!csc.id.isEmpty() && idCsc.toInt() != csc.id.toInt()) {
        v.detalhe = QStringLiteral("identificador do CSC no QR Code (%1) difere do informado").arg(idCsc);
        return v;
    }
    const QString url = qr.left(inicio);
    const QString chave = attributeOf(findElement(raiz, "infNFe"), "Id").remove(QStringLiteral("NFe"));
    const TipoAmbiente ambiente = textoDe(raiz, "tpAmb") == QLatin1String("1") ? TipoAmbiente::Producao : TipoAmbiente::Homologacao;
    const Csc doQr{idCsc, csc.token};
    QString esperado;
    try {
        if (textoDe(raiz, "tpEmis") == QLatin1String("9"))
            esperado = qrCodeOffline(url, chave, ambiente, textoDe(raiz, "dhEmi").mid(8, 2).toInt(),
                                     textoDe(findElement(raiz, "ICMSTot"), "vNF").toDouble(), textoDe(raiz, "DigestValue"), doQr);
        else
            esperado = qrCodeOnline(url, chave, ambiente, doQr);
    } catch (const NfeError& e) {
        v.detalhe = e.message();
        return v;
    }
    v.ok = esperado == qr;
    if (!v.ok)
        v.detalhe = QStringLiteral("hash do QR Code não confere com o documento e o CSC");
    return v;
}

}  // namespace

QList<Verificacao> validarNfce(const QByteArray& xml, const QString& pastaSchemas, const QByteArray& autoridadesPem,
                               const Csc& csc)
{
    XmlDocPtr doc;
    try {
        doc = parseXml(xml);
    } catch (const NfeError& e) {
        return {{QStringLiteral("XML"), false, e.message()}};
    }
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    const bool processado = raiz && xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("nfeProc"));
    if (!raiz || (!processado && !xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("NFe"))))
        return {{QStringLiteral("XML"), false, QStringLiteral("o arquivo não é uma NFC-e (NFe ou nfeProc)")}};

    QList<Verificacao> resultado;
    const QStringList erros = SchemaValidator(pastaSchemas)
                                  .validate(xml, processado ? QStringLiteral("procNFe_v4.00.xsd") : QStringLiteral("nfe_v4.00.xsd"));
    resultado.append({QStringLiteral("Schema"), erros.isEmpty(), erros.join(QStringLiteral("; "))});

    const QDateTime emissao = QDateTime::fromString(textoDe(raiz, "dhEmi"), Qt::ISODate);
    const SignatureCheck assinatura = verifySignature(xml, autoridadesPem, emissao);
    resultado.append({QStringLiteral("Assinatura"), assinatura.valid,
                      assinatura.valid ? assinatura.signerSubject : assinatura.error});

    resultado.append(verificarQrCode(raiz, csc));
    return resultado;
}

}  // namespace kv::nfce
