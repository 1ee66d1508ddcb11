/*
 * Reads the terminal's camera settings from the path table and fetches the camera's current
 * picture with one size-capped HTTP GET. url_da_camera turns the stored address into the URL that
 * imagem_da_camera requests.
 */
#include "customers/camera_rede.h"

#include "platform/service_http_client.h"

namespace kv::customers {

namespace {

// A camera's still picture is far below this.
constexpr qint64 kTamanhoMaximoImagem = 16 * 1024 * 1024;

} // namespace

ConfiguracaoCamera le_configuracao_camera(data::Connection& local)
{
    ConfiguracaoCamera configuracao;
    const auto path = local.query_row(QStringLiteral("select CAMERA_Host_IP, CAMERA_qualidade from path"));
    // With no path row, the defaults stand: no address and quality 30.
    if (!path)
        return configuracao;
    configuracao.endereco = path->toString("CAMERA_Host_IP").trimmed();
    const int qualidade = path->toInt("CAMERA_qualidade");
    if (qualidade >= 1 && qualidade <= 100)
        configuracao.qualidade = qualidade;
    return configuracao;
}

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
    // A failed request, any status other than 200, or an empty body all count as no picture.
    if (!resposta || resposta->status != 200 || resposta->body.isEmpty())
        return std::nullopt;
    return resposta->body;
}

} // namespace kv::customers
