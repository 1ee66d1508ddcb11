#pragma once

// A mail server that keeps what it is sent (RFC 5321), for tests and the
// demo: it listens on 127.0.0.1, accepts EHLO/HELO, MAIL, RCPT, DATA, RSET,
// NOOP and QUIT, authenticates with AUTH PLAIN or LOGIN (RFC 4954) against
// one configured user, and offers STARTTLS (RFC 3207) or TLS from the first
// byte when it has a certificate. With a certificate and STARTTLS, nothing
// but EHLO, STARTTLS, NOOP and QUIT is accepted before TLS, so a client that
// skips it fails as it would against a real provider. Each accepted message
// is kept in memory and, when a folder is given, as message-NNNN.eml.
//
// Usage:
//   SmtpSink::Config config;          // port 0: any free port
//   config.user = "loja"; config.password = "segredo";
//   config.certificateFile = "server.pem"; config.keyFile = "server.key";
//   SmtpSink sink(config);
//   ... send to 127.0.0.1:sink.port() ...
//   sink.messages();                  // what arrived

#include <openssl/ssl.h>

#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv::sim::smtp {

struct ReceivedMessage {
    std::string mailFrom;                 // the reverse path, without brackets
    std::vector<std::string> recipients;  // the forward paths, without brackets
    std::string user;                     // who authenticated; empty without AUTH
    bool tls = false;                     // whether the message came over TLS
    std::string data;                     // the message, dot-stuffing undone, CRLF line ends
    std::string file;                     // the .eml it was stored in; empty without a folder
};

class SmtpSink {
public:
    struct Config {
        int port = 0;
        std::string user;      // empty: no authentication asked for
        std::string password;
        std::string certificateFile;  // PEM; empty: no TLS at all
        std::string keyFile;
        bool implicitTls = false;     // TLS from the first byte instead of STARTTLS
        std::string folder;           // where messages are stored; empty: memory only
        std::chrono::milliseconds idle = std::chrono::seconds(30);
        std::size_t maxMessageBytes = 32 * 1024 * 1024;
    };
    using OnMessage = std::function<void(const ReceivedMessage&)>;

    // Listens at once; std::runtime_error when the port, the certificate or
    // the folder cannot be used. `onMessage` runs on a connection's thread.
    explicit SmtpSink(Config config, OnMessage onMessage = {});
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int port() const { return port_; }
    std::vector<ReceivedMessage> messages() const;
    // The replies of refused commands (AUTH with a wrong password...), in order.
    std::vector<std::string> refusals() const;
    void stop();

private:
    friend class Session;
    void serve();
    void keep(ReceivedMessage message);
    void refused(const std::string& reply);

    Config config_;
    OnMessage onMessage_;
    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<ReceivedMessage> messages_;
    std::vector<std::string> refusals_;
    std::list<std::thread> sessions_;
    std::thread acceptor_;
};

} // namespace kv::sim::smtp
