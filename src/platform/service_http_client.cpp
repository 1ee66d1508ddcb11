#include "platform/service_http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace kv::platform {
namespace {

void start_curl()
{
    static std::once_flag done;
    std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    QByteArray bytes;
    qint64 limit = 0;
};

// Returning less than was handed over makes libcurl stop the transfer.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<Body*>(target);
    const auto n = static_cast<qint64>(size * count);
    if (body->bytes.size() + n > body->limit)
        return 0;
    body->bytes.append(data, n);
    return size * count;
}

// The read time-out: the exchange is given up once nothing went either way for
// that long, however long a large file takes while it keeps moving.
struct Progress {
    std::chrono::milliseconds timeout;
    std::chrono::steady_clock::time_point last_move = std::chrono::steady_clock::now();
    curl_off_t received = 0;
    curl_off_t sent = 0;
};

int check_progress(void* data, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    auto* progress = static_cast<Progress*>(data);
    const auto now = std::chrono::steady_clock::now();
    if (received != progress->received || sent != progress->sent) {
        progress->received = received;
        progress->sent = sent;
        progress->last_move = now;
        return 0;
    }
    return now - progress->last_move > progress->timeout ? 1 : 0;
}

} // namespace

std::optional<HttpAnswer> ClienteHttpServico::post(const QByteArray& url, const QByteArray& form_body,
                                                    const QByteArray& content_type) const
{
    return exchange(url, &form_body, content_type);
}

std::optional<HttpAnswer> ClienteHttpServico::get(const QByteArray& url) const
{
    return exchange(url, nullptr, {});
}

std::optional<HttpAnswer> ClienteHttpServico::exchange(const QByteArray& url, const QByteArray* form_body,
                                                        const QByteArray& content_type) const
{
    start_curl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return std::nullopt;
    CURL* c = curl.get();
    curl_slist* list = curl_slist_append(nullptr, "Accept: text/html, */*");
    if (form_body)
        list = curl_slist_append(list, ("Content-Type: " + content_type).constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(list, curl_slist_free_all);
    Body body;
    body.limit = maxBody_;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Web protocols only, also where a redirect points.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeout_.count()));
    Progress progress{timeout_};
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, check_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (form_body) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, form_body->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(form_body->size()));
    }
    if (curl_easy_perform(c) != CURLE_OK)
        return std::nullopt;
    HttpAnswer answer;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.body = std::move(body.bytes);
    return answer;
}

} // namespace kv::platform
