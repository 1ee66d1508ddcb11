#pragma once

// What the simulated PSP knows: immediate charges (cob) and the refunds of
// the PIX received on them, with the statuses tests script in advance.

#include <QJsonObject>
#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::sim {

// An answer of the PIX API: HTTP status and JSON body (a problem+json when
// the status is 4xx/5xx).
struct PspAnswer {
    int status = 200;
    QJsonObject body;
    bool problem() const { return status >= 400; }
};

// A problem (RFC 7807) as the PIX API writes its errors.
PspAnswer psp_problem(int status, const QString& kind, const QString& title, const QString& detail);

struct PspRefund {
    std::string id;
    std::string rtrId;
    std::string valor;
    std::string status = "EM_PROCESSAMENTO";
    std::deque<std::string> scripted;  // statuses of the next queries; the last one stays
};

struct PspCharge {
    std::string txid;
    int revisao = 0;
    int expiracao = 3600;
    std::string criacao;
    std::string location;
    std::string status = "ATIVA";
    QJsonObject devedor;
    std::string valor;
    std::string chave;
    std::string e2e;      // set once paid
    std::string horarioPagamento;
    std::deque<std::string> scripted;  // statuses of the next queries; the last one stays
    std::map<std::string, PspRefund> refunds;  // by refund id
};

class PspLedger {
public:
    explicit PspLedger(std::string locationHost) : m_locationHost(std::move(locationHost)) {}

    // Statuses the next created charge answers to its successive queries
    // ("ATIVA", "ATIVA", "CONCLUIDA"); the last one stays.
    void script_charge(std::vector<std::string> statuses) { m_nextCharge = std::move(statuses); }
    // The same for every charge that has no script of its own (a demo's
    // payer who pays after a few queries).
    void script_every_charge(std::vector<std::string> statuses) { m_everyCharge = std::move(statuses); }
    // Statuses the next requested refund answers ("EM_PROCESSAMENTO", "DEVOLVIDO").
    void script_refund(std::vector<std::string> statuses) { m_nextRefund = std::move(statuses); }

    PspAnswer create(const std::string& txid, const QJsonObject& request, const std::string& now);
    PspAnswer query(const std::string& txid, const std::string& now);
    PspAnswer revise(const std::string& txid, const QJsonObject& request);
    PspAnswer request_refund(const std::string& e2e, const std::string& id, const QJsonObject& request,
                             const std::string& now);
    PspAnswer query_refund(const std::string& e2e, const std::string& id);

    // The payer pays now, whatever was scripted (a late payment).
    bool pay(const std::string& txid, const std::string& now);
    std::optional<PspCharge> charge(const std::string& txid) const;

private:
    PspCharge* by_e2e(const std::string& e2e);
    void settle(PspCharge& charge, const std::string& now);
    QJsonObject charge_json(const PspCharge& charge) const;
    static QJsonObject refund_json(const PspRefund& refund);

    std::string m_locationHost;
    std::map<std::string, PspCharge> m_charges;
    std::vector<std::string> m_nextCharge;
    std::vector<std::string> m_everyCharge;
    std::vector<std::string> m_nextRefund;
    int m_sequence = 0;
};

}  // namespace kv::sim
