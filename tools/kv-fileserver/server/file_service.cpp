#include "tools/kv-fileserver/server/file_service.h"

#include "platform/file_service_protocol.h"

#include <QDir>

namespace kv::fileserver {
namespace {

using platform::file_service_answer;
using platform::from_wire_text;

QString forward_slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Windows names ("c:/…") ignore case; names of this machine do not.
Qt::CaseSensitivity name_case(const QString& name)
{
    return name.size() > 1 && name.at(1) == QLatin1Char(':') ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

QByteArray text_element(const char* name, const QByteArray& document)
{
    return platform::element_value(QString::fromLatin1(name), document);
}

const QByteArray kStatusErro = "ERRO";

QByteArray status_answer(bool ok)
{
    return file_service_answer(ok ? platform::kStatusOk : kStatusErro);
}

} // namespace

FileService::FileService(FileServiceSettings settings, Fetch fetch)
    : settings_(std::move(settings)), fetch_(std::move(fetch)), files_(settings_.root)
{
}

bool FileService::allowed(const QString& client) const
{
    return settings_.allowed_clients.contains(client);
}

std::optional<QString> FileService::folder_inside(const QString& pasta) const
{
    const QString folder = QDir::cleanPath(forward_slashes(pasta));
    QStringList names = settings_.served_names;
    names.prepend(settings_.root);
    for (const QString& stored : names) {
        const QString name = QDir::cleanPath(forward_slashes(stored));
        if (name.isEmpty())
            continue;
        const Qt::CaseSensitivity cs = name_case(name);
        if (folder.compare(name, cs) == 0)
            return QString();
        if (folder.startsWith(name + QLatin1Char('/'), cs)) {
            const QString rest = folder.mid(name.size() + 1);
            // Links that lead out are the data folder's to refuse.
            if (!platform::relative_data_path(rest) || !files_.inside(rest))
                return std::nullopt;
            return rest;
        }
    }
    return std::nullopt;
}

std::optional<QString> FileService::inside(const QString& pasta, const QString& arquivo) const
{
    if (arquivo.isEmpty() || arquivo == QLatin1String(".") || arquivo == QLatin1String("..")
        || arquivo.contains(QLatin1Char('/')) || arquivo.contains(QLatin1Char('\\')) || arquivo.contains(QChar(0)))
        return std::nullopt;
    const std::optional<QString> folder = folder_inside(pasta);
    if (!folder)
        return std::nullopt;
    const QString path = folder->isEmpty() ? arquivo : *folder + QLatin1Char('/') + arquivo;
    if (!files_.inside(path))
        return std::nullopt;
    return path;
}

Reply FileService::answer(const QByteArray& document, const QString& client)
{
    const QByteArray tpreq = platform::valor_tag_xml(QStringLiteral("tpreq"), document);
    const QByteArray pasta = text_element("pasta", document);
    const QString arquivo = from_wire_text(text_element("arquivo", document));
    if (tpreq == "ATIVO")
        return {200, status_answer(true)};
    if (tpreq == "PATH") {
        const std::optional<QString> folder = folder_inside(from_wire_text(pasta));
        return {200, status_answer(folder && files_.folder_exists(*folder))};
    }
    const std::optional<QString> path = inside(from_wire_text(pasta), arquivo);
    if (tpreq == "ENVIO")
        return {200, status_answer(path && files_.write(*path, text_element("texto", document)))};
    if (tpreq == "RECTXT") {
        const std::optional<QByteArray> text = path ? files_.read(*path, platform::kMaxFileSize) : std::nullopt;
        return {200, text ? file_service_answer(platform::kStatusOk, {{"texto", *text}}) : status_answer(false)};
    }
    if (tpreq == "UPLOAD")
        return {200, path ? upload(*path, pasta, text_element("origem", document), client) : status_answer(false)};
    if (tpreq == "DOWNLOAD")
        return download(document);
    return {400, status_answer(false)};
}

Reply FileService::download(const QByteArray& document) const
{
    if (platform::valor_tag_xml(QStringLiteral("tpreq"), document) != "DOWNLOAD")
        return {400, {}};
    const std::optional<QString> path = inside(from_wire_text(text_element("pasta", document)),
                                               from_wire_text(text_element("arquivo", document)));
    const std::optional<QByteArray> contents = path ? files_.read(*path, platform::kMaxFileSize) : std::nullopt;
    if (!contents)
        return {404, {}};
    return {200, *contents};
}

QByteArray FileService::upload(const QString& path, const QByteArray& pasta, const QByteArray& origem,
                               const QString& client)
{
    if (origem.isEmpty())
        return status_answer(false);
    // The counter offers the file it named, and only to this service.
    const QByteArray request =
        platform::file_service_request("DOWNLOAD", {{"pasta", pasta}, {"arquivo", origem}});
    const QByteArray url = "http://" + client.toLatin1() + ':' + QByteArray::number(settings_.terminal_port) + "/?"
        + platform::form_encode(request);
    const std::optional<QByteArray> contents = fetch_(url);
    return status_answer(contents && !contents->isEmpty() && files_.write(path, *contents));
}

} // namespace kv::fileserver
