#pragma once

// The PIX charge's timers on Qt timers of the user-interface thread.

#include "payments/pix/temporizadores_pix.h"

#include <QObject>
#include <QTimer>

#include <map>

namespace kv::payments {

class TemporizadoresQt final : public QObject, public TemporizadoresPix {
    Q_OBJECT
public:
    explicit TemporizadoresQt(QObject* parent = nullptr);

    void ao_disparar(Disparo disparo) override { disparo_ = std::move(disparo); }
    void armar(TemporizadorPix temporizador, int intervaloMs) override;
    void parar(TemporizadorPix temporizador) override;
    // Events keep being served meanwhile: the screen repaints.
    void esperar(int ms) override;

private:
    Disparo disparo_;
    std::map<TemporizadorPix, QTimer*> timers_;
};

} // namespace kv::payments
