#include "tests/sim/smtp/conversa_smtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kv::sim::smtp::test {

ConversaSmtp::ConversaSmtp(int porta)
{
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(uint16_t(porta));
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0)
        throw std::runtime_error("cannot connect to the sink");
}

ConversaSmtp::~ConversaSmtp()
{
    ::close(socket_);
}

void ConversaSmtp::enviar(const std::string& bytes)
{
    ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string ConversaSmtp::dizer(const std::string& linha)
{
    enviar(linha + "\r\n");
    return resposta();
}

std::string ConversaSmtp::resposta()
{
    std::string linhas;
    for (;;) {
        const auto fim = recebido_.find("\r\n");
        if (fim != std::string::npos) {
            const std::string linha = recebido_.substr(0, fim);
            recebido_.erase(0, fim + 2);
            linhas += (linhas.empty() ? "" : "\n") + linha;
            // "250-..." goes on, "250 ..." is the last line.
            if (linha.size() < 4 || linha[3] != '-')
                return linhas;
            continue;
        }
        pollfd espera{socket_, POLLIN, 0};
        if (::poll(&espera, 1, 10000) <= 0)
            return linhas;
        char bloco[4096];
        const ssize_t lidos = ::recv(socket_, bloco, sizeof bloco, 0);
        if (lidos <= 0)
            return linhas;
        recebido_.append(bloco, std::size_t(lidos));
    }
}

} // namespace kv::sim::smtp::test
