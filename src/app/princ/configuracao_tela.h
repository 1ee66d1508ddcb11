#pragma once
// The settings the sale screen works by, read once the operator is in.

#include "data/connection.h"
#include "sale/finalizacao_venda.h"
#include "sale/entrada_de_item.h"

namespace kv::app {

struct ConfiguracaoTela {
    sale::ConfiguracaoEntrada entrada;
    sale::ConfiguracaoFinalizacao finalizacao;
    bool editarValor = false;    // `path`.`KV_Editar_Valor_de_Venda`
    bool mostrarCusto = false;   // `path`.`KV_mostrar_custo_no_KV`: the stock panel
    bool usarLogo = false;       // `path`.`KV_Usar_Logo_na_Tela`
    int modeloBalanca = 0;       // `path`.`Balanca_Checkout_modelo`; 0 or less: no checkout scale
    int alertaAniver = 0;        // `path`.`alerta_aniver`

    bool modo_rapido() const { return entrada.modo_rapido; }
};

ConfiguracaoTela le_configuracao_tela(data::Connection& local, data::Connection& shared);

} // namespace kv::app
