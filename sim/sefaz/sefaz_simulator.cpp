#include "sim/sefaz/sefaz_simulator.h"

#include "sim/sefaz/schema_set.h"
#include "sim/sefaz/services.h"
#include "sim/sefaz/soap.h"
#include "sim/sefaz/transmitter_certificate.h"

#include "sim/common/loopback_listener.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <sys/socket.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace kv::sim {

namespace {

struct PemFile {
    explicit PemFile(const std::string& path) : file(std::fopen(path.c_str(), "r"))
    {
        if (!file)
            throw std::runtime_error("cannot read " + path);
    }
    ~PemFile() { std::fclose(file); }
    FILE* file;
};

// Far above any batch the layouts allow (50 documents of at most 500 KB in all).
constexpr size_t kMaxRequestBytes = 4 * 1024 * 1024;

using Handler = ServiceAnswer (*)(ServiceContext&, xmlDoc*);

Handler handler_of(SefazService service)
{
    switch (service) {
    case SefazService::Autorizacao: return authorise;
    case SefazService::RetAutorizacao: return receipt_result;
    case SefazService::ConsultaProtocolo: return consult_document;
    case SefazService::StatusServico: return service_status;
    case SefazService::RecepcaoEvento: return register_events;
    case SefazService::Inutilizacao: return void_numbers;
    case SefazService::ConsultaCadastro: return consult_taxpayer;
    }
    return nullptr;
}

}  // namespace

class SefazSimulator::Impl {
public:
    explicit Impl(SefazSimulatorConfig configuration)
        : config(std::move(configuration)), schemas(config.schemaDir),
          server(config.certFile.c_str(), config.keyFile.c_str(), config.ca_file.c_str())
    {
        if (!server.is_valid())
            throw std::runtime_error("HTTPS server cannot use " + config.certFile + ", " + config.keyFile + " and "
                                     + config.ca_file);
        if (!std::filesystem::exists(config.schemaDir + "/enviNFe_v4.00.xsd"))
            throw std::runtime_error("no NF-e 4.00 schemas in " + config.schemaDir);
        trusted = X509_STORE_new();
        if (X509_STORE_load_file(trusted, config.ca_file.c_str()) != 1)
            throw std::runtime_error("cannot load the authority " + config.ca_file);
        serverKey = PEM_read_PrivateKey(PemFile(config.keyFile).file, nullptr, nullptr, nullptr);
        serverCert = PEM_read_X509(PemFile(config.certFile).file, nullptr, nullptr, nullptr);
        if (!serverKey || !serverCert)
            throw std::runtime_error("cannot load the server key or certificate");
        // The library's default also sets SO_REUSEPORT, which would let a second
        // simulator share the port and take requests meant for the first.
        server.set_socket_options([](socket_t socket) {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        server.set_keep_alive_timeout(1);
        server.set_payload_max_length(kMaxRequestBytes);
        server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        });
    }

    ~Impl()
    {
        stop();
        X509_STORE_free(trusted);
        EVP_PKEY_free(serverKey);
        X509_free(serverCert);
    }

    void start() { listener.start(config.port); }
    void stop() { listener.stop(); }

    void serve(const httplib::Request& request, httplib::Response& response)
    {
        const auto service = service_from_path(request.path);
        if (!service) {
            response.status = 404;
            return;
        }
        const ScriptedAnswer scripted = take_script(*service);
        const size_t index = record(*service, request);
        if (scripted.delay.count() > 0)
            std::this_thread::sleep_for(scripted.delay);
        if (scripted.dropConnection) {
            ::shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
            return;
        }
        if (scripted.garbledBody) {
            response.set_content("<soap12:Envelope><soap12:Body><nfeResultMsg>\x01 ruido", "application/soap+xml; charset=utf-8");
            return;
        }

        std::lock_guard lock(processing);
        std::string error;
        XmlDocPtr message = soap_message(request.body, *service, error);
        if (!message) {
            response.status = 500;
            response.set_content(soap_fault(error), "application/soap+xml; charset=utf-8");
            return;
        }
        const Clock::time_point received = clock();
        const int transmitter = transmitter_rejection(request.ssl, trusted, received);
        ServiceContext context{config,     state,    schemas, trusted, serverKey, serverCert, received,
                               transmitter ? transmitter : scripted.forcedCStat};
        try {
            const ServiceAnswer answer = handler_of(*service)(context, message.get());
            set_recorded_status(index, answer.cStat);
            std::string body = soap_response(*service, answer.xml);
            if (scripted.rewrite)
                body = scripted.rewrite(std::move(body));
            response.set_content(body, "application/soap+xml; charset=utf-8");
        } catch (const std::exception& failure) {
            response.status = 500;
            response.set_content(soap_fault(failure.what()), "application/soap+xml; charset=utf-8");
        }
    }

    ScriptedAnswer take_script(SefazService service)
    {
        std::lock_guard lock(bookkeeping);
        const auto found = scripts.find(service);
        if (found == scripts.end())
            return {};
        ScriptedAnswer answer = found->second;
        if (found->second.times > 0 && --found->second.times == 0)
            scripts.erase(found);
        return answer;
    }

    size_t record(SefazService service, const httplib::Request& request)
    {
        std::lock_guard lock(bookkeeping);
        log.push_back({service, request.path, request.body, 0});
        return log.size() - 1;
    }

    void set_recorded_status(size_t index, int cStat)
    {
        std::lock_guard lock(bookkeeping);
        if (index < log.size())
            log[index].cStat = cStat;
    }

    SefazSimulatorConfig config;
    SefazState state;
    SchemaSet schemas;
    httplib::SSLServer server;
    LoopbackListener listener{server};
    X509_STORE* trusted = nullptr;
    EVP_PKEY* serverKey = nullptr;
    X509* serverCert = nullptr;
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };

    std::mutex processing;   // one request at a time through state and schemas
    mutable std::mutex bookkeeping;  // scripts and the request log
    std::map<SefazService, ScriptedAnswer> scripts;
    std::vector<RecordedRequest> log;
};

SefazSimulator::SefazSimulator(SefazSimulatorConfig config) : m_impl(std::make_unique<Impl>(std::move(config))) {}

SefazSimulator::~SefazSimulator() = default;

void SefazSimulator::start() { m_impl->start(); }

void SefazSimulator::stop() { m_impl->stop(); }

int SefazSimulator::port() const { return m_impl->listener.port(); }

std::string SefazSimulator::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port()); }

std::string SefazSimulator::url(SefazService service) const
{
    return baseUrl() + "/ws/" + serviceName(service) + ".asmx";
}

void SefazSimulator::script(SefazService service, ScriptedAnswer answer)
{
    std::lock_guard lock(m_impl->bookkeeping);
    m_impl->scripts[service] = answer;
}

void SefazSimulator::clear_scripts()
{
    std::lock_guard lock(m_impl->bookkeeping);
    m_impl->scripts.clear();
}

void SefazSimulator::setClock(std::function<Clock::time_point()> clock)
{
    std::lock_guard lock(m_impl->processing);
    m_impl->clock = std::move(clock);
}

void SefazSimulator::deny_issuer(const std::string& cnpj)
{
    std::lock_guard lock(m_impl->processing);
    m_impl->config.deniedIssuers.insert(cnpj);
}

void SefazSimulator::deny_recipient(const std::string& cpfOrCnpj)
{
    std::lock_guard lock(m_impl->processing);
    m_impl->config.deniedRecipients.insert(cpfOrCnpj);
}

std::vector<RecordedRequest> SefazSimulator::requests() const
{
    std::lock_guard lock(m_impl->bookkeeping);
    return m_impl->log;
}

void SefazSimulator::clear_requests()
{
    std::lock_guard lock(m_impl->bookkeeping);
    m_impl->log.clear();
}

SefazState& SefazSimulator::state() { return m_impl->state; }

}  // namespace kv::sim
