#pragma once

#include "platform/reachability.h"

#include <QString>

#include <chrono>

namespace kv::platform {

// Opens a TCP connection to a well-known host: a counter whose line is down
// finds out in about a second instead of waiting for a web service's
// time-out. A round is one connection, and after a failure a second one
// 50 ms later; up to six rounds, 100 ms apart, until one connects. Name
// resolution is bounded by the system resolver, not by these time-outs.
class TcpReachability final : public Reachability {
public:
    TcpReachability(QString host, int port, std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
    bool reachable() override;

private:
    bool connects() const;

    QString host_;
    int port_;
    std::chrono::milliseconds timeout_;
};

} // namespace kv::platform
