#pragma once

// The clocks of a PIX charge on screen: the expiry counter (each second),
// the status polling (every 2 seconds) and the refund polling (each second),
// plus the short pause between a request and its first query. The screen
// runs them on Qt timers; tests drive them with a fake clock.

#include <functional>

namespace kv::payments {

enum class TemporizadorPix { Expiracao, Consulta, Devolucao };

class TemporizadoresPix {
public:
    using Disparo = std::function<void(TemporizadorPix)>;

    virtual ~TemporizadoresPix() = default;
    // Who is called when a timer fires; set once by the flow.
    virtual void ao_disparar(Disparo disparo) = 0;
    // (Re)starts the timer: it fires every intervaloMs until stopped.
    virtual void armar(TemporizadorPix temporizador, int intervaloMs) = 0;
    virtual void parar(TemporizadorPix temporizador) = 0;
    virtual void esperar(int ms) = 0;
};

} // namespace kv::payments
