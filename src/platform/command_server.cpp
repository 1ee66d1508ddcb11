#include "platform/command_server.h"

#include "platform/file_service_protocol.h"
#include "platform/listening_socket.h"

#include <QFile>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kv::platform {
namespace {

// A fetch is one short GET: its query is a request document and nothing more.
constexpr size_t kMaxRequestBody = 4096;

QString same_separators(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The file a fetch asks for, or empty when the request is not a fetch.
QString asked_file(const httplib::Request& request)
{
    const auto mark = request.target.find('?');
    if (mark == std::string::npos)
        return {};
    const QByteArray query = form_decode(QByteArray::fromStdString(request.target.substr(mark + 1)));
    for (const char* marker : {"<dez>", "</dez>", "<req>", "</req>"})
        if (!query.contains(marker))
            return {};
    if (valor_tag_xml(QStringLiteral("tpreq"), query) != "DOWNLOAD")
        return {};
    return same_separators(from_wire_text(element_value(QStringLiteral("arquivo"), query)));
}

} // namespace

struct CommandServer::Running {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> stopped{false};
    std::atomic<bool> finished{false};
    bool bound = false;

    void stop()
    {
        if (!stopped.exchange(true))
            server.stop();
    }
};

CommandServer::CommandServer(QString file, QString peer_address, int port) : running_(std::make_unique<Running>())
{
    Running& r = *running_;
    r.server.set_socket_options(exclusive_listening_options);
    r.server.new_task_queue = [] { return new httplib::ThreadPool(1); };
    r.server.set_payload_max_length(kMaxRequestBody);
    r.server.set_read_timeout(5, 0);
    r.server.set_keep_alive_max_count(1);
    const std::string peer = peer_address.toStdString();
    r.server.set_pre_routing_handler([peer](const httplib::Request& request, httplib::Response& response) {
        if (request.remote_addr == peer)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 403;
        return httplib::Server::HandlerResponse::Handled;
    });
    const QString served = same_separators(file);
    auto answer = [&r, served](const httplib::Request& request, httplib::Response& response) {
        QFile in(served);
        if (request.method == "GET" && asked_file(request) == served && in.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = in.readAll();
            response.set_content(bytes.constData(), size_t(bytes.size()), "application/octet-stream");
        } else {
            response.status = 404;
        }
        r.stop();
    };
    r.server.Get(".*", answer);
    r.server.Post(".*", answer);
    r.bound = r.server.bind_to_port("0.0.0.0", port);
    if (!r.bound)
        return;
    r.thread = std::thread([&r] {
        r.server.listen_after_bind();
        r.finished = true;
    });
    // Stopping before the loop runs would go unnoticed and leave it listening.
    while (!r.server.is_running() && !r.finished)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CommandServer::~CommandServer()
{
    running_->stop();
    if (running_->thread.joinable())
        running_->thread.join();
}

bool CommandServer::listening() const
{
    return running_->bound;
}

} // namespace kv::platform
