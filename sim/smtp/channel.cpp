#include "sim/smtp/channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kv::sim::smtp {

Channel::Channel(int socket, int stop, std::chrono::milliseconds idle) : socket_(socket), stop_(stop), idle_(idle) {}

Channel::~Channel()
{
    if (ssl_) {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    ::close(socket_);
}

bool Channel::fill()
{
    char block[16384];
    for (;;) {
        // Bytes TLS has already decrypted are not seen by poll.
        if (!ssl_ || SSL_pending(ssl_) == 0) {
            pollfd waits[2] = {{socket_, POLLIN, 0}, {stop_, POLLIN, 0}};
            const int ready = ::poll(waits, 2, int(idle_.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0 || waits[1].revents)
                return false;
        }
        const int n = ssl_ ? SSL_read(ssl_, block, sizeof block) : int(::read(socket_, block, sizeof block));
        if (n < 0 && !ssl_ && errno == EINTR)
            continue;
        if (n < 0 && ssl_ && SSL_get_error(ssl_, n) == SSL_ERROR_WANT_READ)
            continue;
        if (n <= 0)
            return false;
        buffer_.append(block, std::size_t(n));
        return true;
    }
}

std::optional<std::string> Channel::read_line(std::size_t limit)
{
    for (;;) {
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            if (end > limit) {
                too_long_ = true;
                return std::nullopt;
            }
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        if (buffer_.size() > limit) {
            too_long_ = true;
            return std::nullopt;
        }
        if (!fill())
            return std::nullopt;
    }
}

bool Channel::write(const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        const int n = ssl_ ? SSL_write(ssl_, text.data() + sent, int(text.size() - sent))
                           : int(::send(socket_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL));
        if (n < 0 && !ssl_ && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

bool Channel::start_tls(SSL_CTX* context)
{
    // Anything the client sent after STARTTLS and before the handshake would
    // be a plaintext injection into the secure session: refused (RFC 3207, 4.2).
    if (!buffer_.empty())
        return false;
    SSL* ssl = SSL_new(context);
    if (!ssl || SSL_set_fd(ssl, socket_) != 1) {
        SSL_free(ssl);
        return false;
    }
    timeval limit{};
    limit.tv_sec = idle_.count() / 1000;
    limit.tv_usec = (idle_.count() % 1000) * 1000;
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    // Kept afterwards too: a read of TLS waits for a whole record, which a
    // client that stalls midway would otherwise make endless.
    const bool done = SSL_accept(ssl) == 1;
    if (!done) {
        SSL_free(ssl);
        return false;
    }
    ssl_ = ssl;
    return true;
}

} // namespace kv::sim::smtp
