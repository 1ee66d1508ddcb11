/*
 * Runs the PIX timers on a fake clock. armar records each timer's interval and next due time.
 * rodar repeatedly picks the earliest due timer, moves the clock to it, reschedules it one
 * interval on and calls the handler.
 */
#include "tests/payments/pix/temporizadores_simulados.h"

namespace kv::payments::test {

void TemporizadoresSimulados::armar(TemporizadorPix temporizador, int intervaloMs)
{
    // Arming a timer that is already armed replaces its entry, so its next firing is counted from
    // now.
    armados_[temporizador] = {intervaloMs, relogio_.now().addMSecs(intervaloMs)};
}

void TemporizadoresSimulados::rodar(int segundos)
{
    const QDateTime fim = relogio_.now().addSecs(segundos);
    while (!armados_.empty()) {
        auto proximo = armados_.begin();
        for (auto it = armados_.begin(); it != armados_.end(); ++it)
            if (it->second.proximo < proximo->second.proximo)
                proximo = it;
        // Example: with the clock at 0 s, rodar(10) and one timer every 3000 ms fire at 3, 6 and 9
        // s, then stop because 12 s is past the end. The clock is left at 9 s, not 10.
        if (proximo->second.proximo > fim)
            break;
        const TemporizadorPix temporizador = proximo->first;
        relogio_.set(proximo->second.proximo);
        // A periodic timer fires again one interval later unless the handler
        // stops or re-arms it.
        proximo->second.proximo = proximo->second.proximo.addMSecs(proximo->second.intervaloMs);
        // The handler may erase or re-arm entries. The iterator is not touched afterwards, and the
        // next pass rescans the whole map.
        disparo_(temporizador);
    }
}

} // namespace kv::payments::test
