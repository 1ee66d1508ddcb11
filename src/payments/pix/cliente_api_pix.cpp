/*
 * Talks to the configured PIX provider over HTTPS with libcurl. Each API method builds its path
 * with segmento and calls chamar. It then hands the result and a JSON reader to resposta, which
 * turns it into a value or a ProblemaPix. chamar gets the bearer token from token, which caches it
 * in token_ until validadeToken_, and sends through enviar. enviar alone sets up TLS, the client
 * certificate, the proxy and the size limit on the answer.
 */
#include "payments/pix/cliente_api_pix.h"

#include "payments/pix/mensagens_api_pix.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace kv::payments {

namespace {

// A provider answer larger than this is not a PIX API answer.
constexpr qsizetype kLimiteResposta = 1024 * 1024;
// A token is renewed this long before the provider says it expires.
constexpr std::chrono::seconds kFolgaToken{60};

// curl_global_init must run once, before any easy handle is created; the once_flag makes every
// later constructor's call do nothing.
void iniciar_curl()
{
    static std::once_flag feito;
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body received so far, and whether it was cut off at kLimiteResposta.
struct Recebido {
    QByteArray corpo;
    bool excedido = false;
};

// Returning less than was handed over makes libcurl stop the transfer.
size_t acumular(char* dados, size_t tamanho, size_t n, void* destino)
{
    // libcurl may hand the body over in several chunks, and each one is appended while the total
    // stays within the limit. For example, 1,048,000 bytes held plus a 1,000-byte chunk gives
    // 1,049,000 > 1,048,576. That chunk sets excedido and returns 0, which makes curl_easy_perform
    // end with a write error.
    auto* recebido = static_cast<Recebido*>(destino);
    const auto bytes = static_cast<qsizetype>(tamanho * n);
    if (recebido->corpo.size() + bytes > kLimiteResposta) {
        recebido->excedido = true;
        return 0;
    }
    recebido->corpo.append(dados, bytes);
    return tamanho * n;
}

QString motivo_da_falha(CURLcode codigo)
{
    // Groups libcurl's codes into the operator's messages; enviar appends libcurl's own text in
    // parentheses, so the exact cause stays visible.
    switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("Tempo de espera esgotado");
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return QStringLiteral("Sem conexão com o provedor PIX");
    case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("Certificado do provedor PIX não confiável");
    case CURLE_SSL_CERTPROBLEM: return QStringLiteral("Certificado do cliente PIX inutilizável");
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("Arquivo de autoridades confiáveis ilegível");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return QStringLiteral("Conexão interrompida");
    default: return QStringLiteral("Falha na comunicação com o provedor PIX");
    }
}

// Path segments the provider or the flow chose (txid, e2eid, ids): encoded so
// that they can only name a resource, never change the path.
QString segmento(const QString& valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

} // namespace

ClienteApiPix::ClienteApiPix(ConfiguracaoPix config) : config_(std::move(config)) { iniciar_curl(); }

template <typename T>
RespostaPix<T> ClienteApiPix::resposta(const Http& http, std::optional<T> (*ler)(const QByteArray&))
{
    // Three outcomes: status 0 carries the transport's reason in the title, and a non-2xx status
    // is parsed as the provider's problem. A 2xx whose body the reader rejects keeps the status
    // and the raw body, so the operator sees what came.
    RespostaPix<T> resposta;
    if (http.status == 0) {
        resposta.problema.titulo = http.falha;
        return resposta;
    }
    if (http.status < 200 || http.status >= 300) {
        resposta.problema = ler_problema(http.status, http.corpo);
        return resposta;
    }
    resposta.valor = ler(http.corpo);
    if (!resposta.valor) {
        resposta.problema.statusHttp = int(http.status);
        resposta.problema.titulo = QStringLiteral("Resposta do provedor PIX ilegível");
        resposta.problema.json = QString::fromUtf8(http.corpo);
    }
    return resposta;
}

RespostaPix<CobrancaPix> ClienteApiPix::criar_cobranca(const PedidoCobranca& pedido)
{
    // A charge is created with PUT on a txid chosen by the caller, so the same txid names it in
    // later queries and in its removal.
    return resposta(chamar("PUT", QStringLiteral("/cob/") + segmento(pedido.txid), corpo_cobranca(pedido)),
                    ler_cobranca);
}

RespostaPix<CobrancaPix> ClienteApiPix::consultar_cobranca(const QString& txid)
{
    return resposta(chamar("GET", QStringLiteral("/cob/") + segmento(txid), {}), ler_cobranca);
}

RespostaPix<CobrancaPix> ClienteApiPix::remover_cobranca(const QString& txid)
{
    // Removal is a PATCH of the charge, with the body from corpo_remocao_cobranca.
    return resposta(chamar("PATCH", QStringLiteral("/cob/") + segmento(txid), corpo_remocao_cobranca()),
                    ler_cobranca);
}

RespostaPix<DevolucaoPix> ClienteApiPix::solicitar_devolucao(const QString& e2e, const QString& id, double valor,
                                                             const QString& descricao)
{
    // Both the E2E id and the refund id are path segments, each percent-encoded.
    return resposta(chamar("PUT", QStringLiteral("/pix/%1/devolucao/%2").arg(segmento(e2e), segmento(id)),
                           corpo_devolucao(valor, descricao)),
                    ler_devolucao);
}

RespostaPix<DevolucaoPix> ClienteApiPix::consultar_devolucao(const QString& e2e, const QString& id)
{
    return resposta(chamar("GET", QStringLiteral("/pix/%1/devolucao/%2").arg(segmento(e2e), segmento(id)), {}),
                    ler_devolucao);
}

ClienteApiPix::Http ClienteApiPix::chamar(const char* metodo, const QString& caminho, const QByteArray& corpo)
{
    QUrl url(config_.urlBase + caminho);
    // The developer key goes as a query parameter only when the provider names one; an empty
    // parameter name means the provider uses none.
    if (*config_.provedor.parametroChaveDesenvolvedor) {
        QUrlQuery consulta;
        consulta.addQueryItem(QString::fromLatin1(config_.provedor.parametroChaveDesenvolvedor),
                              config_.credenciais.chaveDesenvolvedor);
        url.setQuery(consulta);
    }
    // At most two attempts: the first uses the cached token. A 401 clears token_, so the second
    // attempt asks for a new token, and a second 401 is returned as it is.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        ProblemaPix problema;
        const QByteArray bearer = token(problema);
        // Without a token the API is never contacted. The token problem's title and detail become
        // the transport reason that resposta puts in the title.
        if (bearer.isEmpty()) {
            Http semToken;
            semToken.falha = problema.detalhe.isEmpty() ? problema.titulo
                                                        : problema.titulo + QStringLiteral(" - ") + problema.detalhe;
            return semToken;
        }
        Http http = enviar(metodo, url.toString(QUrl::FullyEncoded), corpo, "application/json",
                           "Authorization: Bearer " + bearer, false);
        if (http.status != 401)
            return http;
        token_.clear();
        if (tentativa == 1)
            return http;
    }
    return {};
}

QByteArray ClienteApiPix::token(ProblemaPix& problema)
{
    // A cached token is reused until validadeToken_; an empty or expired one leads to a new
    // client-credentials request.
    if (!token_.isEmpty() && std::chrono::steady_clock::now() < validadeToken_)
        return token_;
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("client_credentials"));
    form.addQueryItem(QStringLiteral("scope"), QString::fromLatin1(kEscoposPix));
    // With Basic authentication the client id and secret go through libcurl's HTTP auth in enviar;
    // otherwise they travel in the form body.
    const bool basic = config_.provedor.autenticacao == AutenticacaoToken::Basic;
    if (!basic) {
        form.addQueryItem(QStringLiteral("client_id"), config_.credenciais.clientId);
        form.addQueryItem(QStringLiteral("client_secret"), config_.credenciais.clientSecret);
    }
    const Http http = enviar("POST", config_.urlToken, form.toString(QUrl::FullyEncoded).toUtf8(),
                             "application/x-www-form-urlencoded", {}, basic);
    if (http.status == 0) {
        problema.titulo = http.falha;
        return {};
    }
    // Only 200 counts as success for the token, unlike resposta, which accepts any 2xx.
    if (http.status != 200) {
        problema = ler_problema(http.status, http.corpo);
        problema.titulo = QStringLiteral("Falha na autenticação com o provedor PIX: ") + problema.titulo;
        return {};
    }
    const auto json = QJsonDocument::fromJson(http.corpo).object();
    const QByteArray acesso = json.value(QStringLiteral("access_token")).toString().toUtf8();
    if (acesso.isEmpty()) {
        problema.statusHttp = int(http.status);
        problema.titulo = QStringLiteral("Falha na autenticação com o provedor PIX: resposta sem token");
        return {};
    }
    token_ = acesso;
    // Without expires_in the token is taken to last 300 seconds. kFolgaToken renews it early, so
    // 300 gives 240 seconds of reuse.
    const int segundos = json.value(QStringLiteral("expires_in")).toInt(300);
    validadeToken_ = std::chrono::steady_clock::now() + std::chrono::seconds(segundos) - kFolgaToken;
    return token_;
}

ClienteApiPix::Http ClienteApiPix::enviar(const char* metodo, const QString& url, const QByteArray& corpo,
                                         const QByteArray& tipo, const QByteArray& autorizacao,
                                         bool basicComCredenciais)
{
    Http http;
    // Checked before any handle is made, so a plain-HTTP address fails with its own message and
    // nothing is sent.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        http.falha = QStringLiteral("Endereço do provedor PIX não é HTTPS: ") + url;
        return http;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    // The deleters free the header list and the handle on every return path.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> cabecalhos(nullptr, curl_slist_free_all);
    curl_slist* lista = curl_slist_append(nullptr, ("Content-Type: " + tipo).constData());
    lista = curl_slist_append(lista, "Accept: application/json");
    if (!autorizacao.isEmpty())
        lista = curl_slist_append(lista, autorizacao.constData());
    cabecalhos.reset(lista);

    // These byte arrays hold the option strings and stay in scope until curl_easy_perform has
    // returned.
    const CredenciaisPix& c = config_.credenciais;
    const QByteArray urlUtf8 = url.toUtf8();
    const QByteArray ca = config_.arquivoCA.toLocal8Bit();
    const QByteArray certificado = (c.arquivoPfx.isEmpty() ? c.arquivoCertificado : c.arquivoPfx).toLocal8Bit();
    const QByteArray chavePrivada = c.arquivoChavePrivada.toLocal8Bit();
    const QByteArray senhaPfx = c.senhaPfx.toUtf8();
    const QByteArray usuario = c.clientId.toUtf8();
    const QByteArray segredo = c.clientSecret.toUtf8();
    const QByteArray proxy = config_.proxyHost.toUtf8();
    const QByteArray proxyUsuario = config_.proxyUsuario.toUtf8();
    const QByteArray proxySenha = config_.proxySenha.toUtf8();
    Recebido recebido;

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, urlUtf8.constData());
    // Restricts the transfer to HTTPS at the libcurl level as well.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, metodo);
    // GET sends no body; every other method sends corpo with its explicit size, even when it is
    // empty.
    if (qstrcmp(metodo, "GET") != 0) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, corpo.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(corpo.size()));
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos.get());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(config_.timeoutMs));
    // TLS 1.2 is the lowest version accepted, and both peer and host name verification are on.
    curl_easy_setopt(h, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    // A PFX file takes precedence over the PEM pair and is loaded as P12 with its password. A PEM
    // certificate uses the separate key file only when one is set.
    if (!certificado.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_SSLCERT, certificado.constData());
        if (!c.arquivoPfx.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
            curl_easy_setopt(h, CURLOPT_KEYPASSWD, senhaPfx.constData());
        } else if (!chavePrivada.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_SSLKEY, chavePrivada.constData());
        }
    }
    if (basicComCredenciais) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, segredo.constData());
    }
    if (!proxy.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
        if (config_.proxyPorta > 0)
            curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(config_.proxyPorta));
        if (!proxyUsuario.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUsuario.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxySenha.constData());
        }
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, acumular);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &recebido);

    const CURLcode codigo = curl_easy_perform(h);
    // Checked before the curl code, since the write callback's refusal would otherwise show only
    // as a generic write failure.
    if (recebido.excedido) {
        http.falha = QStringLiteral("Resposta do provedor PIX maior que o limite");
        return http;
    }
    if (codigo != CURLE_OK) {
        http.falha = motivo_da_falha(codigo) + QStringLiteral(" (") + QString::fromUtf8(curl_easy_strerror(codigo))
                     + QLatin1Char(')');
        return http;
    }
    // Reached only when libcurl completed the exchange, so the status now holds the HTTP code.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &http.status);
    http.corpo = std::move(recebido.corpo);
    return http;
}

} // namespace kv::payments
