#include "fiscal/emissao/xml_nfce.h"

#include "fiscal/sefaz/xml_lido.h"

namespace kv::fiscal {
namespace {

std::optional<XmlNfce> lido(const QByteArray& arquivo)
{
    const XmlLido xml(arquivo);
    xmlNode* nfe = find_element(xml.raiz(), "NFe");
    xmlNode* infNFe = find_element(xml.raiz(), "infNFe");
    if (!nfe || !infNFe)
        return std::nullopt;
    XmlNfce x;
    x.arquivo = arquivo;
    // Inside an nfeProc the NFe is taken out whole: its signature covers
    // infNFe only, which stays as it was.
    x.nfe = xml.raiz_chamada("NFe") ? arquivo : elemento_isolado(nfe);
    x.chave = attribute_of(infNFe, "Id").remove(QStringLiteral("NFe"));
    x.cnpj = texto_filho(filho(infNFe, "emit"), "CNPJ");
    x.cUF = texto_filho(filho(infNFe, "ide"), "cUF").toInt();
    x.nProt = texto_filho(find_element(xml.raiz(), "infProt"), "nProt");
    return x;
}

}  // namespace

std::optional<XmlNfce> carregar_xml_nfce(const PastaXmlNfce& pasta, const LinhaNfce& linha)
{
    for (const QString& nome : {linha.xmlEnviado, linha.xmlNaoEnviado}) {
        if (nome.isEmpty())
            continue;
        try {
            if (auto x = lido(pasta.ler(nome)))
                return x;
        } catch (const std::runtime_error&) {
            // A missing or damaged file: the other name may still serve.
        }
    }
    return std::nullopt;
}

QString gravar_xml_resposta(const std::function<QString()>& gravar, QStringList& mensagem)
{
    try {
        return gravar();
    } catch (const std::runtime_error& e) {
        mensagem << QString::fromUtf8(e.what());
        return {};
    }
}

}  // namespace kv::fiscal
