#include "fiscal/emissao/carregamento_xml_nfce.h"

#include "fiscal/emissao/linha_nfce.h"
#include "fiscal/emissao/xml_nfce.h"

namespace kv::fiscal {

XmlDocumento carregar_xml_documento(data::Connection& loja, const PastaXmlNfce& pasta, qint64 numero)
{
    const std::optional<LinhaNfce> linha = ler_linha_nfce(loja, numero);
    if (!linha)
        throw ArquivoXmlInvalido(QStringLiteral("NFC-e %1 não encontrada").arg(numero));
    const std::optional<XmlNfce> xml = carregar_xml_nfce(pasta, *linha);
    if (!xml)
        throw ArquivoXmlInvalido(QStringLiteral("NFC-e %1 sem arquivo XML legível").arg(numero));
    return {xml->arquivo, xml->chave, xml->nProt};
}

}  // namespace kv::fiscal
