#include "sim/smtp/smtp_sink.h"

#include "sim/smtp/channel.h"
#include "sim/smtp/session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kv::sim::smtp {
namespace {

std::runtime_error failure(const std::string& what)
{
    return std::runtime_error(what + ": " + std::strerror(errno));
}

SSL_CTX* tls_context(const SmtpSink::Config& config)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        throw std::runtime_error("cannot create a TLS context");
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(context, config.certificateFile.c_str()) != 1
        || SSL_CTX_use_PrivateKey_file(context, config.keyFile.c_str(), SSL_FILETYPE_PEM) != 1
        || SSL_CTX_check_private_key(context) != 1) {
        SSL_CTX_free(context);
        throw std::runtime_error("cannot use the certificate " + config.certificateFile + " with the key " + config.keyFile);
    }
    return context;
}

} // namespace

SmtpSink::SmtpSink(Config config, OnMessage onMessage) : config_(std::move(config)), onMessage_(std::move(onMessage))
{
    if (config_.port < 0 || config_.port > 65535)
        throw std::runtime_error("invalid port " + std::to_string(config_.port));
    if (config_.implicitTls && config_.certificateFile.empty())
        throw std::runtime_error("implicit TLS needs a certificate");
    if (!config_.folder.empty())
        std::filesystem::create_directories(config_.folder);
    if (!config_.certificateFile.empty())
        tls_ = tls_context(config_);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        SSL_CTX_free(tls_);
        throw failure("socket");
    }
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(config_.port));
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0
        || ::listen(listener_, 16) < 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) < 0
        || ::pipe2(stopPipe_, O_CLOEXEC) < 0) {
        const std::runtime_error error = failure("cannot listen on 127.0.0.1:" + std::to_string(config_.port));
        ::close(listener_);
        SSL_CTX_free(tls_);
        throw error;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { serve(); });
}

SmtpSink::~SmtpSink()
{
    stop();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
    SSL_CTX_free(tls_);
}

void SmtpSink::stop()
{
    if (!acceptor_.joinable())
        return;
    // The pipe stays readable: every connection's wait sees it too.
    const char signal = 0;
    [[maybe_unused]] const auto written = ::write(stopPipe_[1], &signal, 1);
    acceptor_.join();
    for (std::thread& session : sessions_)
        session.join();
    sessions_.clear();
}

void SmtpSink::serve()
{
    for (;;) {
        pollfd waits[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents)
            return;
        if (!waits[0].revents)
            continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        sessions_.emplace_back([this, connection] {
            Channel channel(connection, stopPipe_[0], config_.idle);
            if (config_.implicitTls && !channel.start_tls(tls_)) {
                refused("TLS handshake failed");
                return;
            }
            Session(*this, channel).run();
        });
    }
}

void SmtpSink::keep(ReceivedMessage message)
{
    {
        const std::lock_guard lock(mutex_);
        if (!config_.folder.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "message-%04zu.eml", messages_.size() + 1);
            message.file = (std::filesystem::path(config_.folder) / name).string();
            std::ofstream(message.file, std::ios::binary) << message.data;
        }
        messages_.push_back(message);
    }
    if (onMessage_)
        onMessage_(message);
}

void SmtpSink::refused(const std::string& reply)
{
    const std::lock_guard lock(mutex_);
    refusals_.push_back(reply);
}

std::vector<ReceivedMessage> SmtpSink::messages() const
{
    const std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::string> SmtpSink::refusals() const
{
    const std::lock_guard lock(mutex_);
    return refusals_;
}

} // namespace kv::sim::smtp
