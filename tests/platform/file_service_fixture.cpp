#include "file_service_fixture.h"

#include "platform/file_service_protocol.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kv::platform {
namespace {

template <typename Server>
void wait_running(const Server& server)
{
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

int free_port()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

RunningFileServer::RunningFileServer(const QString& root, const QString& served_name, int terminal_port)
    : server_({root, {served_name}, {QStringLiteral("127.0.0.1")}, terminal_port}, QStringLiteral("127.0.0.1"), 0)
{
    if (!server_.bind())
        throw std::runtime_error("the file server found no free port");
    thread_ = std::thread([this] { server_.run(); });
    for (int i = 0; i < 2000 && !server_.running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RunningFileServer::~RunningFileServer()
{
    server_.stop();
    thread_.join();
}

struct ScriptedFileService::Http {
    httplib::Server server;
    mutable std::mutex mutex;
    QList<QByteArray> requests;
};

ScriptedFileService::ScriptedFileService(ScriptedAnswer answer) : http_(std::make_unique<Http>())
{
    auto reply = [this, answer](const httplib::Request& request, httplib::Response& response) {
        QByteArray seen;
        if (request.method == "POST") {
            seen = form_decode(QByteArray::fromStdString(request.body));
        } else if (const auto mark = request.target.find('?'); mark != std::string::npos) {
            seen = form_decode(QByteArray::fromStdString(request.target.substr(mark + 1)));
        }
        {
            const std::lock_guard lock(http_->mutex);
            http_->requests.append(seen);
        }
        std::this_thread::sleep_for(answer.delay);
        response.status = answer.status;
        response.set_content(answer.body.constData(), size_t(answer.body.size()), "text/html");
    };
    http_->server.Post(".*", reply);
    http_->server.Get(".*", reply);
    port_ = http_->server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_->server.listen_after_bind(); });
    wait_running(http_->server);
}

ScriptedFileService::~ScriptedFileService()
{
    http_->server.stop();
    thread_.join();
}

QList<QByteArray> ScriptedFileService::requests() const
{
    const std::lock_guard lock(http_->mutex);
    return http_->requests;
}

} // namespace kv::platform
