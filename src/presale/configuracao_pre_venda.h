#pragma once
// The terminal's `path` settings the pre-sales follow.

#include "data/connection.h"

#include <QString>

#include <array>

namespace kv::presale {

struct ConfiguracaoPreVenda {
    bool terminalPreVenda = false;   // KV_prevenda: the terminal parks every sale
    bool baixarEstoque = false;      // KV_baixarestoqueprevenda
    bool conferenciaAtiva = false;   // KV_Ativar_Conferencia_de_PreVenda
    std::array<QString, 4> descricaoIds{};  // idpdv1..idpdv4
};

ConfiguracaoPreVenda le_configuracao_pre_venda(data::Connection& local);

} // namespace kv::presale
