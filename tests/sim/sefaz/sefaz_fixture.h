#pragma once

// One simulator per test program, with a throw-away PKI, a libcurl client
// and builders of signed requests (signed by the xmlsec1 tool, independently
// of the simulator's own verification).

#include "sim/sefaz/sefaz_simulator.h"
#include "sim/sefaz/xml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace kv::sim::test {

inline constexpr const char* kShopCnpj = "11222333000181";
inline constexpr const char* kOtherCnpj = "99888777000166";
inline constexpr const char* kCscId = "000001";  // as the shop's settings hold it
inline constexpr const char* kCsc = "0123456789ABCDEF0123456789ABCDEF";

// A key and certificate pair written as PEM files.
struct Credentials {
    std::string certFile;
    std::string keyFile;
};

struct HttpResult {
    int curlCode = 0;   // CURLcode; 0 when an answer came
    long status = 0;
    std::string body;
    std::chrono::milliseconds elapsed{0};
};

// The ret* message of a SOAP answer.
struct Answer {
    XmlDocPtr doc;
    xmlNode* root() const { return doc ? xmlDocGetRootElement(doc.get()) : nullptr; }
    // Text of the first element of that name anywhere in the message.
    std::string value(const char* name) const { return text(find_element(root(), name)); }
    int cStat() const;  // of the message itself (its first cStat)
};

struct NfceOptions {
    long nNF = 0;                  // 0: a fresh number
    std::string cnpj = kShopCnpj;
    std::string cNF = "10203040";
    int tpEmis = 1;                // 9: offline contingency (QR code with digest)
    std::chrono::system_clock::time_point emitted = std::chrono::system_clock::now();
    std::string destCpf{};
    std::string idCsc = "1";       // as the QR code writes it: no leading zeros
    std::string csc = kCsc;
    bool wrongCheckDigit = false;  // cDV and Id both carry a wrong digit
    bool idDiffersFromFields = false;  // the key in Id holds another cNF than the field
    bool invalidSchema = false;    // an element the layout does not have
    // Text replaced in the document before it is signed, to break one of the
    // manual's rules on its content (e.g. {"<CRT>1</CRT>", "<CRT>3</CRT>"}).
    std::vector<std::pair<std::string, std::string>> edits{};
    std::string qrBase = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
};

struct SignedDocument {
    std::string chave;
    std::string xml;
};

class SefazEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static SefazEnvironment& instance();
    SefazSimulator& sefaz() { return *m_sefaz; }
    const std::string& ca_file() const { return m_caFile; }
    const Credentials& server() const { return m_server; }
    const Credentials& shop() const { return m_shop; }
    const Credentials& other_shop() const { return m_otherShop; }
    const Credentials& foreign_shop() const { return m_foreignShop; }    // issued by another authority
    const Credentials& expired_shop() const { return m_expiredShop; }
    std::string schemaDir() const;

private:
    static void prepare_pki(const std::string& folder);

    std::string m_folder;
    std::string m_caFile;
    Credentials m_server, m_shop, m_otherShop, m_foreignShop, m_expiredShop;
    std::unique_ptr<SefazSimulator> m_sefaz;
};

// Fresh NFC-e numbers for every test, so that tests share one server.
long next_number();

HttpResult post(const std::string& url, const std::string& body, const Credentials* client,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));
std::string soap_envelope(SefazService service, const std::string& message);
Answer answer_of(const HttpResult& result);
// Sends message to the service with the shop's certificate; fails the test
// when no well-formed SOAP answer comes back.
Answer call(SefazService service, const std::string& message);
// Empty when the message conforms to the schema file.
std::string schema_errors(const Answer& answer, const std::string& schemaFile);

std::string sign_with_xmlsec(const std::string& xml, const char* idElement, const Credentials& signer);
// Checks a signature of the simulator's answers with the xmlsec1 tool.
bool verified_by_xmlsec(const std::string& xml, const char* idElement, const std::string& ca_file);
std::string format_date_time(std::chrono::system_clock::time_point when);  // "-03:00" form

SignedDocument build_nfce(const NfceOptions& options, const Credentials& signer);
std::string envi_n_fe(const std::string& signedNFe, bool synchronous = true);
// A cancellation event; tpEvento and xJust may be changed to make it faulty.
std::string cancellation(const std::string& chave, const std::string& nProt, const Credentials& signer, int sequence = 1,
                         const std::string& tpEvento = "110111",
                         const std::string& xJust = "CANCELAMENTO PEDIDO PELO CLIENTE");
std::string voiding(long first, long last, const Credentials& signer, int serie = 1);
std::string consultation(const std::string& chave);

// The cStat of the (first) protNFe of an authorisation answer; 0 when none.
int protocol_status(const Answer& answer);

// Sends one NFC-e synchronously and returns the answer.
Answer authorise_nfce(const NfceOptions& options, const Credentials& signer);

}  // namespace kv::sim::test
