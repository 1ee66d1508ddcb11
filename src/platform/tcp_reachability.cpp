#include "platform/tcp_reachability.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <thread>

namespace kv::platform {
namespace {

constexpr int kRodadas = 6;
constexpr std::chrono::milliseconds kEntreRodadas{100};
constexpr std::chrono::milliseconds kSegundaTentativa{50};

struct AddrinfoFree {
    void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

// A non-blocking connect bounded by `timeout`; the descriptor is always closed.
bool connect_within(const addrinfo& endereco, std::chrono::milliseconds timeout)
{
    const int fd = ::socket(endereco.ai_family, endereco.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, endereco.ai_protocol);
    if (fd < 0)
        return false;
    bool ligado = ::connect(fd, endereco.ai_addr, endereco.ai_addrlen) == 0;
    if (!ligado && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) == 1) {
            int erro = 0;
            socklen_t tamanho = sizeof erro;
            ligado = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &tamanho) == 0 && erro == 0;
        }
    }
    ::close(fd);
    return ligado;
}

} // namespace

TcpReachability::TcpReachability(QString host, int port, std::chrono::milliseconds timeout)
    : host_(std::move(host)), port_(port), timeout_(timeout)
{
}

bool TcpReachability::connects() const
{
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(host_.toUtf8().constData(), QByteArray::number(port_).constData(), &dica, &lista) != 0)
        return false;
    const std::unique_ptr<addrinfo, AddrinfoFree> dono(lista);
    for (const addrinfo* a = lista; a; a = a->ai_next)
        if (connect_within(*a, timeout_))
            return true;
    return false;
}

bool TcpReachability::reachable()
{
    if (host_.trimmed().isEmpty() || port_ <= 0 || port_ > 65535)
        return false;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        if (rodada > 0)
            std::this_thread::sleep_for(kEntreRodadas);
        if (connects())
            return true;
        std::this_thread::sleep_for(kSegundaTentativa);
        if (connects())
            return true;
    }
    return false;
}

} // namespace kv::platform
