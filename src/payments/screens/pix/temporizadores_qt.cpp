/*
 * Three QTimers, one for each TemporizadorPix, owned by this object. Each reports its timeout
 * through the single callback set with ao_disparar. armar and parar start and stop a timer by its
 * kind, and esperar holds the caller in a local event loop for the given milliseconds.
 */
#include "payments/screens/pix/temporizadores_qt.h"

#include <QEventLoop>

namespace kv::payments {

TemporizadoresQt::TemporizadoresQt(QObject* parent) : QObject(parent)
{
    for (TemporizadorPix temporizador :
         {TemporizadorPix::Expiracao, TemporizadorPix::Consulta, TemporizadorPix::Devolucao}) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, temporizador] {
            // Timeouts that fire before ao_disparar has set a callback are dropped.
            if (disparo_)
                disparo_(temporizador);
        });
        timers_[temporizador] = timer;
    }
}

void TemporizadoresQt::armar(TemporizadorPix temporizador, int intervaloMs)
{
    // Restarts an already running timer with the new interval. It keeps repeating until parar is
    // called.
    timers_.at(temporizador)->start(intervaloMs);
}

void TemporizadoresQt::parar(TemporizadorPix temporizador) { timers_.at(temporizador)->stop(); }

void TemporizadoresQt::esperar(int ms)
{
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec();
}

} // namespace kv::payments
