#include "fiscal/sefaz/envelope_soap.h"

#include "fiscal/sefaz/xml_lido.h"

namespace kv::fiscal {
namespace {

QByteArray namespaceWsdl(ServicoSefaz servico)
{
    return "http://www.portalfiscal.inf.br/nfe/wsdl/" + nomeServico(servico).toLatin1();
}

QByteArray operacao(ServicoSefaz servico)
{
    switch (servico) {
    case ServicoSefaz::Autorizacao: return "nfeAutorizacaoLote";
    case ServicoSefaz::ConsultaProtocolo: return "nfeConsultaNF";
    case ServicoSefaz::StatusServico: return "nfeStatusServicoNF";
    case ServicoSefaz::RecepcaoEvento: return "nfeRecepcaoEvento";
    case ServicoSefaz::Inutilizacao: return "nfeInutilizacaoNF";
    case ServicoSefaz::ConsultaCadastro: return "consultaCadastro";
    }
    return {};
}

}  // namespace

QByteArray envelopeSoap(ServicoSefaz servico, const QByteArray& mensagem)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
           " xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap12:Body><nfeDadosMsg xmlns=\""
        + namespaceWsdl(servico) + "\">" + semDeclaracao(mensagem)
        + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

QByteArray contentTypeSoap(ServicoSefaz servico)
{
    return "application/soap+xml; charset=utf-8; action=\"" + namespaceWsdl(servico) + '/' + operacao(servico)
        + '"';
}

QByteArray resultadoSoap(const QByteArray& resposta)
{
    const XmlLido xml(resposta);
    const xmlNode* corpo = filho(xml.raiz(), "Body");
    if (!corpo)
        throw RespostaInvalida(QStringLiteral("Resposta sem envelope SOAP"));
    if (const xmlNode* falha = filho(corpo, "Fault")) {
        QString motivo = texto(findElement(falha->children, "Text"));
        if (motivo.isEmpty())
            motivo = texto(falha);
        throw RespostaInvalida(QStringLiteral("Falha SOAP: ") + motivo);
    }
    const xmlNode* resultado = filho(corpo, "nfeResultMsg");
    if (!resultado)
        throw RespostaInvalida(QStringLiteral("Resposta SOAP sem nfeResultMsg"));
    for (const xmlNode* c = resultado->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return elementoIsolado(c);
    throw RespostaInvalida(QStringLiteral("Resposta SOAP sem conteúdo"));
}

}  // namespace kv::fiscal
