#include "tools/kv-fileserver/server/file_server.h"

#include "platform/file_service_protocol.h"
#include "platform/listening_socket.h"
#include "platform/service_http_client.h"

#include <httplib.h>

#include <cstdio>

namespace kv::fileserver {
namespace {

void log_line(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

std::optional<QByteArray> fetch(const QByteArray& url)
{
    const auto answer = platform::ClienteHttpServico(platform::kMaxFileSize).get(url);
    if (!answer || answer->status != 200)
        return std::nullopt;
    return answer->body;
}

// What a log line says of a request: its kind and names, never a file's text.
QString summary(const QByteArray& document)
{
    QString text = QString::fromLatin1(platform::valor_tag_xml(QStringLiteral("tpreq"), document));
    for (const char* name : {"pasta", "arquivo", "origem"}) {
        const QByteArray value = platform::element_value(QString::fromLatin1(name), document);
        if (!value.isEmpty())
            text += QLatin1Char(' ') + QString::fromLatin1(name) + QLatin1Char('=') + platform::from_wire_text(value);
    }
    return text;
}

void send(httplib::Response& response, const Reply& reply)
{
    response.status = reply.status;
    response.set_content(reply.body.constData(), size_t(reply.body.size()), "text/html; charset=windows-1252");
}

} // namespace

struct FileServer::Http {
    httplib::Server server;
};

FileServer::FileServer(FileServiceSettings settings, QString listen_address, int port)
    : http_(std::make_unique<Http>()),
      service_(std::move(settings), fetch),
      listenAddress_(std::move(listen_address)),
      port_(port)
{
    httplib::Server& s = http_->server;
    s.set_socket_options(platform::exclusive_listening_options);
    // A form-encoded text is up to three times its size; escaping adds more.
    s.set_payload_max_length(size_t(platform::kMaxFileSize) * 4);
    s.set_read_timeout(30, 0);
    s.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        const QString client = QString::fromStdString(request.remote_addr);
        if (service_.allowed(client))
            return httplib::Server::HandlerResponse::Unhandled;
        log_line(QStringLiteral("recusado: ") + client);
        response.status = 403;
        return httplib::Server::HandlerResponse::Handled;
    });
    s.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const QByteArray document = platform::form_decode(QByteArray::fromStdString(request.body));
        const QString client = QString::fromStdString(request.remote_addr);
        const Reply reply = service_.answer(document, client);
        log_line(client + QLatin1Char(' ') + summary(document) + QStringLiteral(": ")
                 + QString::fromLatin1(platform::valor_tag_xml(QStringLiteral("status"), reply.body)));
        send(response, reply);
    });
    s.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const auto mark = request.target.find('?');
        const QByteArray document = mark == std::string::npos
            ? QByteArray()
            : platform::form_decode(QByteArray::fromStdString(request.target.substr(mark + 1)));
        const Reply reply = service_.download(document);
        log_line(QString::fromStdString(request.remote_addr) + QLatin1Char(' ') + summary(document)
                 + QStringLiteral(": ") + QString::number(reply.status));
        send(response, reply);
    });
}

FileServer::~FileServer() = default;

bool FileServer::bind()
{
    const std::string host = listenAddress_.toStdString();
    if (port_ == 0) {
        port_ = http_->server.bind_to_any_port(host);
        return port_ > 0;
    }
    return http_->server.bind_to_port(host, port_);
}

int FileServer::port() const
{
    return port_;
}

void FileServer::run()
{
    http_->server.listen_after_bind();
}

bool FileServer::running() const
{
    return http_->server.is_running();
}

void FileServer::stop()
{
    http_->server.stop();
}

} // namespace kv::fileserver
