#include "sim/sefaz/xml_signature.h"

#include "sim/sefaz/xml.h"

#include <libxml/c14n.h>
#include <openssl/sha.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

namespace kv::sim {

namespace {

constexpr const char* kC14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char* kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr const char* kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr const char* kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";

bool within(const xmlNode* node, const xmlNode* root)
{
    for (; node; node = node->parent)
        if (node == root)
            return true;
    return false;
}

struct C14nScope {
    const xmlNode* target;
    const xmlNode* excluded;  // a Signature inside the target, removed by the enveloped transform
};

// Called for elements and text (parent = their parent), attributes and
// namespace declarations (parent = their element); node may be an xmlNs, so
// only its address is compared.
int visible_in_scope(void* data, xmlNode* node, xmlNode* parent)
{
    const auto* scope = static_cast<const C14nScope*>(data);
    const bool inTarget = node == scope->target || within(parent, scope->target);
    const bool inExcluded = scope->excluded && (node == scope->excluded || within(parent, scope->excluded));
    return inTarget && !inExcluded ? 1 : 0;
}

std::string canonical(xmlNode* target, const xmlNode* excluded)
{
    C14nScope scope{target, excluded};
    xmlOutputBuffer* out = xmlAllocOutputBuffer(nullptr);
    const int result = xmlC14NExecute(target->doc, visible_in_scope, &scope, XML_C14N_1_0, nullptr, 0, out);
    std::string bytes;
    if (result >= 0)
        bytes.assign(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)), xmlOutputBufferGetSize(out));
    xmlOutputBufferClose(out);
    return bytes;
}

std::string sha1(const std::string& data)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string strip_space(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

xmlNode* ds_child(const xmlNode* parent, const char* name)
{
    xmlNode* child = child_element(parent, name);
    return has_namespace(child, kDsigNamespace) ? child : nullptr;
}

struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

X509Ptr certificate_from_base64(const std::string& text)
{
    const std::string der = base64_decode(text);
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.data());
    return X509Ptr(d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
}

SignatureCheck fail(SignatureVerdict verdict, std::string detail)
{
    SignatureCheck check;
    check.verdict = verdict;
    check.detail = std::move(detail);
    return check;
}

// Only the one form the layouts allow: a single reference to the signed
// element's Id, enveloped + inclusive C14N, SHA-1 and RSA-SHA1.
bool standard_form(const xmlNode* signedInfo, const xmlNode* reference, const std::string& id)
{
    if (attribute(ds_child(signedInfo, "CanonicalizationMethod"), "Algorithm") != kC14n
        || attribute(ds_child(signedInfo, "SignatureMethod"), "Algorithm") != kRsaSha1)
        return false;
    int references = 0;
    for (xmlNode* child = signedInfo->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(child->name)) == "Reference")
            ++references;
    if (references != 1 || id.empty() || attribute(reference, "URI") != "#" + id)
        return false;
    if (attribute(ds_child(reference, "DigestMethod"), "Algorithm") != kSha1)
        return false;
    xmlNode* transforms = ds_child(reference, "Transforms");
    std::string algorithms;
    for (xmlNode* transform = transforms ? transforms->children : nullptr; transform; transform = transform->next)
        if (transform->type == XML_ELEMENT_NODE)
            algorithms += attribute(transform, "Algorithm") + " ";
    return algorithms == std::string(kEnveloped) + " " + kC14n + " ";
}

}  // namespace

std::string cnpj_of(X509* cert)
{
    char commonName[256] = {0};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, commonName, sizeof commonName) < 0)
        return {};
    const std::string cn = commonName;
    const auto colon = cn.rfind(':');
    return colon == std::string::npos ? std::string() : cn.substr(colon + 1);
}

int certificate_chain_error(X509* cert, STACK_OF(X509)* intermediates, X509_STORE* trusted, std::time_t when)
{
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    X509_STORE_CTX_init(context, trusted, cert, intermediates);
    X509_STORE_CTX_set_time(context, 0, when);
    const int error = X509_verify_cert(context) == 1 ? X509_V_OK : X509_STORE_CTX_get_error(context);
    X509_STORE_CTX_free(context);
    return error;
}

bool outside_validity(int chainError)
{
    return chainError == X509_V_ERR_CERT_HAS_EXPIRED || chainError == X509_V_ERR_CERT_NOT_YET_VALID;
}

std::string base64_encode(const unsigned char* data, size_t size)
{
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(written);
    return out;
}

std::string base64_decode(const std::string& text)
{
    const std::string clean = strip_space(text);
    if (clean.empty() || clean.size() % 4 != 0)
        return {};
    std::string out(clean.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (written < 0)
        return {};
    size_t padding = 0;
    while (padding < 2 && clean[clean.size() - 1 - padding] == '=')
        ++padding;
    out.resize(written - padding);
    return out;
}

std::string sha1_hex(const std::string& data)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : sha1(data)) {
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

SignatureCheck verify_enveloped_signature(xmlNode* signedElement, X509_STORE* trusted, std::time_t when)
{
    xmlNode* signature = ds_child(signedElement->parent, "Signature");
    if (!signature)
        signature = ds_child(signedElement, "Signature");
    xmlNode* signedInfo = ds_child(signature, "SignedInfo");
    xmlNode* reference = ds_child(signedInfo, "Reference");
    if (!signedInfo || !reference)
        return fail(SignatureVerdict::NonStandard, "no signature");
    if (!standard_form(signedInfo, reference, attribute(signedElement, "Id")))
        return fail(SignatureVerdict::NonStandard, "signature not in the enveloped RSA-SHA1 form of the layout");

    // The signer's certificate comes first; any others are intermediates of its chain.
    std::vector<X509Ptr> certificates;
    xmlNode* x509Data = find_element(ds_child(signature, "KeyInfo"), "X509Data");
    for (xmlNode* child = x509Data ? x509Data->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(child->name)) == "X509Certificate")
            if (X509Ptr parsed = certificate_from_base64(text(child)))
                certificates.push_back(std::move(parsed));
    X509* cert = certificates.empty() ? nullptr : certificates.front().get();
    if (!cert)
        return fail(SignatureVerdict::NonStandard, "no certificate in KeyInfo");

    const xmlNode* excluded = within(signature, signedElement) ? signature : nullptr;
    const std::string digest = sha1(canonical(signedElement, excluded));
    const std::string written = strip_space(text(ds_child(reference, "DigestValue")));
    if (base64_decode(written) != digest)
        return fail(SignatureVerdict::DigestMismatch, "digest of the signed element differs");

    const std::string signedBytes = canonical(signedInfo, nullptr);
    const std::string value = base64_decode(text(ds_child(signature, "SignatureValue")));
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    const bool valueOk = EVP_DigestVerifyInit(md, nullptr, EVP_sha1(), nullptr, X509_get0_pubkey(cert)) == 1
        && EVP_DigestVerify(md, reinterpret_cast<const unsigned char*>(value.data()), value.size(),
                            reinterpret_cast<const unsigned char*>(signedBytes.data()), signedBytes.size()) == 1;
    EVP_MD_CTX_free(md);
    if (!valueOk)
        return fail(SignatureVerdict::ValueMismatch, "signature value differs");

    STACK_OF(X509)* intermediates = sk_X509_new_null();
    for (size_t i = 1; i < certificates.size(); ++i)
        sk_X509_push(intermediates, certificates[i].get());
    const int error = certificate_chain_error(cert, intermediates, trusted, when);
    sk_X509_free(intermediates);
    if (error != X509_V_OK)
        return fail(outside_validity(error) ? SignatureVerdict::CertificateExpired : SignatureVerdict::UntrustedCertificate,
                    X509_verify_cert_error_string(error));

    SignatureCheck check;
    check.verdict = SignatureVerdict::Valid;
    check.signerCnpj = cnpj_of(cert);
    check.digestValue = written;
    return check;
}

void sign_enveloped(xmlNode* signedElement, EVP_PKEY* key, X509* cert)
{
    const std::string digest = sha1(canonical(signedElement, nullptr));
    xmlNode* signature = xmlNewNode(nullptr, BAD_CAST "Signature");
    xmlNs* ds = xmlNewNs(signature, BAD_CAST kDsigNamespace, nullptr);
    xmlSetNs(signature, ds);
    xmlAddNextSibling(signedElement, signature);

    auto add = [ds](xmlNode* parent, const char* name, const std::string& content = {}) {
        return xmlNewChild(parent, ds, BAD_CAST name, content.empty() ? nullptr : BAD_CAST content.c_str());
    };
    xmlNode* signedInfo = add(signature, "SignedInfo");
    xmlNewProp(add(signedInfo, "CanonicalizationMethod"), BAD_CAST "Algorithm", BAD_CAST kC14n);
    xmlNewProp(add(signedInfo, "SignatureMethod"), BAD_CAST "Algorithm", BAD_CAST kRsaSha1);
    xmlNode* reference = add(signedInfo, "Reference");
    xmlNewProp(reference, BAD_CAST "URI", BAD_CAST("#" + attribute(signedElement, "Id")).c_str());
    xmlNode* transforms = add(reference, "Transforms");
    xmlNewProp(add(transforms, "Transform"), BAD_CAST "Algorithm", BAD_CAST kEnveloped);
    xmlNewProp(add(transforms, "Transform"), BAD_CAST "Algorithm", BAD_CAST kC14n);
    xmlNewProp(add(reference, "DigestMethod"), BAD_CAST "Algorithm", BAD_CAST kSha1);
    add(reference, "DigestValue", base64_encode(reinterpret_cast<const unsigned char*>(digest.data()), digest.size()));

    const std::string signedBytes = canonical(signedInfo, nullptr);
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t length = 0;
    EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, key);
    EVP_DigestSign(md, nullptr, &length, reinterpret_cast<const unsigned char*>(signedBytes.data()), signedBytes.size());
    std::string value(length, '\0');
    EVP_DigestSign(md, reinterpret_cast<unsigned char*>(value.data()), &length,
                   reinterpret_cast<const unsigned char*>(signedBytes.data()), signedBytes.size());
    EVP_MD_CTX_free(md);
    value.resize(length);
    add(signature, "SignatureValue", base64_encode(reinterpret_cast<const unsigned char*>(value.data()), value.size()));

    unsigned char* der = nullptr;
    const int derLength = i2d_X509(cert, &der);
    xmlNode* x509Data = add(add(signature, "KeyInfo"), "X509Data");
    add(x509Data, "X509Certificate", base64_encode(der, derLength));
    OPENSSL_free(der);
}

}  // namespace kv::sim
