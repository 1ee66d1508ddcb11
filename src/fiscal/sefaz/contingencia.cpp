#include "fiscal/sefaz/contingencia.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_doc.h"

namespace kv::fiscal {

EnvioContingencia transmitir_contingencia(const ClienteSefaz& cliente, const PastaXmlNfce& pasta,
                                         const QString& arquivoNaoEnviado, qint64 idLote)
{
    EnvioContingencia envio;
    QByteArray nfe;
    QString chave;
    try {
        nfe = pasta.ler(arquivoNaoEnviado);
        const XmlDocPtr doc = parse_xml(nfe);
        chave = attribute_of(find_element(xmlDocGetRootElement(doc.get()), "infNFe"), "Id").remove(QStringLiteral("NFe"));
    } catch (const std::runtime_error& e) {
        envio.resultado.retorno.retorno = Retorno::XmlNaoGerado;
        envio.resultado.retorno.xMotivo = QStringLiteral("XML da NFC-e em contingência não encontrado");
        envio.resultado.retorno.mensagem << QString::fromUtf8(e.what());
        return envio;
    }
    envio.resultado = cliente.autorizar(nfe, idLote);
    if (envio.resultado.retorno.retorno == Retorno::Autorizada && !envio.resultado.processado.isEmpty())
        envio.arquivoAutorizado = pasta.gravar_autorizada(chave, envio.resultado.processado);
    return envio;
}

}  // namespace kv::fiscal
