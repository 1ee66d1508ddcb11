#include "sim/sefaz/soap.h"

namespace kv::sim {

XmlDocPtr soapMessage(const std::string& body, SefazService service, std::string& error)
{
    XmlDocPtr envelope = parseXml(body);
    xmlNode* root = envelope ? xmlDocGetRootElement(envelope.get()) : nullptr;
    if (!root) {
        error = "malformed XML";
        return nullptr;
    }
    if (std::string_view(reinterpret_cast<const char*>(root->name)) != "Envelope" || !hasNamespace(root, kSoap12Namespace)) {
        error = "not a SOAP 1.2 envelope";
        return nullptr;
    }
    xmlNode* soapBody = childElement(root, "Body");
    xmlNode* dados = childElement(soapBody, "nfeDadosMsg");
    if (!hasNamespace(soapBody, kSoap12Namespace) || !dados
        || !hasNamespace(dados, serviceNamespace(service).c_str())) {
        error = std::string("no nfeDadosMsg of ") + serviceName(service) + " in the SOAP body";
        return nullptr;
    }
    xmlNode* message = firstElement(dados);
    if (!message) {
        error = "empty nfeDadosMsg";
        return nullptr;
    }
    return extractDocument(message);
}

std::string soapResponse(SefazService service, const std::string& retXml)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
        + "<soap12:Envelope xmlns:soap12=\"" + kSoap12Namespace + "\"><soap12:Body>"
        + "<nfeResultMsg xmlns=\"" + serviceNamespace(service) + "\">" + retXml
        + "</nfeResultMsg></soap12:Body></soap12:Envelope>";
}

std::string soapFault(const std::string& reason)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
        + "<soap12:Envelope xmlns:soap12=\"" + kSoap12Namespace + "\"><soap12:Body><soap12:Fault>"
        + "<soap12:Code><soap12:Value>soap12:Sender</soap12:Value></soap12:Code>"
        + "<soap12:Reason><soap12:Text xml:lang=\"pt-BR\">" + xmlEscape(reason)
        + "</soap12:Text></soap12:Reason></soap12:Fault></soap12:Body></soap12:Envelope>";
}

}  // namespace kv::sim
