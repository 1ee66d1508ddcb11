/*
 * Reads a closing's settings: the shop-wide values from the shared `sistema` row, then the
 * terminal's captions, change form and reserve flag from the local `path` row.
 */
#include "closing/configuracao_fechamento.h"

#include "data/db_error.h"

namespace kv::closing {

ConfiguracaoFechamento le_configuracao(data::Connection& local, data::Connection& shared)
{
    ConfiguracaoFechamento c;
    const QString sistemaSql = QStringLiteral("select filial,ccvenda,mora,multa,tolerancia,codigo from sistema");
    const std::optional<data::Row> sistema = shared.query_row(sistemaSql);
    // Without a `sistema` row, nothing can be composed, so the read ends in a DbError carrying the
    // query and the reason.
    if (!sistema)
        throw data::DbError(data::DbError::Kind::Statement, sistemaSql, QStringLiteral("A tabela sistema não tem registro."));
    c.filial = sistema->toInt(QStringLiteral("filial"));
    c.ccvenda = sistema->toInt(QStringLiteral("ccvenda"));
    c.mora = sistema->toDouble(QStringLiteral("mora"));
    c.multa = sistema->toDouble(QStringLiteral("multa"));
    c.tolerancia = sistema->toInt(QStringLiteral("tolerancia"));
    c.codigo = sistema->toInt(QStringLiteral("codigo"));

    // A terminal folder without its settings row closes with empty captions
    // and no change form, as a fresh terminal would.
    const std::optional<data::Row> path = local.query_row(
        QStringLiteral("select idpdv1,idpdv2,idpdv3,idpdv4,KV_formatroco,reserva_nfce_ptef from path"));
    if (path) {
        // Columns idpdv1 to idpdv4 fill idpdv[0] to idpdv[3]; a missing `path` row leaves all four
        // empty.
        for (int i = 0; i < 4; ++i)
            c.idpdv[i] = path->toString(QStringLiteral("idpdv%1").arg(i + 1));
        c.KV_formatroco = path->toString(QStringLiteral("KV_formatroco"));
        c.reserva_nfce_ptef = path->toBool(QStringLiteral("reserva_nfce_ptef"));
    }
    return c;
}

} // namespace kv::closing
