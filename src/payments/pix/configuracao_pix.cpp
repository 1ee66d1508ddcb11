/*
 * Reads the terminal's PIX settings from the single `path` row. The index in pix_psp_atual picks a
 * provider description from provedor_pix. That description's column names tell coluna which `path`
 * columns hold the credentials. URLs, timeouts, receiver data and proxy come from fixed columns,
 * with defaults kept where a number is not positive.
 */
#include "payments/pix/configuracao_pix.h"

#include <stdexcept>

namespace kv::payments {

namespace {

// The value of a provider's column; empty when the provider has none.
QString coluna(const data::Row& path, const char* nome)
{
    // A provider whose column name is empty has no such credential, so the field stays empty and
    // no column is read.
    return *nome ? path.toString(QString::fromLatin1(nome)).trimmed() : QString();
}

} // namespace

std::optional<ConfiguracaoPix> ler_configuracao_pix(data::Connection& local)
{
    const auto linha = local.query_row(QStringLiteral("select * from path"));
    // No row, a null index or one below 0 means PIX is off: nullopt, not an error.
    if (!linha || linha->isNull(QStringLiteral("pix_psp_atual")) || linha->toInt(QStringLiteral("pix_psp_atual")) < 0)
        return std::nullopt;
    const data::Row& path = *linha;
    const int indice = path.toInt(QStringLiteral("pix_psp_atual"));
    const auto provedor = provedor_pix(indice);
    // An index with no provider description, like a provider without apiPadrao below, throws with
    // the message the operator sees.
    if (!provedor)
        throw std::runtime_error(QStringLiteral("Provedor PIX %1 desconhecido").arg(indice).toStdString());
    if (!provedor->apiPadrao)
        throw std::runtime_error(
            QStringLiteral("O provedor PIX %1 não é atendido por este terminal").arg(QString::fromUtf8(provedor->nome))
                .toStdString());

    ConfiguracaoPix config;
    config.provedor = *provedor;
    // Order follows CredenciaisPix's fields: key, client id, secret, developer key, certificate,
    // private key, PFX, PFX password.
    config.credenciais = {coluna(path, provedor->colunaChave),          coluna(path, provedor->colunaClientId),
                          coluna(path, provedor->colunaClientSecret),   coluna(path, provedor->colunaChaveDesenvolvedor),
                          coluna(path, provedor->colunaCertificado),    coluna(path, provedor->colunaChavePrivada),
                          coluna(path, provedor->colunaPfx),            coluna(path, provedor->colunaSenhaPfx)};
    const QString urlPropria = path.toString(QStringLiteral("pix_psp_url")).trimmed();
    config.urlBase = urlPropria.isEmpty() ? QString::fromLatin1(provedor->urlBase) : urlPropria;
    // Trailing slashes are removed so that paths such as "/cob/" join with exactly one slash; a
    // base ending in "//" loses both.
    while (config.urlBase.endsWith(QLatin1Char('/')))
        config.urlBase.chop(1);
    // A custom base URL also moves the token endpoint, to the base plus "/oauth/token".
    config.urlToken = urlPropria.isEmpty() ? QString::fromLatin1(provedor->urlToken)
                                           : config.urlBase + QStringLiteral("/oauth/token");
    config.arquivoCA = path.toString(QStringLiteral("pix_arquivo_ca")).trimmed();
    // Zero or negative values keep the defaults of 30000 ms and 120 seconds.
    if (const int timeout = path.toInt(QStringLiteral("pix_TimeOut")); timeout > 0)
        config.timeoutMs = timeout;
    if (const int expiracao = path.toInt(QStringLiteral("pix_timeout_cobranca")); expiracao > 0)
        config.expiracaoCobranca = expiracao;
    config.nomeRecebedor = path.toString(QStringLiteral("pix_nomerecebedor")).trimmed();
    config.cep = path.toString(QStringLiteral("pix_cep")).trimmed();
    config.cidade = path.toString(QStringLiteral("pix_cidade")).trimmed();
    config.uf = path.toString(QStringLiteral("pix_uf")).trimmed();
    config.proxyHost = path.toString(QStringLiteral("pix_proxy_host")).trimmed();
    config.proxyPorta = path.toInt(QStringLiteral("pix_proxy_porta"));
    config.proxyUsuario = path.toString(QStringLiteral("pix_proxy_usuario")).trimmed();
    // The proxy password is taken as stored, without trimming.
    config.proxySenha = path.toString(QStringLiteral("pix_proxy_senha"));
    config.exibicaoQrCode = path.toInt(QStringLiteral("pix_QRCode"));
    config.segundaTela = path.toBool(QStringLiteral("tela2_pix"));
    return config;
}

} // namespace kv::payments
