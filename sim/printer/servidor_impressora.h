#pragma once

// A network receipt printer's port on 127.0.0.1: one connection at a time,
// one connection a job, as a raw TCP printer takes them. A job ends when the
// sender closes the connection, or after a pause in which nothing arrives
// (a sender that keeps the connection open still gets its job printed).
//
// Usage:
//   ServidorImpressora servidor(0, [](const QByteArray& bytes) { ... });  // 0: any free port
//   servidor.porta();   // the port it listens on
//   servidor.parar();   // also done by the destructor; a job being received is still handed over

#include <QByteArray>

#include <chrono>
#include <functional>
#include <thread>

namespace kv::sim::impressora {

class ServidorImpressora {
public:
    using AoReceber = std::function<void(const QByteArray& trabalho)>;

    // Listens at once; std::runtime_error when the port cannot be taken.
    // `ao_receber` runs on the server's own thread, one job after another.
    ServidorImpressora(int porta, AoReceber ao_receber,
                       std::chrono::milliseconds pausa_fim_de_trabalho = std::chrono::seconds(5));
    ~ServidorImpressora();
    ServidorImpressora(const ServidorImpressora&) = delete;
    ServidorImpressora& operator=(const ServidorImpressora&) = delete;

    int porta() const { return porta_; }
    void parar();

private:
    void atender();
    QByteArray receber(int conexao);

    AoReceber ao_receber_;
    std::chrono::milliseconds pausa_;
    int escuta_ = -1;
    int aviso_parada_[2] = {-1, -1}; // a pipe that wakes the server to stop
    int porta_ = 0;
    std::thread fio_;
};

} // namespace kv::sim::impressora
