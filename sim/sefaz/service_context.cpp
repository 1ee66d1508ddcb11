#include "sim/sefaz/service_context.h"

#include "sim/sefaz/xml.h"

namespace kv::sim {

std::string ServiceContext::cUF(const std::string& requested) const
{
    if (config.cUF == 0)
        return requested;
    return std::to_string(config.cUF);
}

int signature_rejection(const ServiceContext& context, xmlNode* signedElement, const std::string& issuerCnpj,
                       SignatureCheck& check)
{
    check = verify_enveloped_signature(signedElement, context.trusted, Clock::to_time_t(context.now));
    switch (check.verdict) {
    case SignatureVerdict::Valid:
        break;
    case SignatureVerdict::NonStandard: return 298;
    case SignatureVerdict::DigestMismatch:
    case SignatureVerdict::ValueMismatch: return 297;
    case SignatureVerdict::UntrustedCertificate: return 290;
    case SignatureVerdict::CertificateExpired: return 291;
    }
    if (check.signerCnpj.size() < 8 || issuerCnpj.size() < 8 || check.signerCnpj.compare(0, 8, issuerCnpj, 0, 8) != 0)
        return 213;
    return 0;
}

std::string element(const char* tag, const std::string& value)
{
    return std::string("<") + tag + ">" + xml_escape(value) + "</" + tag + ">";
}

std::string standalone(const xmlNode* node)
{
    XmlDocPtr copy = extract_document(node);
    return copy ? serialize(copy.get()) : std::string();
}

}  // namespace kv::sim
