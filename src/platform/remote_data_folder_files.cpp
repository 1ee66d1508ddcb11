#include "platform/remote_data_folder_files.h"

#include "platform/command_server.h"
#include "platform/ip_do_host.h"
#include "platform/local_data_folder_files.h"
#include "platform/service_http_client.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kv::platform {
namespace {

bool answered_ok(const QByteArray& answer)
{
    return valor_tag_xml(QStringLiteral("status"), answer) == kStatusOk;
}

int port_setting(const char* variable, int usual)
{
    bool ok = false;
    const int port = qEnvironmentVariable(variable).trimmed().toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : usual;
}

} // namespace

FileServiceAddress file_service_address(const QString& host)
{
    return {host, port_setting("KV_PORTA_SERVICO_ARQUIVOS", kFileServicePort),
            port_setting("KV_PORTA_SERVIDOR_COMANDOS", CommandServer::kDefaultPort)};
}

QByteArray RemoteDataFolderFiles::server_folder(const QString& relative) const
{
    QString folder = folder_;
    if (!relative.isEmpty())
        folder += QLatin1Char('\\') + QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
    return to_wire_text(folder);
}

std::optional<RemoteDataFolderFiles::Target> RemoteDataFolderFiles::target(const QString& path) const
{
    const std::optional<QString> relative = relative_data_path(path);
    if (!relative || relative->isEmpty())
        return std::nullopt;
    const qsizetype cut = relative->lastIndexOf(QLatin1Char('/'));
    return Target{server_folder(cut < 0 ? QString() : relative->left(cut)), to_wire_text(relative->mid(cut + 1))};
}

QByteArray RemoteDataFolderFiles::base_url() const
{
    const QString ip = ip_do_host(address_.host);
    if (ip.isEmpty())
        return {};
    return "http://" + ip.toLatin1() + ':' + QByteArray::number(address_.port);
}

QByteArray RemoteDataFolderFiles::request(const QByteArray& document, qint64 max_answer) const
{
    const QByteArray url = base_url();
    if (url.isEmpty())
        return kRespostaFalha;
    const std::optional<HttpAnswer> answer = ClienteHttpServico(max_answer).post(url, form_encode(document));
    if (!answer || answer->status != 200)
        return kRespostaFalha;
    return answer->body;
}

std::optional<QByteArray> RemoteDataFolderFiles::read(const QString& path, qint64 max_size) const
{
    const std::optional<Target> t = target(path);
    if (!t)
        return std::nullopt;
    // Escaping can make a text up to five times longer on the wire.
    const qint64 limit = std::min(max_size, kMaxFileSize) * 5 + kMaxAnswer;
    const QByteArray answer =
        request(file_service_request("RECTXT", {{"pasta", t->pasta}, {"arquivo", t->arquivo}}), limit);
    if (!answered_ok(answer))
        return std::nullopt;
    QByteArray text = element_value(QStringLiteral("texto"), answer);
    if (text.size() > max_size)
        return std::nullopt;
    return text;
}

bool RemoteDataFolderFiles::write(const QString& path, const QByteArray& contents)
{
    const std::optional<Target> t = target(path);
    return t && answered_ok(request(file_service_request(
                    "ENVIO", {{"pasta", t->pasta}, {"arquivo", t->arquivo}, {"texto", contents}})));
}

QString RemoteDataFolderFiles::location(const QString& path) const
{
    return folder_ + QLatin1Char('\\') + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

bool RemoteDataFolderFiles::alive() const
{
    return answered_ok(request(file_service_request("ATIVO", {})));
}

bool RemoteDataFolderFiles::folder_exists(const QString& folder) const
{
    const std::optional<QString> relative = relative_data_path(folder);
    return relative && answered_ok(request(file_service_request("PATH", {{"pasta", server_folder(*relative)}})));
}

bool RemoteDataFolderFiles::upload(const QString& path, const QString& source)
{
    const std::optional<Target> t = target(path);
    const QString ip = ip_do_host(address_.host);
    const QString origem = QFileInfo(source).absoluteFilePath();
    if (!t || ip.isEmpty() || !QFileInfo(origem).isFile())
        return false;
    // Listens only while the service fetches the file, and to the service alone.
    const CommandServer server(origem, ip, address_.command_port);
    if (!server.listening())
        return false;
    return answered_ok(request(file_service_request(
        "UPLOAD", {{"pasta", t->pasta}, {"arquivo", t->arquivo}, {"origem", to_wire_text(origem)}})));
}

bool RemoteDataFolderFiles::download(const QString& path, const QString& destination) const
{
    QFile::remove(destination);
    const std::optional<Target> t = target(path);
    const QByteArray url = base_url();
    if (!t || url.isEmpty())
        return false;
    // The request document is the whole query.
    const QByteArray document = file_service_request("DOWNLOAD", {{"pasta", t->pasta}, {"arquivo", t->arquivo}});
    const std::optional<HttpAnswer> answer = ClienteHttpServico(kMaxFileSize).get(url + "/?" + form_encode(document));
    if (!answer || answer->status != 200 || answer->body.isEmpty())
        return false;
    return replace_file(destination, answer->body);
}

} // namespace kv::platform
