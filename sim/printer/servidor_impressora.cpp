/*
 * Runs a loopback TCP listener on its own thread. atender polls the listening socket together with
 * the read end of a stop pipe and accepts one connection at a time. receber then collects that
 * connection's bytes until the peer closes, the idle pause elapses or a stop is signalled, and the
 * callback gets the job. parar wakes the thread by writing one byte into the pipe, and the
 * destructor calls parar before closing the descriptors the thread polls.
 */
#include "sim/printer/servidor_impressora.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kv::sim::impressora {

namespace {

std::runtime_error falha(const std::string& o_que)
{
    return std::runtime_error(o_que + ": " + std::strerror(errno));
}

} // namespace

ServidorImpressora::ServidorImpressora(int porta, AoReceber ao_receber, std::chrono::milliseconds pausa_fim_de_trabalho)
    : ao_receber_(std::move(ao_receber)), pausa_(pausa_fim_de_trabalho)
{
    // Port 0 passes this check and lets the kernel pick a free port, read back with getsockname
    // below.
    if (porta < 0 || porta > 65535)
        throw std::runtime_error("invalid port " + std::to_string(porta));
    escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (escuta_ < 0)
        throw falha("socket");
    const int sim = 1;
    ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(uint16_t(porta));
    socklen_t tamanho = sizeof endereco;
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) < 0
        || ::listen(escuta_, 16) < 0
        || ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) < 0
        || ::pipe2(aviso_parada_, O_CLOEXEC) < 0) {
        // Built before close so that errno still describes the failed call. The listening socket
        // is closed whichever step failed.
        const std::runtime_error erro = falha("cannot listen on 127.0.0.1:" + std::to_string(porta));
        ::close(escuta_);
        throw erro;
    }
    porta_ = ntohs(endereco.sin_port);
    // Started last, once every descriptor it polls is open and porta_ is set.
    fio_ = std::thread([this] { atender(); });
}

ServidorImpressora::~ServidorImpressora()
{
    parar();
    ::close(escuta_);
    ::close(aviso_parada_[0]);
    ::close(aviso_parada_[1]);
}

void ServidorImpressora::parar()
{
    // A second call, or the destructor after an explicit parar, finds the thread already joined
    // and returns.
    if (!fio_.joinable())
        return;
    const char aviso = 0;
    // The byte's value is irrelevant. Nothing reads it back, so the pipe stays readable and both
    // atender and a receber in progress see the stop.
    [[maybe_unused]] const auto escrito = ::write(aviso_parada_[1], &aviso, 1);
    fio_.join();
}

void ServidorImpressora::atender()
{
    for (;;) {
        pollfd esperas[2] = {{escuta_, POLLIN, 0}, {aviso_parada_[0], POLLIN, 0}};
        if (::poll(esperas, 2, -1) < 0 && errno != EINTR)
            return;
        // A stop is honoured before a pending connection.
        if (esperas[1].revents)
            return;
        if (!esperas[0].revents)
            continue;
        const int conexao = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexao < 0)
            continue;
        // Clients are served one after another; others wait in the listen backlog of 16 until this
        // one is done.
        const QByteArray trabalho = receber(conexao);
        ::close(conexao);
        if (!trabalho.isEmpty())
            ao_receber_(trabalho);
    }
}

QByteArray ServidorImpressora::receber(int conexao)
{
    QByteArray trabalho;
    char bloco[8192];
    for (;;) {
        pollfd esperas[2] = {{conexao, POLLIN, 0}, {aviso_parada_[0], POLLIN, 0}};
        // The pause restarts after every read, so it measures silence and not total time: with 5
        // s, a sender writing every second is never cut off.
        const int prontos = ::poll(esperas, 2, int(pausa_.count()));
        if (prontos < 0 && errno == EINTR)
            continue;
        // A timeout (0 ready) or a stop ends the job with whatever has arrived, which is still
        // handed to the callback.
        if (prontos <= 0 || esperas[1].revents)
            return trabalho;
        const ssize_t lidos = ::read(conexao, bloco, sizeof bloco);
        if (lidos < 0 && errno == EINTR)
            continue;
        // Zero means the peer closed; a read error also ends the job with what was read so far.
        if (lidos <= 0)
            return trabalho;
        trabalho.append(bloco, lidos);
    }
}

} // namespace kv::sim::impressora
