#pragma once
// The card gateway client as the terminal meets it: "/Client/login",
// "/Client/request" and "/Client/response" on 127.0.0.1, JSON both ways.
// Each payment command is answered, poll by poll, by the next scripted
// outcome (by default a few "PENDING" then "APPROVED"); a cancellation
// answers "CANCELLED". Every request is recorded.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace kv::sim {

class SimuladorGateway {
public:
    struct Roteiro {
        int pendentes = 2;               // polls answered "PENDING" first
        QString status = QStringLiteral("APPROVED");
        QJsonValue rejectionInfo = QJsonValue::Null;
        QString flag = QStringLiteral("MASTERCARD");
        QString acquirer = QStringLiteral("CIELO");
    };

    SimuladorGateway(QString email, QString senha);
    ~SimuladorGateway();

    // 0: any free port. Gives the port it listens on.
    int iniciar(int porta);
    void parar();

    // The outcome of the next payment; the default one once the queue is empty.
    void roteirizar(Roteiro roteiro);
    void set_padrao(Roteiro roteiro);
    // The request bodies received on "/Client/request", in order.
    QList<QByteArray> comandos() const;
    int consultas() const;

private:
    void comando(const QByteArray& corpo);
    QByteArray resposta();

    class Servidor;
    std::unique_ptr<Servidor> servidor_;
    QString email_;
    QString senha_;
    mutable std::mutex mutex_;
    std::deque<Roteiro> roteiros_;
    Roteiro padrao_;
    QList<QByteArray> comandos_;
    QJsonObject atual_;  // the outcome being played
    int pendentes_ = 0;
    QJsonObject final_;
    int consultas_ = 0;
    int ultimo_id_ = 0;
};

} // namespace kv::sim
