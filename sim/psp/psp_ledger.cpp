/*
 * Keeps the simulated PSP's charges in a map by txid and answers each PIX API operation with a
 * status code and a JSON body. Requests are validated, and each failure is reported as a problem
 * object. Statuses advance only when queried, taken from script queues that create and
 * request_refund fill. settle makes a charge CONCLUIDA and gives it an end-to-end id, which refund
 * requests then use to find the charge. One counter, m_sequence, feeds locations, refund ids and
 * e2e ids.
 */
#include "sim/psp/psp_ledger.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace kv::sim {

namespace {

const QString kErrorBase = QStringLiteral("https://pix.bcb.gov.br/api/v2/error/");

bool matches(const QString& pattern, const QString& text)
{
    // anchoredPattern forces the whole text to match, so "12.345" fails the amount pattern. The
    // expression is compiled anew on each call.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// One to ten integer digits, a dot and exactly two decimals: "10.00" passes, while "10", "10.5"
// and "1,00" fail.
bool valid_amount(const QString& text) { return matches(QStringLiteral(R"(\d{1,10}\.\d{2})"), text); }

PspAnswer invalid_charge(const QString& detail)
{
    return psp_problem(400, QStringLiteral("CobOperacaoInvalida"), QStringLiteral("Cobrança inválida."), detail);
}

PspAnswer charge_not_found()
{
    return psp_problem(404, QStringLiteral("CobNaoEncontrado"), QStringLiteral("Cobrança não encontrada."),
                       QStringLiteral("Não há cobrança com o txid informado."));
}

// The problem in the debtor of a charge request; empty when there is none.
QString debtor_problem(const QJsonObject& devedor)
{
    // A charge may have no debtor; a missing or non-object devedor reaches here as an empty
    // object.
    if (devedor.isEmpty())
        return {};
    const bool cpf = devedor.contains(QStringLiteral("cpf"));
    const bool cnpj = devedor.contains(QStringLiteral("cnpj"));
    // Having both a CPF and a CNPJ, or neither, is rejected.
    if (cpf == cnpj)
        return QStringLiteral("O devedor deve ter um CPF ou um CNPJ.");
    if (cpf && !matches(QStringLiteral(R"(\d{11})"), devedor.value(QStringLiteral("cpf")).toString()))
        return QStringLiteral("O campo devedor.cpf não respeita o schema.");
    if (cnpj && !matches(QStringLiteral(R"(\d{14})"), devedor.value(QStringLiteral("cnpj")).toString()))
        return QStringLiteral("O campo devedor.cnpj não respeita o schema.");
    // The name is checked after the document, so a malformed CPF or CNPJ is reported before a
    // missing name.
    if (devedor.value(QStringLiteral("nome")).toString().trimmed().isEmpty())
        return QStringLiteral("O campo devedor.nome é obrigatório com CPF ou CNPJ.");
    return {};
}

// Moves the one-shot script into a queue and empties it, so only the next charge or refund uses
// it.
std::deque<std::string> queue_of(std::vector<std::string>& scripted)
{
    std::deque<std::string> queue(scripted.begin(), scripted.end());
    scripted.clear();
    return queue;
}

// The next scripted status, keeping the last one for the queries after it.
std::string next_status(std::deque<std::string>& scripted, const std::string& current)
{
    if (scripted.empty())
        return current;
    std::string status = scripted.front();
    // The last status is never popped: with ATIVA, ATIVA, CONCLUIDA, successive calls return
    // ATIVA, ATIVA, CONCLUIDA, then CONCLUIDA again.
    if (scripted.size() > 1)
        scripted.pop_front();
    return status;
}

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

// The type is kErrorBase followed by kind, and the HTTP status is repeated inside the body.
PspAnswer psp_problem(int status, const QString& kind, const QString& title, const QString& detail)
{
    return {status, QJsonObject{{QStringLiteral("type"), kErrorBase + kind},
                                {QStringLiteral("title"), title},
                                {QStringLiteral("status"), status},
                                {QStringLiteral("detail"), detail}}};
}

PspAnswer PspLedger::create(const std::string& txid, const QJsonObject& request, const std::string& now)
{
    // Checks run in order and only the first failure is answered, always as a 400 with the same
    // problem type.
    if (!matches(QStringLiteral("[a-zA-Z0-9]{26,35}"), text(txid)))
        return invalid_charge(QStringLiteral("O txid deve ter de 26 a 35 letras ou algarismos."));
    // A txid can be used only once, even after its charge was removed or paid.
    if (m_charges.count(txid))
        return invalid_charge(QStringLiteral("O txid informado já foi utilizado."));
    const QString valor = request.value(QStringLiteral("valor")).toObject().value(QStringLiteral("original")).toString();
    if (!valid_amount(valor))
        return invalid_charge(QStringLiteral("O campo valor.original não respeita o schema."));
    const QString chave = request.value(QStringLiteral("chave")).toString();
    if (chave.isEmpty())
        return invalid_charge(QStringLiteral("O campo chave é obrigatório."));
    const QJsonObject devedor = request.value(QStringLiteral("devedor")).toObject();
    if (const QString problem = debtor_problem(devedor); !problem.isEmpty())
        return invalid_charge(problem);

    PspCharge charge;
    charge.txid = txid;
    charge.criacao = now;
    // Defaults to 3600 seconds when calendario or its expiracao field is missing.
    charge.expiracao = request.value(QStringLiteral("calendario")).toObject().value(QStringLiteral("expiracao")).toInt(3600);
    // With host h, sequence 3 and a txid starting abcdefgh, this gives "h/qr/v2/cobv3abcdefgh".
    // The txid has at least 26 characters here, so substr has eight to take.
    charge.location = m_locationHost + "/qr/v2/cobv" + std::to_string(++m_sequence) + txid.substr(0, 8);
    charge.devedor = devedor;
    charge.valor = valor.toStdString();
    charge.chave = chave.toStdString();
    // A one-shot script from script_charge wins and is consumed. Otherwise the charge copies the
    // standing script, which stays for later charges.
    charge.scripted = m_nextCharge.empty() ? std::deque<std::string>(m_everyCharge.begin(), m_everyCharge.end())
                                           : queue_of(m_nextCharge);
    m_charges[txid] = charge;
    return {201, charge_json(charge)};
}

PspAnswer PspLedger::query(const std::string& txid, const std::string& now)
{
    const auto found = m_charges.find(txid);
    if (found == m_charges.end())
        return charge_not_found();
    PspCharge& charge = found->second;
    // Only an ATIVA charge moves on; a paid or removed charge answers unchanged.
    if (charge.status == "ATIVA") {
        const std::string status = next_status(charge.scripted, charge.status);
        // CONCLUIDA goes through settle, so the charge also gets its e2e id and payment time; any
        // other scripted status is simply stored.
        if (status == "CONCLUIDA")
            settle(charge, now);
        else
            charge.status = status;
    }
    return {200, charge_json(charge)};
}

PspAnswer PspLedger::revise(const std::string& txid, const QJsonObject& request)
{
    const auto found = m_charges.find(txid);
    if (found == m_charges.end())
        return charge_not_found();
    PspCharge& charge = found->second;
    const QString status = request.value(QStringLiteral("status")).toString();
    // An empty status is accepted: the revision is counted without changing the status.
    if (!status.isEmpty() && status != QLatin1String("REMOVIDA_PELO_USUARIO_RECEBEDOR"))
        return invalid_charge(QStringLiteral("O status só pode ser alterado para REMOVIDA_PELO_USUARIO_RECEBEDOR."));
    // Only an ATIVA charge can be revised, so a paid charge cannot be removed.
    if (charge.status != "ATIVA")
        return invalid_charge(QStringLiteral("A cobrança não está ATIVA: %1.").arg(text(charge.status)));
    if (!status.isEmpty()) {
        charge.status = status.toStdString();
        charge.scripted.clear();
    }
    ++charge.revisao;
    return {200, charge_json(charge)};
}

PspAnswer PspLedger::request_refund(const std::string& e2e, const std::string& id, const QJsonObject& request,
                                   const std::string& now)
{
    PspCharge* charge = by_e2e(e2e);
    if (!charge)
        return psp_problem(404, QStringLiteral("PixNaoEncontrado"), QStringLiteral("Pix não encontrado."),
                           QStringLiteral("Não há Pix recebido com o e2eid informado."));
    auto invalid = [](const QString& detail) {
        return psp_problem(400, QStringLiteral("DevolucaoOperacaoInvalida"), QStringLiteral("Devolução inválida."),
                           detail);
    };
    if (!matches(QStringLiteral("[a-zA-Z0-9]{1,35}"), text(id)))
        return invalid(QStringLiteral("O id da devolução deve ter de 1 a 35 letras ou algarismos."));
    if (charge->refunds.count(id))
        return invalid(QStringLiteral("O id da devolução informado já foi utilizado."));
    const QString valor = request.value(QStringLiteral("valor")).toString();
    if (!valid_amount(valor) || valor.toDouble() <= 0)
        return invalid(QStringLiteral("O campo valor não respeita o schema."));
    // Compares this refund's value with the charge's value. The 1e-9 tolerance lets an equal
    // amount pass despite rounding in the conversions.
    if (valor.toDouble() > std::stod(charge->valor) + 1e-9)
        return invalid(QStringLiteral("O valor da devolução excede o valor do Pix."));
    PspRefund refund;
    refund.id = id;
    // Made of D, eight characters of the e2e after its leading E, the first four characters of
    // now, and the next sequence number.
    refund.rtrId = "D" + e2e.substr(1, 8) + now.substr(0, 4) + std::to_string(++m_sequence);
    refund.valor = valor.toStdString();
    // Without a one-shot script the queue is empty and the refund stays EM_PROCESSAMENTO. With a
    // script, its first status applies at once, so DEVOLVIDO alone makes the refund DEVOLVIDO at
    // creation.
    refund.scripted = queue_of(m_nextRefund);
    refund.status = next_status(refund.scripted, refund.status);
    charge->refunds[id] = refund;
    return {201, refund_json(refund)};
}

PspAnswer PspLedger::query_refund(const std::string& e2e, const std::string& id)
{
    PspCharge* charge = by_e2e(e2e);
    // When no charge has that e2e, a value-initialized iterator fills the variable, and the null
    // check answers 404 before any comparison.
    const auto found = charge ? charge->refunds.find(id) : decltype(charge->refunds.end()){};
    if (!charge || found == charge->refunds.end())
        return psp_problem(404, QStringLiteral("DevolucaoNaoEncontrada"), QStringLiteral("Devolução não encontrada."),
                           QStringLiteral("Não há devolução com o e2eid e o id informados."));
    PspRefund& refund = found->second;
    // Once a refund leaves EM_PROCESSAMENTO, its status no longer changes.
    if (refund.status == "EM_PROCESSAMENTO")
        refund.status = next_status(refund.scripted, refund.status);
    return {200, refund_json(refund)};
}

bool PspLedger::pay(const std::string& txid, const std::string& now)
{
    const auto found = m_charges.find(txid);
    // Fails for an unknown txid or a charge no longer ATIVA, so a removed or already paid charge
    // is not paid again.
    if (found == m_charges.end() || found->second.status != "ATIVA")
        return false;
    settle(found->second, now);
    return true;
}

std::optional<PspCharge> PspLedger::charge(const std::string& txid) const
{
    const auto found = m_charges.find(txid);
    if (found == m_charges.end())
        return std::nullopt;
    return found->second;
}

PspCharge* PspLedger::by_e2e(const std::string& e2e)
{
    // Linear search over all charges; unpaid charges have an empty e2e and never match.
    for (auto& [txid, charge] : m_charges)
        if (!charge.e2e.empty() && charge.e2e == e2e)
            return &charge;
    return nullptr;
}

void PspLedger::settle(PspCharge& charge, const std::string& now)
{
    charge.status = "CONCLUIDA";
    charge.scripted.clear();
    charge.horarioPagamento = now;
    // E + payer's ISPB + yyyyMMddHHmm + 11 characters of the payer's own.
    std::string stamp;
    // Keeps the digits among the first 16 characters, so a time written yyyy-MM-ddTHH:mm yields
    // the twelve digits yyyyMMddHHmm.
    for (char c : now.substr(0, 16))
        if (c >= '0' && c <= '9')
            stamp += c;
    // 100000 plus the sequence gives at least six digits, followed by five txid characters, and
    // eleven are kept: sequence 7 and txid abcde… give 100007abcde.
    std::string tail = std::to_string(100000 + ++m_sequence) + charge.txid.substr(0, 5);
    charge.e2e = "E00000000" + stamp + tail.substr(0, 11);
}

QJsonObject PspLedger::charge_json(const PspCharge& charge) const
{
    QJsonObject json{
        {QStringLiteral("calendario"),
         QJsonObject{{QStringLiteral("criacao"), text(charge.criacao)}, {QStringLiteral("expiracao"), charge.expiracao}}},
        {QStringLiteral("txid"), text(charge.txid)},
        {QStringLiteral("revisao"), charge.revisao},
        {QStringLiteral("loc"), QJsonObject{{QStringLiteral("id"), m_sequence},
                                            {QStringLiteral("location"), text(charge.location)},
                                            {QStringLiteral("tipoCob"), QStringLiteral("cob")}}},
        {QStringLiteral("location"), text(charge.location)},
        {QStringLiteral("status"), text(charge.status)},
        {QStringLiteral("valor"), QJsonObject{{QStringLiteral("original"), text(charge.valor)}}},
        {QStringLiteral("chave"), text(charge.chave)},
    };
    if (!charge.devedor.isEmpty())
        json.insert(QStringLiteral("devedor"), charge.devedor);
    // The pix array appears only once the charge is paid, and lists its refunds in id order, as
    // the map keeps them.
    if (!charge.e2e.empty()) {
        QJsonArray refunds;
        for (const auto& [id, refund] : charge.refunds)
            refunds.append(refund_json(refund));
        json.insert(QStringLiteral("pix"), QJsonArray{QJsonObject{
                                               {QStringLiteral("endToEndId"), text(charge.e2e)},
                                               {QStringLiteral("txid"), text(charge.txid)},
                                               {QStringLiteral("valor"), text(charge.valor)},
                                               {QStringLiteral("horario"), text(charge.horarioPagamento)},
                                               {QStringLiteral("devolucoes"), refunds},
                                           }});
    }
    return json;
}

QJsonObject PspLedger::refund_json(const PspRefund& refund)
{
    return {{QStringLiteral("id"), text(refund.id)},
            {QStringLiteral("rtrId"), text(refund.rtrId)},
            {QStringLiteral("valor"), text(refund.valor)},
            {QStringLiteral("natureza"), QStringLiteral("ORIGINAL")},
            {QStringLiteral("status"), text(refund.status)}};
}

}  // namespace kv::sim
