/*
 * Speaks to the gateway client only through the channel: a login that is cached once it succeeds,
 * command posts, and polling of the current outcome. Once logado_ is true nothing here clears it,
 * so later logins skip the exchange.
 */
#include "payments/cliente_payer.h"

#include "payments/mensagens_payer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::payments {

bool ClientePayer::login_payer()
{
    if (logado_)
        return true;
    const QString email = shared_.scalar(QStringLiteral("select PAYER_login from confignf")).toString();
    const QString senha = senha_.senha();
    const std::optional<QByteArray> resposta = canal_.post(QStringLiteral("/Client/login"), mensagem_login(email, senha));
    if (resposta) {
        const QJsonDocument doc = QJsonDocument::fromJson(*resposta);
        // A login counts only when the configured email is non-empty and the reply's "email"
        // equals it; an unparseable reply gives an empty object and fails.
        logado_ = !email.isEmpty() && doc.object().value(QStringLiteral("email")).toString() == email;
    }
    if (!logado_) {
        alerts_.beep();
        alerts_.message(kProblemasLoginPayer);
    }
    return logado_;
}

bool ClientePayer::enviar(const QByteArray& comando)
{
    return canal_.post(QStringLiteral("/Client/request"), comando).has_value();
}

std::optional<TTEF_PAYER_Resp> ClientePayer::resposta()
{
    const std::optional<QByteArray> corpo = canal_.get(QStringLiteral("/Client/response"));
    // A blank or whitespace-only body means no outcome yet.
    if (!corpo || corpo->trimmed().isEmpty())
        return std::nullopt;
    return ler_resposta_payer(*corpo);
}

} // namespace kv::payments
