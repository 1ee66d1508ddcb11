/*
 * Reads the pre-sale settings from the first row of the terminal's path table into a
 * ConfiguracaoPreVenda.
 */
#include "presale/configuracao_pre_venda.h"

namespace kv::presale {

ConfiguracaoPreVenda le_configuracao_pre_venda(data::Connection& local)
{
    ConfiguracaoPreVenda c;
    const auto path = local.query_row(QStringLiteral(
        "select KV_prevenda,KV_baixarestoqueprevenda,KV_Ativar_Conferencia_de_PreVenda,idpdv1,idpdv2,idpdv3,idpdv4 "
        "from path"));
    // With no path row, every flag stays false and every description stays empty.
    if (!path)
        return c;
    c.terminalPreVenda = path->toBool("KV_prevenda");
    c.baixarEstoque = path->toBool("KV_baixarestoqueprevenda");
    c.conferenciaAtiva = path->toBool("KV_Ativar_Conferencia_de_PreVenda");
    for (int i = 0; i < 4; ++i)
        c.descricaoIds[i] = path->toString(QStringLiteral("idpdv%1").arg(i + 1));
    return c;
}

} // namespace kv::presale
