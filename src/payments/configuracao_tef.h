#pragma once
// The card interface's settings: terminal `path` and the shop's `sistema`.

#include "data/connection.h"
#include "payments/card_tef_api.h"
#include "payments/modulo_tef.h"

namespace kv::payments {

struct ConfiguracaoTerminalTef {
    bool usar = false;        // `path`.`paygotef`
    // The pin pad belongs to the PIX QR display (`PINPAD_Porta` set and
    // `pix_QRCode` 1): the card interface is not started.
    bool pinpad_do_pix = false;
    ConfiguracaoTef interface;
    OpcoesModuloTef opcoes;
};

ConfiguracaoTerminalTef le_configuracao_tef(data::Connection& local, data::Connection& shared,
                                             const QString& pasta_terminal);

} // namespace kv::payments
