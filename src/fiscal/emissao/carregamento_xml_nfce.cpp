#include "fiscal/emissao/carregamento_xml_nfce.h"

namespace kv::fiscal {

XmlNfce carregar_xml_nfce(data::Connection& loja, const PastaXmlNfce& pasta, qint64 numero)
{
    const auto row = loja.query_row(
        QStringLiteral("select nfce_chave,NFCE_protocolo,arquivo_XML_Enviado,arquivo_XML_nao_Enviado from nfce where numero=?"),
        {numero});
    if (!row)
        throw ArquivoXmlInvalido(QStringLiteral("NFC-e %1 não encontrada").arg(numero));
    const QString enviado = row->toString(QStringLiteral("arquivo_XML_Enviado")).trimmed();
    const QString naoEnviado = row->toString(QStringLiteral("arquivo_XML_nao_Enviado")).trimmed();
    if (enviado.isEmpty() && naoEnviado.isEmpty())
        throw ArquivoXmlInvalido(QStringLiteral("NFC-e %1 sem arquivo XML").arg(numero));
    XmlNfce xml;
    xml.xml = pasta.ler(enviado.isEmpty() ? naoEnviado : enviado);
    xml.chave = row->toString(QStringLiteral("nfce_chave"));
    // A protocol counts only with the authorised file it belongs to.
    if (!enviado.isEmpty())
        xml.nProt = row->toString(QStringLiteral("NFCE_protocolo"));
    return xml;
}

}  // namespace kv::fiscal
