/*
 * Gathers what F12 checks from the local sale lines and from the shared receivables, agreement
 * account and customer tables. Stock shortfalls come back as a report text, while the debt and the
 * limit come back as amounts for the caller to compare.
 */
#include "closing/pagamento_verificacoes.h"

#include "core/numbers.h"
#include "core/rounding.h"

#include <QStringList>

namespace kv::closing {

QString faltas_de_estoque(data::Connection& local)
{
    QStringList linhas;
    // Goods sold; returned goods and title lines take nothing from stock.
    const data::Rows linhas_venda = local.query(QStringLiteral(
        "select ref,descricao,qtde,estoque from venda where (tipo=0 or tipo is null) and devolucao is not true "
        "order by rowid"));
    for (const data::Row& row : linhas_venda) {
        const double falta = row.toDouble(QStringLiteral("qtde")) - row.toDouble(QStringLiteral("estoque"));
        // The shortfall is rounded to three decimals first, so a floating residue does not count
        // as missing stock; qtde 2 against estoque 1.5 gives 0.500.
        if (core::round_half_up(falta, 3) <= 0)
            continue;
        // Fixed columns: ref padded or cut to 15 characters, the description to 35, then the
        // shortfall.
        linhas << row.toString(QStringLiteral("ref")).leftJustified(15, u' ', true) + QLatin1Char(' ') +
                      row.toString(QStringLiteral("descricao")).leftJustified(35, u' ', true) + QLatin1Char(' ') +
                      core::format_number(falta, core::NumberRule::Dec3);
    }
    if (linhas.isEmpty())
        return {};
    // The prepends run in reverse, so the text opens with a blank line, then the heading, then
    // another blank line before the rows.
    linhas.prepend(QString());
    linhas.prepend(QStringLiteral("Os produtos abaixo não possuem estoque disponível para finalizar a operação."));
    linhas.prepend(QString());
    return linhas.join(u'\n');
}

double saldo_devedor_cliente(data::Connection& shared, int codigo)
{
    const double titulos = shared
                               .scalar(QStringLiteral("select sum(valor) from cr where codigo=? and "
                                                      "baixado is not true and anulado is not true"),
                                       {codigo})
                               .toDouble();
    const std::optional<data::Row> ficha = shared.query_row(
        QStringLiteral("select sum(credito) credito,sum(debito) debito,sum(debito*(desconto/100)) desconto "
                       "from ficha where codigo=? and baixado is not true"),
        {codigo});
    double conta = 0;
    // Debits less credits less each debit's discount percentage; a debit of 100 at 10% with a
    // credit of 30 gives 60.
    if (ficha)
        conta = ficha->toDouble(QStringLiteral("debito")) - ficha->toDouble(QStringLiteral("credito")) -
                ficha->toDouble(QStringLiteral("desconto"));
    return core::round_nbr5891(titulos + conta, 2);
}

double limite_credito_cliente(data::Connection& shared, int codigo)
{
    const std::optional<data::Row> cliente =
        shared.query_row(QStringLiteral("select limite,limitar,bloqueio from cliente where codigo=?"), {codigo});
    // A blocked customer gets 0 even when `limitar` is set.
    if (!cliente || cliente->toBool(QStringLiteral("bloqueio")))
        return 0;
    if (cliente->toBool(QStringLiteral("limitar")))
        return cliente->toDouble(QStringLiteral("limite"));
    return kSemLimite;
}

} // namespace kv::closing
