#pragma once

#include "sim/sefaz/sefaz_service.h"
#include "sim/sefaz/xml.h"

#include <string>

namespace kv::sim {

inline constexpr const char* kSoap12Namespace = "http://www.w3.org/2003/05/soap-envelope";

// The message inside <soap12:Body><nfeDadosMsg xmlns=".../wsdl/<Service>">, as
// a document of its own; null with `error` set when the envelope is not a
// SOAP 1.2 envelope for that service.
XmlDocPtr soap_message(const std::string& body, SefazService service, std::string& error);

std::string soap_response(SefazService service, const std::string& retXml);
std::string soap_fault(const std::string& reason);

}  // namespace kv::sim
