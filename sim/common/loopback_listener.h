#pragma once
// An HTTP or HTTPS server of a simulator, listening on 127.0.0.1 in a thread
// of its own.

#include <thread>

namespace httplib {
class Server;
}

namespace kv::sim {

class LoopbackListener {
public:
    explicit LoopbackListener(httplib::Server& server) : server_(server) {}
    ~LoopbackListener() { stop(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Binds `port` (0: any free one) and returns once the server accepts
    // connections, so that a stop() right after is never lost; the port
    // bound. Throws std::runtime_error when it cannot listen. A second call
    // while running returns the port already bound.
    int start(int port);
    void stop();
    int port() const { return port_; }

private:
    httplib::Server& server_;
    std::thread thread_;
    int port_ = -1;
};

} // namespace kv::sim
