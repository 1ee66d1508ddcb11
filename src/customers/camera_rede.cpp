#include "customers/camera_rede.h"

#include "platform/service_http_client.h"

namespace kv::customers {

namespace {

// A camera's still picture is far below this.
constexpr qint64 kTamanhoMaximoImagem = 16 * 1024 * 1024;

} // namespace

QString url_da_camera(const QString& endereco)
{
    const QString url = endereco.trimmed();
    if (url.isEmpty() || url.contains(QLatin1String("://")))
        return url;
    return QStringLiteral("http://") + url;
}

std::optional<QByteArray> imagem_da_camera(const QString& endereco)
{
    const QString url = url_da_camera(endereco);
    if (url.isEmpty())
        return std::nullopt;
    const auto resposta = platform::ClienteHttpServico(kTamanhoMaximoImagem).get(url.toUtf8());
    if (!resposta || resposta->status != 200 || resposta->body.isEmpty())
        return std::nullopt;
    return resposta->body;
}

} // namespace kv::customers
