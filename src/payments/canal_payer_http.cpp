#include "payments/canal_payer_http.h"

#include <curl/curl.h>

#include <memory>

namespace kv::payments {

namespace {

size_t acumular(char* dados, size_t tamanho, size_t n, void* destino)
{
    // Appends each chunk to the QByteArray passed through WRITEDATA; returning the full size tells
    // libcurl the chunk was taken.
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

} // namespace

std::optional<QByteArray> CanalPayerHttp::post(const QString& caminho, const QByteArray& corpo)
{
    return trocar(caminho, &corpo);
}

std::optional<QByteArray> CanalPayerHttp::get(const QString& caminho)
{
    return trocar(caminho, nullptr);
}

std::optional<QByteArray> CanalPayerHttp::trocar(const QString& caminho, const QByteArray* corpo)
{
    // The unique_ptrs release the handle and the header list on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return std::nullopt;
    const QByteArray url = QStringLiteral("http://127.0.0.1:%1%2").arg(porta_).arg(caminho).toUtf8();
    QByteArray resposta;
    curl_slist* cabecalhos = curl_slist_append(nullptr, "Content-Type: application/json");
    cabecalhos = curl_slist_append(cabecalhos, "Accept: application/json");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> lista(cabecalhos, &curl_slist_free_all);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(tempo_ms_));
    // The whole transfer may take twice the connect timeout.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(2 * tempo_ms_));
    // NOSIGNAL stops libcurl from using signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &acumular);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    if (corpo) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // POSTFIELDS does not copy the body, so corpo must stay alive until curl_easy_perform
        // returns, which happens within trocar.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(corpo->size()));
    }
    if (curl_easy_perform(c) != CURLE_OK)
        return std::nullopt;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300)
        return std::nullopt;
    return resposta;
}

} // namespace kv::payments
