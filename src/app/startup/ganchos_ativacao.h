#pragma once
// Steps of the sale screen's activation that belong to the card-payment
// client, the NFC-e manager and the maker's lookup service. Each runs only
// when its part of the program installs it; an empty one is skipped.

#include <functional>

namespace kv::app {

struct GanchosAtivacao {
    // Every activation, before the reachability checks: asks the maker's
    // service directory for the host of the lookup service.
    std::function<void()> consultar_diretorio_servicos;
    // First activation, after the settings are read: starts the card-payment
    // client beside the terminal when the shop uses it.
    std::function<void()> iniciar_cliente_cartao;
    // First activation, once the shift is open, when the terminal is set to
    // send the NFC-e left pending.
    std::function<void()> processar_nfce_pendentes;
    // Every activation, at the end: logs in to the card-payment client.
    std::function<void()> entrar_cliente_cartao;
};

} // namespace kv::app
