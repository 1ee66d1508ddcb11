#include "fiscal/sefaz/envelope_soap.h"

#include "fiscal/sefaz/xml_lido.h"

namespace kv::fiscal {
namespace {

QByteArray namespace_wsdl(ServicoSefaz servico)
{
    return "http://www.portalfiscal.inf.br/nfe/wsdl/" + nome_servico(servico).toLatin1();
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

QByteArray envelope_soap(ServicoSefaz servico, const QByteArray& mensagem)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
           " xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap12:Body><nfeDadosMsg xmlns=\""
        + namespace_wsdl(servico) + "\">" + sem_declaracao(mensagem)
        + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

QByteArray content_type_soap(ServicoSefaz servico)
{
    return "application/soap+xml; charset=utf-8; action=\"" + namespace_wsdl(servico) + '/' + operacao(servico)
        + '"';
}

QByteArray resultado_soap(const QByteArray& resposta)
{
    const XmlLido xml(resposta);
    const xmlNode* corpo = filho(xml.raiz(), "Body");
    if (!corpo)
        throw RespostaInvalida(QStringLiteral("Resposta sem envelope SOAP"));
    if (const xmlNode* falha = filho(corpo, "Fault")) {
        QString motivo = texto(find_element(falha->children, "Text"));
        if (motivo.isEmpty())
            motivo = texto(falha);
        throw RespostaInvalida(QStringLiteral("Falha SOAP: ") + motivo);
    }
    const xmlNode* resultado = filho(corpo, "nfeResultMsg");
    if (!resultado)
        throw RespostaInvalida(QStringLiteral("Resposta SOAP sem nfeResultMsg"));
    for (const xmlNode* c = resultado->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return elemento_isolado(c);
    throw RespostaInvalida(QStringLiteral("Resposta SOAP sem conteúdo"));
}

}  // namespace kv::fiscal
