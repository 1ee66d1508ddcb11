/*
 * Copies the settings the sale screen needs from the row of the local `path` table into a
 * ConfiguracaoTerminal, one column per field.
 */
#include "app/startup/configuracao_terminal.h"

namespace kv::app {

ConfiguracaoTerminal le_configuracao_terminal(data::Connection& local)
{
    ConfiguracaoTerminal configuracao;
    const std::optional<data::Row> path = local.query_row(QStringLiteral("select * from path"));
    // With no row, every field keeps its default of false or 0.
    if (!path)
        return configuracao;
    configuracao.terminal_mostrar_custo = path->toBool(QStringLiteral("KV_mostrar_custo_no_KV"));
    configuracao.terminal_atualizar_preco_inventario =
        path->toBool(QStringLiteral("KV_Atualizar_Preco_Produtos_em_inventario"));
    configuracao.terminal_Operar_com_pre_venda = path->toBool(QStringLiteral("KV_prevenda"));
    configuracao.formaoperacao = path->toInt(QStringLiteral("KV_formaoperacao"));
    configuracao.editar_valor_venda = path->toBool(QStringLiteral("KV_Editar_Valor_de_Venda"));
    configuracao.processar_nfce_pendentes = path->toBool(QStringLiteral("NFCE_Processar_Pendecias_Automaticamente"));
    return configuracao;
}

} // namespace kv::app
