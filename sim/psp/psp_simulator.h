#pragma once

// A payment service provider (PSP) speaking the Central Bank's PIX API (v2)
// over HTTPS on 127.0.0.1, for tests and demonstrations.
//
// Every connection must present a client certificate issued by the
// configured authority. Every API call needs the bearer token of
//   POST /oauth/token   (client credentials, HTTP Basic, grant_type=client_credentials)
// and the API answers
//   PUT/GET/PATCH /cob/{txid}                     immediate charges
//   PUT/GET       /pix/{e2eid}/devolucao/{id}     refunds of a received PIX
// Errors are problem+json answers. Charges and refunds move through the
// statuses scripted before they are created (see PspLedger); pay() settles a
// charge at any moment, as a late payer would.
//
//   PspSimulatorConfig config{...};
//   PspSimulator psp(config);
//   psp.start();                       // throws std::runtime_error on failure
//   psp.script_charge({"ATIVA", "ATIVA", "CONCLUIDA"});
//   psp.fail(PspOperation::QueryCharge, {.status = 503});

#include "sim/psp/psp_ledger.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::sim {

struct PspSimulatorConfig {
    int port = 0;          // 0: any free port, see PspSimulator::port()
    std::string certFile;  // server certificate (PEM)
    std::string keyFile;   // its key (PEM)
    std::string caFile;    // authority client certificates must chain to
    std::string clientId;
    std::string clientSecret;
    int tokenSeconds = 3600;
    // Host and path prefix of the charges' locations (the payload URL the
    // payer's app fetches).
    std::string locationHost = "pix.psp-sim.example";
    // Statuses every charge answers to its queries unless a test scripts it.
    std::vector<std::string> everyCharge;
};

enum class PspOperation { Token, CreateCharge, QueryCharge, ReviseCharge, RequestRefund, QueryRefund };

// How the next requests of one operation fail instead of being processed.
struct PspFailure {
    int status = 0;  // HTTP status of a problem answer; 0: no answer (see drop)
    std::string title = "Serviço indisponível";
    std::string detail = "Falha simulada.";
    std::chrono::milliseconds delay{0};  // before answering (time-outs)
    bool drop = false;                   // close the connection without any answer
    int times = 1;                       // how many requests; -1 until cleared
};

struct PspRequest {
    PspOperation operation;
    std::string method;
    std::string path;
    std::string body;
    int status = 0;  // answered; 0 when none
};

class PspSimulator {
public:
    explicit PspSimulator(PspSimulatorConfig config);
    ~PspSimulator();
    PspSimulator(const PspSimulator&) = delete;
    PspSimulator& operator=(const PspSimulator&) = delete;

    void start();
    void stop();
    int port() const;
    std::string baseUrl() const;  // "https://127.0.0.1:<port>"

    void script_charge(std::vector<std::string> statuses);
    void script_refund(std::vector<std::string> statuses);
    void fail(PspOperation operation, PspFailure failure);
    void clear_failures();
    bool pay(const std::string& txid);

    std::optional<PspCharge> charge(const std::string& txid) const;
    std::vector<PspRequest> requests() const;
    int count(PspOperation operation) const;
    void clear_requests();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kv::sim
