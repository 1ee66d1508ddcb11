#pragma once

// One client connection of the sink: plain at first, TLS once it is started
// (at once for implicit TLS, after STARTTLS otherwise). Reads whole lines and
// gives up on a client that says nothing for too long or when the sink stops.

#include <openssl/ssl.h>

#include <chrono>
#include <optional>
#include <string>

namespace kv::sim::smtp {

class Channel {
public:
    // Takes ownership of the socket; `stop` is a descriptor that becomes
    // readable when the sink stops.
    Channel(int socket, int stop, std::chrono::milliseconds idle);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // The next line without its CRLF (a bare LF is accepted as well);
    // nothing when the client went away, stayed silent, the sink stopped or
    // the line is longer than `limit` (then `too_long` is set).
    std::optional<std::string> read_line(std::size_t limit);
    bool too_long() const { return too_long_; }
    bool write(const std::string& text);

    // The TLS handshake as the server; false when it failed.
    bool start_tls(SSL_CTX* context);
    bool secure() const { return ssl_ != nullptr; }

private:
    bool fill();

    int socket_;
    int stop_;
    std::chrono::milliseconds idle_;
    SSL* ssl_ = nullptr;
    std::string buffer_;
    bool too_long_ = false;
};

} // namespace kv::sim::smtp
