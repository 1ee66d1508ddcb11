#include "sim/psp/psp_simulator.h"

#include "sim/common/loopback_listener.h"

#include <httplib.h>
#include <sys/socket.h>

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>

#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace kv::sim {

namespace {

constexpr size_t kMaxRequestBytes = 64 * 1024;

std::string now_text()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

QJsonObject parse_object(const std::string& body, bool& ok)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    ok = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

void send(httplib::Response& response, const PspAnswer& answer)
{
    response.status = answer.status;
    response.set_content(QJsonDocument(answer.body).toJson(QJsonDocument::Compact).toStdString(),
                         answer.problem() ? "application/problem+json" : "application/json");
}

std::string random_token()
{
    static std::mt19937_64 engine{std::random_device{}()};
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string token;
    for (int i = 0; i < 40; ++i)
        token += alphabet[engine() % (sizeof alphabet - 1)];
    return token;
}

}  // namespace

class PspSimulator::Impl {
public:
    explicit Impl(PspSimulatorConfig configuration)
        : config(std::move(configuration)), ledger(config.locationHost),
          server(config.certFile.c_str(), config.keyFile.c_str(), config.caFile.c_str())
    {
        if (!server.is_valid())
            throw std::runtime_error("HTTPS server cannot use " + config.certFile + ", " + config.keyFile + " and "
                                     + config.caFile);
        // The library's default also sets SO_REUSEPORT, which would let a second
        // simulator share the port and take requests meant for the first.
        server.set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        ledger.script_every_charge(config.everyCharge);
        server.set_keep_alive_timeout(1);
        server.set_payload_max_length(kMaxRequestBytes);
        server.Post("/oauth/token", [this](const auto& request, auto& response) {
            serve(PspOperation::Token, request, response);
        });
        server.Put(R"(/cob/([^/]+))", [this](const auto& request, auto& response) {
            serve(PspOperation::CreateCharge, request, response);
        });
        server.Get(R"(/cob/([^/]+))", [this](const auto& request, auto& response) {
            serve(PspOperation::QueryCharge, request, response);
        });
        server.Patch(R"(/cob/([^/]+))", [this](const auto& request, auto& response) {
            serve(PspOperation::ReviseCharge, request, response);
        });
        server.Put(R"(/pix/([^/]+)/devolucao/([^/]+))", [this](const auto& request, auto& response) {
            serve(PspOperation::RequestRefund, request, response);
        });
        server.Get(R"(/pix/([^/]+)/devolucao/([^/]+))", [this](const auto& request, auto& response) {
            serve(PspOperation::QueryRefund, request, response);
        });
    }

    ~Impl() { stop(); }

    void start() { listener.start(config.port); }
    void stop() { listener.stop(); }

    void serve(PspOperation operation, const httplib::Request& request, httplib::Response& response)
    {
        const size_t index = record(operation, request);
        if (const std::optional<PspFailure> failure = take_failure(operation)) {
            if (failure->delay.count() > 0)
                std::this_thread::sleep_for(failure->delay);
            if (failure->drop || failure->status == 0) {
                ::shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
                return;
            }
            send(response, psp_problem(failure->status, QStringLiteral("ServicoIndisponivel"),
                                       QString::fromStdString(failure->title),
                                       QString::fromStdString(failure->detail)));
        } else {
            std::lock_guard lock(state);
            send(response, operation == PspOperation::Token ? token(request) : api(operation, request));
        }
        std::lock_guard lock(bookkeeping);
        log[index].status = response.status;
    }

    PspAnswer token(const httplib::Request& request)
    {
        const std::string expected = "Basic "
                                     + QByteArray::fromStdString(config.clientId + ":" + config.clientSecret)
                                           .toBase64()
                                           .toStdString();
        if (request.get_header_value("Authorization") != expected
            || request.get_param_value("grant_type") != "client_credentials")
            return {401, QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_client")}}};
        const std::string issued = random_token();
        tokens.push_back(issued);
        return {200, QJsonObject{{QStringLiteral("access_token"), QString::fromStdString(issued)},
                                 {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                                 {QStringLiteral("expires_in"), config.tokenSeconds},
                                 {QStringLiteral("scope"), QString::fromStdString(request.get_param_value("scope"))}}};
    }

    PspAnswer api(PspOperation operation, const httplib::Request& request)
    {
        const std::string bearer = request.get_header_value("Authorization");
        bool known = false;
        for (const std::string& issued : tokens)
            known = known || bearer == "Bearer " + issued;
        if (!known)
            return psp_problem(401, QStringLiteral("AcessoNegado"), QStringLiteral("Acesso negado."),
                               QStringLiteral("Token de acesso ausente ou inválido."));
        bool ok = true;
        const QJsonObject body = request.body.empty() ? QJsonObject{} : parse_object(request.body, ok);
        if (!ok)
            return psp_problem(400, QStringLiteral("RequisicaoInvalida"), QStringLiteral("Requisição inválida."),
                               QStringLiteral("O corpo da requisição não é um objeto JSON."));
        const std::string first = request.matches[1];
        switch (operation) {
        case PspOperation::CreateCharge: return ledger.create(first, body, now_text());
        case PspOperation::QueryCharge: return ledger.query(first, now_text());
        case PspOperation::ReviseCharge: return ledger.revise(first, body);
        case PspOperation::RequestRefund: return ledger.request_refund(first, request.matches[2], body, now_text());
        case PspOperation::QueryRefund: return ledger.query_refund(first, request.matches[2]);
        case PspOperation::Token: break;
        }
        return psp_problem(404, QStringLiteral("NaoEncontrado"), QStringLiteral("Não encontrado."), {});
    }

    std::optional<PspFailure> take_failure(PspOperation operation)
    {
        std::lock_guard lock(bookkeeping);
        const auto found = failures.find(operation);
        if (found == failures.end())
            return std::nullopt;
        PspFailure failure = found->second;
        if (found->second.times > 0 && --found->second.times == 0)
            failures.erase(found);
        return failure;
    }

    size_t record(PspOperation operation, const httplib::Request& request)
    {
        std::lock_guard lock(bookkeeping);
        log.push_back({operation, request.method, request.path, request.body, 0});
        return log.size() - 1;
    }

    PspSimulatorConfig config;
    PspLedger ledger;
    std::vector<std::string> tokens;
    httplib::SSLServer server;
    LoopbackListener listener{server};

    std::mutex state;                // the ledger and the tokens
    mutable std::mutex bookkeeping;  // failures and the request log
    std::map<PspOperation, PspFailure> failures;
    std::vector<PspRequest> log;
};

PspSimulator::PspSimulator(PspSimulatorConfig config) : m_impl(std::make_unique<Impl>(std::move(config))) {}

PspSimulator::~PspSimulator() = default;

void PspSimulator::start() { m_impl->start(); }

void PspSimulator::stop() { m_impl->stop(); }

int PspSimulator::port() const { return m_impl->listener.port(); }

std::string PspSimulator::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port()); }

void PspSimulator::script_charge(std::vector<std::string> statuses)
{
    std::lock_guard lock(m_impl->state);
    m_impl->ledger.script_charge(std::move(statuses));
}

void PspSimulator::script_refund(std::vector<std::string> statuses)
{
    std::lock_guard lock(m_impl->state);
    m_impl->ledger.script_refund(std::move(statuses));
}

void PspSimulator::fail(PspOperation operation, PspFailure failure)
{
    std::lock_guard lock(m_impl->bookkeeping);
    m_impl->failures[operation] = std::move(failure);
}

void PspSimulator::clear_failures()
{
    std::lock_guard lock(m_impl->bookkeeping);
    m_impl->failures.clear();
}

bool PspSimulator::pay(const std::string& txid)
{
    std::lock_guard lock(m_impl->state);
    return m_impl->ledger.pay(txid, now_text());
}

std::optional<PspCharge> PspSimulator::charge(const std::string& txid) const
{
    std::lock_guard lock(m_impl->state);
    return m_impl->ledger.charge(txid);
}

std::vector<PspRequest> PspSimulator::requests() const
{
    std::lock_guard lock(m_impl->bookkeeping);
    return m_impl->log;
}

int PspSimulator::count(PspOperation operation) const
{
    std::lock_guard lock(m_impl->bookkeeping);
    int total = 0;
    for (const PspRequest& request : m_impl->log)
        total += request.operation == operation;
    return total;
}

void PspSimulator::clear_requests()
{
    std::lock_guard lock(m_impl->bookkeeping);
    m_impl->log.clear();
}

}  // namespace kv::sim
