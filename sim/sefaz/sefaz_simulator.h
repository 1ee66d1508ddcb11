#pragma once

// A tax-authority (SEFAZ) simulator for the NF-e/NFC-e web services of layout
// 4.00, served over HTTPS with client certificates on 127.0.0.1 only.
//
// Paths (SOAP 1.2, POST, body <nfeDadosMsg xmlns=".../nfe/wsdl/<Service>">):
//   /ws/NFeAutorizacao4.asmx        envi_n_fe     -> retEnviNFe (indSinc 1: protNFe; 0: nRec)
//   /ws/NFeRetAutorizacao4.asmx     consReciNFe -> retConsReciNFe
//   /ws/NFeConsultaProtocolo4.asmx  consSitNFe  -> retConsSitNFe
//   /ws/NFeStatusServico4.asmx      consStatServ-> retConsStatServ
//   /ws/NFeRecepcaoEvento4.asmx     envEvento   -> retEnvEvento (cancellation 110111; other events 491)
//   /ws/NFeInutilizacao4.asmx       inutNFe     -> retInutNFe
//   /ws/CadConsultaCadastro4.asmx   ConsCad     -> retConsCad
// The same file names answer under any other folder (e.g. "/sp/NFeAutorizacao4.asmx").
//
// Every message is validated against its official schema, every signature is
// verified against the configured authority (and must belong to the issuer's
// CNPJ base), the NFC-e QR code hash is recomputed with the configured CSC,
// and the document's content meets the manual's rules (document_rules.h).
//
// Usage:
//   SefazSimulatorConfig config;             // port 0 = any free port
//   config.certFile = ...; config.keyFile = ...; config.ca_file = ...;
//   config.schemaDir = ...; config.csc["1"] = "CSC...";
//   SefazSimulator sefaz(config);
//   sefaz.start();                           // throws std::runtime_error on failure
//   sefaz.url(SefazService::Autorizacao);    // "https://127.0.0.1:<port>/ws/NFeAutorizacao4.asmx"
//   sefaz.script(SefazService::StatusServico, {.forcedCStat = 108});
//   sefaz.requests();                        // what was received
//   sefaz.state().by_key(chave);              // what the authority knows
//   sefaz.stop();                            // also done by the destructor

#include "sim/sefaz/sefaz_config.h"
#include "sim/sefaz/sefaz_service.h"
#include "sim/sefaz/sefaz_state.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::sim {

// How the next requests of one service are answered.
struct ScriptedAnswer {
    std::chrono::milliseconds delay{0};  // wait before answering
    bool dropConnection = false;         // close the connection without any answer
    bool garbledBody = false;            // answer HTTP 200 with a body that is not XML
    int forcedCStat = 0;                 // answer this status (manual's text) and change nothing
    int times = -1;                      // how many requests it applies to; -1 until cleared
    // Changes the HTTP body of a processed answer before it leaves: an answer
    // that is well-formed but wrong (another key, a missing protocol...).
    std::function<std::string(std::string)> rewrite = {};
};

struct RecordedRequest {
    SefazService service;
    std::string path;
    std::string body;
    int cStat = 0;  // main status answered; 0 when none (fault, dropped, garbled)
};

class SefazSimulator {
public:
    explicit SefazSimulator(SefazSimulatorConfig config);
    ~SefazSimulator();
    SefazSimulator(const SefazSimulator&) = delete;
    SefazSimulator& operator=(const SefazSimulator&) = delete;

    void start();
    void stop();
    int port() const;
    std::string baseUrl() const;                 // "https://127.0.0.1:<port>"
    std::string url(SefazService service) const;  // baseUrl() + "/ws/<Service>.asmx"

    void script(SefazService service, ScriptedAnswer answer);
    void clear_scripts();
    // The time of receipt; the system clock unless replaced.
    void setClock(std::function<Clock::time_point()> clock);
    void deny_issuer(const std::string& cnpj);
    void deny_recipient(const std::string& cpfOrCnpj);

    std::vector<RecordedRequest> requests() const;
    void clear_requests();
    SefazState& state();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kv::sim
