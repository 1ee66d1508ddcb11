#include "platform/raw_print_routes.h"
#include "platform/raw_printer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kv::platform {
namespace {

// A printer that is off or unplugged must not hold the counter for long.
constexpr int kConnectTimeoutMs = 5000;
constexpr int kSendTimeoutMs = 15000;

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

bool wait_for(int fd, short events, int timeout_ms)
{
    pollfd p{fd, events, 0};
    int r;
    do
        r = ::poll(&p, 1, timeout_ms);
    while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & (events | POLLERR | POLLHUP));
}

bool connected(int fd, const addrinfo& address)
{
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0)
        return true;
    if (errno != EINPROGRESS || !wait_for(fd, POLLOUT, kConnectTimeoutMs))
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// A connected non-blocking socket, or -1.
int connect_to(const addrinfo& address)
{
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd >= 0 && !connected(fd, address)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString sending_failed(const QString& host)
{
    return QStringLiteral("A impressora %1 não recebeu o documento inteiro: %2")
        .arg(host, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

void send_to_socket(const QString& host, quint16 port, const QByteArray& bytes)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        throw PrintError(kImpressoraNaoEncontrada);
    int fd = -1;
    for (const addrinfo* a = found; a && fd < 0; a = a->ai_next)
        fd = connect_to(*a);
    ::freeaddrinfo(found);
    if (fd < 0)
        throw PrintError(kImpressoraNaoEncontrada);
    Socket socket(fd);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_for(fd, POLLOUT, kSendTimeoutMs))
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            errno = ETIMEDOUT;
        throw PrintError(sending_failed(host));
    }
    // The end of the job is the end of the connection.
    ::shutdown(fd, SHUT_WR);
}

} // namespace kv::platform
