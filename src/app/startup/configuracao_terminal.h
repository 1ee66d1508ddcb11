#pragma once
// The settings of the terminal's own `path` row that shape the sale screen.

#include "data/connection.h"

namespace kv::app {

struct ConfiguracaoTerminal {
    bool terminal_mostrar_custo = false;              // KV_mostrar_custo_no_KV
    bool terminal_atualizar_preco_inventario = false; // KV_Atualizar_Preco_Produtos_em_inventario
    bool terminal_Operar_com_pre_venda = false;       // KV_prevenda
    int formaoperacao = 0;                            // KV_formaoperacao, empty counts as 0
    bool editar_valor_venda = false;                  // KV_Editar_Valor_de_Venda
    bool processar_nfce_pendentes = false;            // NFCE_Processar_Pendecias_Automaticamente
};

// Reads the one `path` row; a terminal without it never got past the data module.
ConfiguracaoTerminal le_configuracao_terminal(data::Connection& local);

} // namespace kv::app
