#pragma once

#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <ctime>
#include <string>

namespace kv::sim {

enum class SignatureVerdict {
    Valid,
    NonStandard,         // missing, or algorithms/reference other than the enveloped RSA-SHA1 form
    DigestMismatch,      // the signed element was changed after signing
    ValueMismatch,       // SignatureValue does not match SignedInfo under the certificate's key
    UntrustedCertificate,
    CertificateExpired,
};

struct SignatureCheck {
    SignatureVerdict verdict = SignatureVerdict::NonStandard;
    std::string signerCnpj;   // from the certificate's CN ("NAME:CNPJ"); empty when absent
    std::string digestValue;  // base64, as written in the Reference
    std::string detail;
};

// Verifies the enveloped signature that sits beside signedElement (as the
// NF-e layouts place it) or inside it. The signer's certificate must chain to
// one of the store's authorities and be valid at `when`.
SignatureCheck verify_enveloped_signature(xmlNode* signedElement, X509_STORE* trusted, std::time_t when);

// Appends to signedElement's parent the enveloped RSA-SHA1 signature of
// signedElement (referenced by its Id attribute), with cert in KeyInfo.
void sign_enveloped(xmlNode* signedElement, EVP_PKEY* key, X509* cert);

// 0 (X509_V_OK) when cert chains to one of the store's authorities and it and
// its chain are valid at `when`; otherwise the verification error.
int certificate_chain_error(X509* cert, STACK_OF(X509)* intermediates, X509_STORE* trusted, std::time_t when);
// Whether that error is only a matter of dates.
bool outside_validity(int chainError);
// The CNPJ of an e-CNPJ certificate, from its CN ("NAME:CNPJ"); empty when absent.
std::string cnpj_of(X509* cert);

std::string base64_encode(const unsigned char* data, size_t size);
std::string base64_decode(const std::string& text);  // whitespace ignored; empty when invalid
std::string sha1_hex(const std::string& data);       // upper case

}  // namespace kv::sim
