#pragma once

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv::sim {

// One taxpayer of the registry answered by CadConsultaCadastro4.
struct TaxpayerRecord {
    std::string uf;    // "SP"
    std::string cnpj;  // or cpf
    std::string cpf;
    std::string ie;
    std::string xNome;
    std::string xFant;
    int cSit = 1;         // 1 enabled, 0 disabled
    int indCredNFe = 1;   // may issue NF-e
    int indCredCTe = 4;   // not applicable
    std::string xRegApur = "NORMAL - REGIME PERIODICO DE APURACAO";
    std::string xLgr, nro, xBairro, cMun, xMun, CEP;
};

struct SefazSimulatorConfig {
    int port = 0;  // 0: any free port, see SefazSimulator::port()
    std::string certFile;  // server certificate (PEM)
    std::string keyFile;   // its key (PEM)
    std::string ca_file;    // authority that client certificates and document signatures must chain to
    std::string schemaDir; // the official NF-e 4.00 schemas
    std::map<std::string, std::string> csc;  // idCSC (leading zeros ignored) -> CSC
    int tp_amb = 2;  // 1 production, 2 homologation; other environments are refused (252)
    int cUF = 0;    // IBGE code of the simulated state; 0 serves every state
    std::string ver_aplic = "SEFAZ-SIM-4.00";
    // An offline-contingency NFC-e received later than this after dhEmi is
    // authorised "fora de prazo" (150).
    std::chrono::minutes contingencyDeadline{24 * 60};
    // Cancellation within this time of the authorisation: 135; within the
    // late limit: 155; after it: 501.
    std::chrono::minutes cancellationDeadline{30};
    std::chrono::minutes lateCancellationDeadline{24 * 60};
    std::vector<TaxpayerRecord> registry;
    // CNPJ/CPF of issuers and recipients whose documents are denied (110).
    std::set<std::string> deniedIssuers;
    std::set<std::string> deniedRecipients;
};

}  // namespace kv::sim
