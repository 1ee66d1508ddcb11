#pragma once
// The HTTP client of every exchange of the terminal with a service (the file
// service, the lookups, the card gateway): the same time-outs and headers for
// all, and a client of its own for each exchange.

#include <QByteArray>

#include <chrono>
#include <optional>

namespace kv::platform {

struct HttpAnswer {
    long status = 0;
    QByteArray body;
};

class ClienteHttpServico {
public:
    // 5000 ms to connect, and the exchange given up after 5000 ms without a byte
    // either way.
    static constexpr std::chrono::milliseconds kTimeout{5000};
    static constexpr const char* kFormContent = "application/x-www-form-urlencoded";

    // A body beyond `max_body` bytes fails the exchange rather than filling
    // memory. `timeout` serves both the connection and the silence (a service
    // that looks far for its answer is given longer).
    explicit ClienteHttpServico(qint64 max_body, std::chrono::milliseconds timeout = kTimeout)
        : maxBody_(max_body), timeout_(timeout) {}

    // Nothing when the exchange itself failed: no connection, a time-out, a
    // name that did not resolve, a body too large, any error of the transfer.
    std::optional<HttpAnswer> post(const QByteArray& url, const QByteArray& form_body,
                                   const QByteArray& content_type = kFormContent) const;
    std::optional<HttpAnswer> get(const QByteArray& url) const;

private:
    std::optional<HttpAnswer> exchange(const QByteArray& url, const QByteArray* body, const QByteArray& content_type) const;

    qint64 maxBody_;
    std::chrono::milliseconds timeout_;
};

} // namespace kv::platform
