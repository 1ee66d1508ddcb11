#pragma once
// The card gateway client on this computer: login, commands and the polled
// outcome, over a channel the terminal gives (HTTP on loopback in the
// program).

#include "data/connection.h"
#include "payments/senha_payer.h"
#include "payments/tef_payer.h"
#include "platform/alerts.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv::payments {

inline const QString kProblemasLoginPayer = QStringLiteral("Problemas de conexão/login com o PAYER CHECKOUT !");
inline const QString kProblemasConexaoPayer = QStringLiteral("Problemas de conexão com o PAYER CHECKOUT !");

class CanalPayer {
public:
    virtual ~CanalPayer() = default;
    // The answer's body; nothing when the exchange failed (no answer, an
    // HTTP error, the time-out).
    virtual std::optional<QByteArray> post(const QString& caminho, const QByteArray& corpo) = 0;
    virtual std::optional<QByteArray> get(const QString& caminho) = 0;
};

class ClientePayer {
public:
    // pasta_terminal: where the password is kept (SenhaPayer).
    ClientePayer(CanalPayer& canal, data::Connection& shared, platform::Alerts& alerts, const QString& pasta_terminal)
        : canal_(canal), shared_(shared), alerts_(alerts), senha_(shared, pasta_terminal) {}

    // `login_payer`: true once the client accepted the login of
    // `confignf`.`PAYER_login`; a failure says so to the operator.
    bool login_payer();
    bool logado() const { return logado_; }
    // Posts a command; false when it did not reach the client.
    bool enviar(const QByteArray& comando);
    // The outcome the client holds now; nothing when there is none yet or
    // the exchange failed.
    std::optional<TTEF_PAYER_Resp> resposta();

private:
    CanalPayer& canal_;
    data::Connection& shared_;
    platform::Alerts& alerts_;
    SenhaPayer senha_;
    bool logado_ = false;  // TEF_Payer_Login
};

} // namespace kv::payments
