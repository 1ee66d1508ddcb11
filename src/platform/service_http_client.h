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
    // A body beyond `max_body` bytes fails the exchange rather than filling memory.
    explicit ClienteHttpServico(qint64 max_body) : maxBody_(max_body) {}

    // Nothing when the exchange itself failed: no connection, a time-out, a
    // name that did not resolve, a body too large, any error of the transfer.
    std::optional<HttpAnswer> post(const QByteArray& url, const QByteArray& form_body) const;
    std::optional<HttpAnswer> get(const QByteArray& url) const;

    // 5000 ms to connect, and the exchange given up after 5000 ms without a byte
    // either way.
    static constexpr std::chrono::milliseconds kTimeout{5000};

private:
    std::optional<HttpAnswer> exchange(const QByteArray& url, const QByteArray* form_body) const;

    qint64 maxBody_;
};

} // namespace kv::platform
