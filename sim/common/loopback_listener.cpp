#include "sim/common/loopback_listener.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace kv::sim {

int LoopbackListener::start(int port)
{
    if (thread_.joinable())
        return port_;
    port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_.is_running()) {
        // Joins the thread before throwing, so no running thread is left behind.
        stop();
        throw std::runtime_error("the server on 127.0.0.1:" + std::to_string(port_) + " did not start");
    }
    return port_;
}

void LoopbackListener::stop()
{
    if (!thread_.joinable())
        return;
    server_.stop();
    thread_.join();
}

} // namespace kv::sim
