/*
 * Reads instalment plans from the `desdobra` table over the shared connection. Both queries start
 * from the same column list and are decoded by one row mapper, so a new column has to be added to
 * `kPlanos` and to `plano_da_linha` together. The listing appends an order clause and the lookup
 * appends a bound code parameter.
 */
#include "closing/planos_desdobra.h"

namespace kv::closing {

namespace {

// Ends with a space so that an `order by` or `where` clause can be appended directly.
const QString kPlanos = QStringLiteral("select codigo, descricao, parcelas, periodo, partida, forma, tipo, vencimento_dia, "
                                       "inicio_parcelamento_mes_atual, aplicar_juro, com_entrada from desdobra ");

PlanoParcelamento plano_da_linha(const data::Row& linha)
{
    PlanoParcelamento p;
    p.codigo = linha.toInt(QStringLiteral("codigo"));
    p.descricao = linha.toString(QStringLiteral("descricao"));
    p.parcelas = linha.toInt(QStringLiteral("parcelas"));
    p.periodo = linha.toInt(QStringLiteral("periodo"));
    p.partida = linha.toInt(QStringLiteral("partida"));
    p.forma = linha.toString(QStringLiteral("forma"));
    p.tipo = linha.toInt(QStringLiteral("tipo"));
    p.vencimento_dia = linha.toInt(QStringLiteral("vencimento_dia"));
    p.inicio_parcelamento_mes_atual = linha.toInt(QStringLiteral("inicio_parcelamento_mes_atual"));
    p.aplicar_juro = linha.toBool(QStringLiteral("aplicar_juro"));
    p.com_entrada = linha.toBool(QStringLiteral("com_entrada"));
    return p;
}

} // namespace

std::vector<PlanoParcelamento> ler_planos(data::Connection& shared)
{
    std::vector<PlanoParcelamento> planos;
    // Rows come back ordered by `codigo`; an empty table gives an empty vector.
    for (const data::Row& linha : shared.query(kPlanos + QStringLiteral("order by codigo")))
        planos.push_back(plano_da_linha(linha));
    return planos;
}

std::optional<PlanoParcelamento> plano_por_codigo(data::Connection& shared, int codigo)
{
    // A code with no row gives nullopt; the row is mapped only when `query_row` found one.
    if (const auto linha = shared.query_row(kPlanos + QStringLiteral("where codigo = ?"), {codigo}))
        return plano_da_linha(*linha);
    return std::nullopt;
}

} // namespace kv::closing
