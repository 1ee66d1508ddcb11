#pragma once

#include <httplib.h>

#include "fiscal/pki/test_pki.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace kv::test {

// A tiny HTTPS server on 127.0.0.1 that asks for a client certificate signed
// by `autoridadeClientes`; every POST goes to `atender`.
class ServidorHttpsLocal {
public:
    using Atender = std::function<void(const httplib::Request&, httplib::Response&)>;

    ServidorHttpsLocal(const fiscal::IssuedCertificate& certificadoServidor,
                       const fiscal::IssuedCertificate& autoridadeClientes, Atender atender)
    {
        X509_STORE* clientes = X509_STORE_new();
        X509_STORE_add_cert(clientes, autoridadeClientes.cert.get());
        servidor_ = std::make_unique<httplib::SSLServer>(certificadoServidor.cert.get(),
                                                         certificadoServidor.key.get(), clientes);
        servidor_->Post(".*", std::move(atender));
        porta_ = servidor_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { servidor_->listen_after_bind(); });
        while (!servidor_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~ServidorHttpsLocal()
    {
        servidor_->stop();
        thread_.join();
    }

    QString url(const QString& caminho = QStringLiteral("/ws")) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(porta_).arg(caminho);
    }

private:
    std::unique_ptr<httplib::SSLServer> servidor_;
    int porta_ = 0;
    std::thread thread_;
};

// Accepts connections on 127.0.0.1 and closes each at once: a dropped line.
class ServidorQueDerruba {
public:
    ServidorQueDerruba();
    ~ServidorQueDerruba();
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/ws").arg(porta_); }

private:
    int socket_ = -1;
    int porta_ = 0;
    std::thread thread_;
};

}  // namespace kv::test
