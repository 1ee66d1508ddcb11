#pragma once

#include "sim/sefaz/sefaz_time.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kv::sim {

// An event the simulator registered against a document (cancellation).
struct StoredEvent {
    std::string tpEvento;
    int nSeqEvento = 1;
    int cStat = 0;
    std::string nProt;
    std::string dhRegEvento;
    std::string eventoXml;     // the signed evento as received
    std::string retEventoXml;  // the answer, signed by the simulator
};

// A document whose number the tax authority holds: authorised (100, 150) or
// denied (110).
struct StoredDocument {
    std::string chave;
    std::string cnpj;
    int model = 0;
    int serie = 0;
    long nNF = 0;
    int cStat = 0;
    std::string nProt;
    std::string nRec;
    std::string dhRecbto;
    Clock::time_point authorisedAt;
    std::string nfeXml;   // the signed NFe as received
    std::string protXml;  // the protNFe answered
    std::vector<StoredEvent> events;

    bool cancelled() const;
};

struct VoidedRange {
    std::string cnpj;
    int model = 0;
    int serie = 0;
    int year = 0;  // two digits, as the request's ano
    long first = 0;
    long last = 0;
    std::string nProt;
    std::string dhRecbto;
    std::string retXml;
};

// What the simulated tax authority knows. Every method locks, so tests may
// inspect it while the server runs.
class SefazState {
public:
    std::optional<StoredDocument> by_key(const std::string& chave) const;
    std::optional<StoredDocument> by_number(const std::string& cnpj, int model, int serie, long nNF) const;
    // Whether a document holds a number of the range, found without walking it.
    bool any_number_in(const std::string& cnpj, int model, int serie, long first, long last) const;
    std::vector<StoredDocument> documents() const;
    std::vector<VoidedRange> voided_ranges() const;
    // The voided range that holds the number, if any.
    std::optional<VoidedRange> voided_range_with(const std::string& cnpj, int model, int serie, long nNF) const;

    void store(const StoredDocument& document);
    void add_event(const std::string& chave, const StoredEvent& event);
    void add_voided_range(const VoidedRange& range);

    // Fresh 15-digit protocol and receipt numbers: cUF-based prefix and a sequence.
    std::string next_protocol(const std::string& cUF);
    std::string next_receipt(const std::string& cUF);

    // Keeps a receipt's answer (asynchronous batches) for NFeRetAutorizacao4.
    void store_receipt(const std::string& nRec, const std::string& protocolsXml);
    std::optional<std::string> receipt(const std::string& nRec) const;

    void clear();

private:
    static std::string number_key(const std::string& cnpj, int model, int serie, long nNF);

    mutable std::mutex m_mutex;
    std::map<std::string, StoredDocument> m_byKey;
    std::map<std::string, std::string> m_keyByNumber;
    std::vector<VoidedRange> m_voided;
    std::map<std::string, std::string> m_receipts;
    long long m_sequence = 0;
};

}  // namespace kv::sim
