#pragma once

#include "sim/sefaz/schema_set.h"
#include "sim/sefaz/sefaz_config.h"
#include "sim/sefaz/sefaz_state.h"
#include "sim/sefaz/xml.h"
#include "sim/sefaz/xml_signature.h"

#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace kv::sim {

// What one request's processing may use: settings, state, schemas, the trusted
// authority, the simulator's own key for signing answers, and the time of
// receipt. forcedCStat, when not 0, replaces the outcome (scripted, or the
// rejection of the transmitter's certificate).
struct ServiceContext {
    const SefazSimulatorConfig& config;
    SefazState& state;
    SchemaSet& schemas;
    X509_STORE* trusted;
    EVP_PKEY* serverKey;
    X509* serverCert;
    Clock::time_point now;
    int forcedCStat = 0;

    std::string ver_aplic() const { return xml_escape(config.ver_aplic); }
    std::string received() const { return format_brasilia(now); }
    std::string tp_amb() const { return std::to_string(config.tp_amb); }
    // The state that answers: the configured one, or the one the request names.
    std::string cUF(const std::string& requested) const;
};

// 0 when the signature beside signedElement is valid, was made with a
// certificate of the trusted authority and belongs to the issuer (same CNPJ
// base); otherwise the manual's rejection code. check receives the details.
int signature_rejection(const ServiceContext& context, xmlNode* signedElement, const std::string& issuerCnpj,
                       SignatureCheck& check);

// "<tag>escaped value</tag>"
std::string element(const char* tag, const std::string& value);

// Serialised on its own, with the namespaces it uses declared on it.
std::string standalone(const xmlNode* node);

}  // namespace kv::sim
