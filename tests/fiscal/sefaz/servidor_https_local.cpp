#include "servidor_https_local.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::test {

ServidorQueDerruba::ServidorQueDerruba()
{
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    ::listen(socket_, 4);
    socklen_t tamanho = sizeof endereco;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    porta_ = ntohs(endereco.sin_port);
    thread_ = std::thread([this] {
        for (;;) {
            const int conexao = ::accept(socket_, nullptr, nullptr);
            if (conexao < 0)
                return;
            ::close(conexao);
        }
    });
}

ServidorQueDerruba::~ServidorQueDerruba()
{
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
}

}  // namespace kv::test
