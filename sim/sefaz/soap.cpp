#include "sim/sefaz/soap.h"

namespace kv::sim {

XmlDocPtr soap_message(const std::string& body, SefazService service, std::string& error)
{
    XmlDocPtr envelope = parse_xml(body);
    xmlNode* root = envelope ? xmlDocGetRootElement(envelope.get()) : nullptr;
    if (!root) {
        error = "malformed XML";
        return nullptr;
    }
    if (std::string_view(reinterpret_cast<const char*>(root->name)) != "Envelope" || !has_namespace(root, kSoap12Namespace)) {
        error = "not a SOAP 1.2 envelope";
        return nullptr;
    }
    xmlNode* soapBody = child_element(root, "Body");
    xmlNode* dados = child_element(soapBody, "nfeDadosMsg");
    if (!has_namespace(soapBody, kSoap12Namespace) || !dados
        || !has_namespace(dados, service_namespace(service).c_str())) {
        error = std::string("no nfeDadosMsg of ") + serviceName(service) + " in the SOAP body";
        return nullptr;
    }
    xmlNode* message = first_element(dados);
    if (!message) {
        error = "empty nfeDadosMsg";
        return nullptr;
    }
    return extract_document(message);
}

std::string soap_response(SefazService service, const std::string& retXml)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
        + "<soap12:Envelope xmlns:soap12=\"" + kSoap12Namespace + "\"><soap12:Body>"
        + "<nfeResultMsg xmlns=\"" + service_namespace(service) + "\">" + retXml
        + "</nfeResultMsg></soap12:Body></soap12:Envelope>";
}

std::string soap_fault(const std::string& reason)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
        + "<soap12:Envelope xmlns:soap12=\"" + kSoap12Namespace + "\"><soap12:Body><soap12:Fault>"
        + "<soap12:Code><soap12:Value>soap12:Sender</soap12:Value></soap12:Code>"
        + "<soap12:Reason><soap12:Text xml:lang=\"pt-BR\">" + xml_escape(reason)
        + "</soap12:Text></soap12:Reason></soap12:Fault></soap12:Body></soap12:Envelope>";
}

}  // namespace kv::sim
