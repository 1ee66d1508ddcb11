#pragma once

// The charge's timers on a fake clock: running them moves the clock from one
// firing to the next, so two minutes of polling take no time at all.

#include "payments/pix/temporizadores_pix.h"
#include "platform/fake_clock.h"

#include <map>

namespace kv::payments::test {

class TemporizadoresSimulados final : public TemporizadoresPix {
public:
    explicit TemporizadoresSimulados(platform::FakeClock& relogio) : relogio_(relogio) {}

    void ao_disparar(Disparo disparo) override { disparo_ = std::move(disparo); }
    void armar(TemporizadorPix temporizador, int intervaloMs) override;
    void parar(TemporizadorPix temporizador) override { armados_.erase(temporizador); }
    void esperar(int ms) override { relogio_.set(relogio_.now().addMSecs(ms)); }

    // Fires the armed timers in time order until none is left or the clock
    // has moved that many seconds.
    void rodar(int segundos);
    bool algum_armado() const { return !armados_.empty(); }

private:
    struct Armado {
        int intervaloMs = 0;
        QDateTime proximo;
    };

    platform::FakeClock& relogio_;
    Disparo disparo_;
    std::map<TemporizadorPix, Armado> armados_;
};

} // namespace kv::payments::test
