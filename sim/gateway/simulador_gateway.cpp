/*
 * Simulates a card gateway's JSON interface over loopback HTTP. login checks the email and
 * password. request records each command and prepares its final answer. response returns PENDING a
 * set number of times, then that final answer. Scripts queued by roteirizar are used first, one
 * per payment, and the default from set_padrao is used after them. All state shared between the
 * HTTP thread and the callers is guarded by mutex_.
 */
#include "sim/gateway/simulador_gateway.h"

#include "sim/common/loopback_listener.h"

#include <httplib.h>

#include <QDateTime>
#include <QJsonDocument>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace kv::sim {

// The listener is declared after the server, so it is destroyed first and stops the thread while
// the server still exists.
class SimuladorGateway::Servidor {
public:
    httplib::Server http;
    LoopbackListener ouvinte{http};
};

SimuladorGateway::SimuladorGateway(QString email, QString senha)
    : servidor_(std::make_unique<Servidor>()), email_(std::move(email)), senha_(std::move(senha))
{
    httplib::Server& s = servidor_->http;
    s.Post("/Client/login", [this](const httplib::Request& req, httplib::Response& res) {
        const QJsonObject o =
            QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        if (o.value(QStringLiteral("email")).toString() != email_ ||
            o.value(QStringLiteral("password")).toString() != senha_) {
            res.status = 401;
            res.set_content(R"({"error":"invalid login"})", "application/json");
            return;
        }
        res.set_content(QJsonDocument(QJsonObject{{QStringLiteral("email"), email_}}).toJson().toStdString(),
                        "application/json");
    });
    s.Post("/Client/request", [this](const httplib::Request& req, httplib::Response& res) {
        const QByteArray corpo = QByteArray::fromStdString(req.body);
        // A body that is not a JSON object gets 400 and is never recorded.
        if (!QJsonDocument::fromJson(corpo).isObject()) {
            res.status = 400;
            return;
        }
        comando(corpo);
        res.set_content("{}", "application/json");
    });
    s.Get("/Client/response", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(resposta().toStdString(), "application/json");
    });
}

SimuladorGateway::~SimuladorGateway()
{
    // Stops the server thread before the mutex and state its handlers use are destroyed.
    parar();
}

int SimuladorGateway::iniciar(int porta)
{
    return servidor_->ouvinte.start(porta);
}

void SimuladorGateway::parar()
{
    servidor_->ouvinte.stop();
}

void SimuladorGateway::roteirizar(Roteiro roteiro)
{
    std::lock_guard trava(mutex_);
    roteiros_.push_back(std::move(roteiro));
}

void SimuladorGateway::set_padrao(Roteiro roteiro)
{
    std::lock_guard trava(mutex_);
    padrao_ = std::move(roteiro);
}

QList<QByteArray> SimuladorGateway::comandos() const
{
    std::lock_guard trava(mutex_);
    return comandos_;
}

int SimuladorGateway::consultas() const
{
    std::lock_guard trava(mutex_);
    return consultas_;
}

void SimuladorGateway::comando(const QByteArray& corpo)
{
    std::lock_guard trava(mutex_);
    // Every accepted body is recorded, cancellations included, before it is interpreted.
    comandos_ << corpo;
    const QJsonObject c = QJsonDocument::fromJson(corpo).object();
    const QString tipo = c.value(QStringLiteral("command")).toString();
    // A cancellation copies the answer last shown, marks it cancelled, and answers PENDING once
    // before showing the result.
    if (tipo == QStringLiteral("cancellment")) {
        final_ = atual_;
        final_[QStringLiteral("statusTransaction")] = QStringLiteral("CANCELLED");
        final_[QStringLiteral("operationType")] = QStringLiteral("CANCELLATION");
        final_[QStringLiteral("reducedShopPaymentReceipt")] = QStringLiteral("CANCELAMENTO\\nVIA LOJA");
        final_[QStringLiteral("reducedCustomerPaymentReceipt")] = QStringLiteral("CANCELAMENTO\\nVIA CLIENTE");
        pendentes_ = 1;
        atual_ = QJsonObject{{QStringLiteral("statusTransaction"), QStringLiteral("PENDING")}};
        return;
    }
    // The next queued script takes precedence over the default, and each one is used by a single
    // payment.
    Roteiro r = padrao_;
    if (!roteiros_.empty()) {
        r = roteiros_.front();
        roteiros_.pop_front();
    }
    // The counter starts at 0, so the first payment is "PAY000001" and its authorizerId, taken
    // from the last four characters, is "AUT0001".
    const QString id = QStringLiteral("PAY%1").arg(++ultimo_id_, 6, 10, QLatin1Char('0'));
    final_ = QJsonObject{
        {QStringLiteral("idPayer"), id},
        {QStringLiteral("operationType"), QStringLiteral("PAYMENT")},
        {QStringLiteral("transactionDateTime"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
        {QStringLiteral("value"), c.value(QStringLiteral("value"))},
        {QStringLiteral("paymentType"), c.value(QStringLiteral("paymentType"))},
        {QStringLiteral("statusTransaction"), r.status},
        {QStringLiteral("rejectionInfo"), r.rejectionInfo},
        {QStringLiteral("acquirer"), r.acquirer},
        {QStringLiteral("flag"), r.flag},
        {QStringLiteral("authorizerId"), QStringLiteral("AUT") + id.right(4)},
        {QStringLiteral("documentNumber"), c.value(QStringLiteral("documentNumber"))},
        {QStringLiteral("reducedShopPaymentReceipt"), QStringLiteral("PAYER\\nVIA LOJA\\n") + id},
        {QStringLiteral("reducedCustomerPaymentReceipt"), QStringLiteral("PAYER\\nVIA CLIENTE\\n") + id},
    };
    pendentes_ = r.pendentes;
    atual_ = QJsonObject{{QStringLiteral("idPayer"), id}, {QStringLiteral("statusTransaction"), QStringLiteral("PENDING")}};
}

// Each poll is counted. Before any payment, final_ is empty and the body is empty. With pendentes
// 2, the first two polls return PENDING and the third returns the final answer.
QByteArray SimuladorGateway::resposta()
{
    std::lock_guard trava(mutex_);
    ++consultas_;
    if (final_.isEmpty())
        return {};
    if (pendentes_ > 0) {
        --pendentes_;
        return QJsonDocument(atual_).toJson(QJsonDocument::Compact);
    }
    // From here on, polls repeat the final answer, and a later cancellation copies the finished
    // payment.
    atual_ = final_;
    return QJsonDocument(final_).toJson(QJsonDocument::Compact);
}

} // namespace kv::sim
