#include "platform/curl_mail_sender.h"

#include "platform/mime_message.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace kv::platform {
namespace {

void start_curl()
{
    static std::once_flag done;
    std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload {
    const QByteArray* bytes = nullptr;
    qsizetype sent = 0;
};

size_t read_upload(char* buffer, size_t size, size_t count, void* data)
{
    auto* upload = static_cast<Upload*>(data);
    const auto left = static_cast<size_t>(upload->bytes->size() - upload->sent);
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, upload->bytes->constData() + upload->sent, n);
    upload->sent += static_cast<qsizetype>(n);
    return n;
}

QString describe_failure(CURLcode code, const char* detail)
{
    QString reason;
    switch (code) {
    case CURLE_LOGIN_DENIED: reason = QStringLiteral("Usuário ou senha do email recusados pelo servidor"); break;
    case CURLE_OPERATION_TIMEDOUT: reason = QStringLiteral("Tempo de espera esgotado"); break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST: reason = QStringLiteral("Sem conexão com o servidor de email"); break;
    case CURLE_PEER_FAILED_VERIFICATION: reason = QStringLiteral("Certificado do servidor de email não reconhecido"); break;
    case CURLE_USE_SSL_FAILED: reason = QStringLiteral("O servidor de email não oferece conexão segura (STARTTLS)"); break;
    case CURLE_SSL_CONNECT_ERROR: reason = QStringLiteral("Falha na conexão segura com o servidor de email"); break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: reason = QStringLiteral("Conexão interrompida"); break;
    default: reason = QStringLiteral("Falha no envio do email"); break;
    }
    const QString text = detail && *detail ? QString::fromUtf8(detail) : QString::fromUtf8(curl_easy_strerror(code));
    return reason + QStringLiteral(" (") + text + QLatin1Char(')');
}

// What is wrong with the message before anything is said to the server.
QString refusal(const MailServer& server, const MailMessage& message)
{
    if (server.host.trimmed().isEmpty())
        return QStringLiteral("Servidor de email não configurado");
    if (server.port < 1 || server.port > 65535)
        return QStringLiteral("Porta do servidor de email inválida");
    if (!is_mail_address(message.senderAddress))
        return QStringLiteral("Endereço do remetente inválido: ") + message.senderAddress;
    if (message.recipients.isEmpty())
        return QStringLiteral("Nenhum destinatário informado");
    for (const QString& address : message.recipients)
        if (!is_mail_address(address))
            return QStringLiteral("Endereço de email inválido: ") + address;
    if (!message.copyRecipient.isEmpty() && !is_mail_address(message.copyRecipient))
        return QStringLiteral("Endereço de cópia inválido: ") + message.copyRecipient;
    return {};
}

} // namespace

CurlMailSender::CurlMailSender(const Clock& clock, CurlMailOptions options) : clock_(clock), options_(std::move(options))
{
    start_curl();
}

MailResult CurlMailSender::send(const MailServer& server, const MailMessage& message)
{
    MailResult result;
    if (result.error = refusal(server, message); !result.error.isEmpty())
        return result;
    QList<MimeAttachment> attachments;
    for (const QString& path : message.attachments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("Anexo não encontrado: ") + path;
            return result;
        }
        attachments.append({QFileInfo(path).fileName(), file.readAll()});
    }
    const QString unique = QUuid::createUuid().toString(QUuid::Id128);
    const QByteArray wire = compose_mime_message(message, attachments, clock_.now(), unique);

    const bool implicit = server.security == MailSecurity::ImplicitTls;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"), server.host.trimmed())
                               .arg(server.port)
                               .toUtf8();
    const QByteArray from = '<' + message.senderAddress.toLatin1() + '>';
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray ca = options_.caFile.toLocal8Bit();
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> recipients(nullptr, curl_slist_free_all);
    QStringList all = message.recipients;
    if (!message.copyRecipient.isEmpty())
        all += message.copyRecipient;
    for (const QString& address : all)
        recipients.reset(curl_slist_append(recipients.release(), ('<' + address.toLatin1() + '>').constData()));

    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    CURL* h = curl.get();
    char detail[CURL_ERROR_SIZE] = {};
    Upload upload{&wire, 0};
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, implicit ? "smtps" : "smtp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    if (server.security == MailSecurity::StartTls)
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(wire.size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, read_upload);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeoutMs));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        result.error = describe_failure(code, detail);
        // A server may echo what it was sent; the password never reaches the operator.
        if (!server.password.isEmpty())
            result.error.replace(server.password, QStringLiteral("***"));
        return result;
    }
    result.sent = true;
    return result;
}

} // namespace kv::platform
