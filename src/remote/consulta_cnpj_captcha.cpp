#include "remote/consulta_cnpj_captcha.h"

#include "platform/service_http_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::remote {
namespace {

constexpr qint64 kMaxResposta = 4 << 20;
const QString kServicoInativo = QStringLiteral("Servidor inativo !");

QJsonObject pedir(const ConfiguracaoConsultas& config, const QByteArray& caminho, const QJsonObject& pedido)
{
    if (!config.tem_servico())
        throw ErroConsultaCnpj(kServicoInativo);
    QByteArray url = config.url_enderecos() + caminho;
    if (!pedido.isEmpty())
        url += '?' + QJsonDocument(pedido).toJson(QJsonDocument::Compact).toPercentEncoding();
    const auto http = platform::ClienteHttpServico(kMaxResposta).get(url);
    if (!http)
        throw ErroConsultaCnpj(kServicoInativo);
    const QJsonObject resposta = QJsonDocument::fromJson(http->body).object();
    if (resposta.value(QStringLiteral("status")).toString() != QStringLiteral("OK")) {
        const QString motivo = resposta.value(QStringLiteral("motivo")).toString();
        throw ErroConsultaCnpj(motivo.isEmpty() ? QStringLiteral("Resposta inválida do serviço de consulta (HTTP %1)").arg(http->status)
                                                : motivo);
    }
    return resposta;
}

QString texto(const QJsonObject& o, const char* nome)
{
    return o.value(QLatin1String(nome)).toString().simplified();
}

} // namespace

Captcha ConsultaCnpjCaptcha::novo_captcha() const
{
    const QJsonObject r = pedir(config_, "/captcha", {});
    Captcha c{r.value(QStringLiteral("sessao")).toString(),
              QByteArray::fromBase64(r.value(QStringLiteral("imagem")).toString().toLatin1())};
    if (c.sessao.isEmpty() || c.png.isEmpty())
        throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta não enviou a imagem do captcha !"));
    return c;
}

EmpresaReceita ConsultaCnpjCaptcha::consultar(const QString& cnpj, const QString& captcha, const QString& sessao) const
{
    const QJsonObject r = pedir(config_, "/cnpj",
                                {{QStringLiteral("cnpj"), cnpj},
                                 {QStringLiteral("captcha"), captcha},
                                 {QStringLiteral("sessao"), sessao},
                                 {QStringLiteral("chave"), QString::fromLatin1(config_.chave_base64())}});
    EmpresaReceita e;
    e.tipo_empresa = texto(r, "tipo_empresa");
    e.razao_social = texto(r, "razao_social");
    e.porte = texto(r, "porte");
    e.abertura = QDate::fromString(texto(r, "abertura"), QStringLiteral("dd/MM/yyyy"));
    e.fantasia = texto(r, "fantasia");
    e.endereco = texto(r, "endereco");
    e.numero = texto(r, "numero");
    e.complemento = texto(r, "complemento");
    e.bairro = texto(r, "bairro");
    e.cidade = texto(r, "cidade");
    e.uf = texto(r, "uf");
    e.cep = texto(r, "cep");
    e.situacao = texto(r, "situacao");
    e.cnae_principal = texto(r, "cnae_principal");
    e.email = texto(r, "email");
    e.telefone = texto(r, "telefone");
    for (const QJsonValue& cnae : r.value(QStringLiteral("cnae_secundarios")).toArray())
        e.cnae_secundarios << cnae.toString().simplified();
    return e;
}

} // namespace kv::remote
