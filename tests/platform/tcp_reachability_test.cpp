#include "platform/tcp_reachability.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace kv::platform {
namespace {

// A loopback port, listening or not.
class PortaLocal {
public:
    explicit PortaLocal(bool escutar)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&endereco), tamanho);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
        porta_ = ntohs(endereco.sin_port);
        if (escutar)
            ::listen(fd_, 16);
        else
            fechar();
    }
    ~PortaLocal() { fechar(); }
    int porta() const { return porta_; }

private:
    void fechar()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    int porta_ = 0;
};

TEST(TcpReachabilityTest, AListeningHostIsReachableAndAnythingElseIsNotWithinTheProbesBound)
{
    PortaLocal aberta(true);
    EXPECT_TRUE(TcpReachability(QStringLiteral("127.0.0.1"), aberta.porta()).reachable());
    EXPECT_TRUE(TcpReachability(QStringLiteral("localhost"), aberta.porta()).reachable());

    PortaLocal fechada(false);
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(TcpReachability(QStringLiteral("127.0.0.1"), fechada.porta()).reachable());
    // Six rounds of two refused connections with their pauses.
    const auto gasto = std::chrono::steady_clock::now() - inicio;
    EXPECT_GE(gasto, std::chrono::milliseconds(6 * 50 + 5 * 100));
    EXPECT_LT(gasto, std::chrono::seconds(3));

    EXPECT_FALSE(TcpReachability(QString(), 80).reachable());
    EXPECT_FALSE(TcpReachability(QStringLiteral("127.0.0.1"), 0).reachable());
}

}  // namespace
}  // namespace kv::platform
