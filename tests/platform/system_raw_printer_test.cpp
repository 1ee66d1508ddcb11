#include "platform/system_raw_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace kv::platform {
namespace {

const QByteArray kJob("\x1b@Caf\xe9\r\n\x1bp\x00\x19\xfa", 13);

// A printer's raw port on loopback that takes one job: everything received
// until the sender closes.
class Porta {
public:
    explicit Porta(quint16 port = 0)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        aberta_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 1) == 0;
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~Porta() { ::close(fd_); }

    bool aberta() const { return aberta_; }
    quint16 port() const { return port_; }

    std::future<QByteArray> receber()
    {
        return std::async(std::launch::async, [fd = fd_] {
            QByteArray received;
            const int client = ::accept(fd, nullptr, nullptr);
            char buffer[4096];
            for (ssize_t n; (n = ::read(client, buffer, sizeof buffer)) > 0;)
                received.append(buffer, n);
            ::close(client);
            return received;
        });
    }

private:
    int fd_ = -1;
    bool aberta_ = false;
    quint16 port_ = 0;
};

void expect_not_found(const QString& printer)
{
    SystemRawPrinter raw;
    try {
        raw.print({printer, QStringLiteral("Kalvora"), kJob});
        ADD_FAILURE() << printer.toStdString() << " took the job";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.message(), kImpressoraNaoEncontrada) << printer.toStdString();
    }
}

TEST(SystemRawPrinter, SendsTheJobToANetworkPrinterAsOneConnection)
{
    Porta porta;
    ASSERT_TRUE(porta.aberta());
    std::future<QByteArray> recebido = porta.receber();
    SystemRawPrinter().print({QStringLiteral("socket://127.0.0.1:%1").arg(porta.port()), "Kalvora", kJob});
    EXPECT_EQ(recebido.get(), kJob);
}

TEST(SystemRawPrinter, ANetworkPrinterWithoutAPortIsOn9100)
{
    Porta porta(SystemRawPrinter::kDefaultPort);
    if (!porta.aberta())
        GTEST_SKIP() << "port 9100 is taken on this computer";
    std::future<QByteArray> recebido = porta.receber();
    SystemRawPrinter().print({QStringLiteral("socket://127.0.0.1/"), "Kalvora", kJob});
    EXPECT_EQ(recebido.get(), kJob);
}

TEST(SystemRawPrinter, AppendsToAFileAndWritesAnExistingDevice)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("bobina.prn");
    SystemRawPrinter raw;
    raw.print({arquivo, "Kalvora", kJob});
    raw.print({arquivo, "Kalvora", "fim"});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kJob + "fim");
    raw.print({QStringLiteral("/dev/null"), "Kalvora", kJob});
}

TEST(SystemRawPrinter, APrinterThatCannotBeOpenedIsNotFound)
{
    quint16 fechada;
    {
        Porta porta;
        fechada = porta.port();
    }
    QTemporaryDir dir;
    for (const QString& nome : {QStringLiteral("socket://127.0.0.1:%1").arg(fechada),
                                QStringLiteral("socket://impressora.invalid"), QStringLiteral("socket://:9100"),
                                QStringLiteral("socket://127.0.0.1:porta"), QStringLiteral("/dev/usb/lp97"),
                                dir.filePath("sem/pasta.prn"), dir.path(), QString()})
        expect_not_found(nome);
}

} // namespace
} // namespace kv::platform
