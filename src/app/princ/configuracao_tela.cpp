/*
 * Builds the sale screen's settings in one pass: the item-entry and closing settings from their
 * own readers, the birthday alert, and four screen flags from the local `path` row.
 */
#include "app/princ/configuracao_tela.h"

#include "customers/aviso_aniversario.h"

namespace kv::app {

ConfiguracaoTela le_configuracao_tela(data::Connection& local, data::Connection& shared)
{
    ConfiguracaoTela c;
    c.entrada = sale::le_configuracao_entrada(local, shared);
    c.finalizacao = sale::le_configuracao_finalizacao(local);
    c.alertaAniver = customers::le_alerta_aniver(local);
    // When `path` returns no row, the four fields below keep their defaults (false, false, false,
    // 0), so the screen runs with no value editing, no cost, no logo and no checkout scale.
    if (const auto path = local.query_row(QStringLiteral(
            "select KV_Editar_Valor_de_Venda, KV_mostrar_custo_no_KV, KV_Usar_Logo_na_Tela, Balanca_Checkout_modelo "
            "from path"))) {
        c.editarValor = path->toBool("KV_Editar_Valor_de_Venda");
        c.mostrarCusto = path->toBool("KV_mostrar_custo_no_KV");
        c.usarLogo = path->toBool("KV_Usar_Logo_na_Tela");
        c.modeloBalanca = path->toInt("Balanca_Checkout_modelo");
    }
    return c;
}

} // namespace kv::app
