/*
 * Turns a product's stock movement into update statements on `produtos`, run at once with bound
 * values or appended as literals to a batch file. conhece reads the compositions of many products
 * from `prod1` in one query and caches them per object. partes reads that cache, loading a single
 * product on demand, and scales each per-unit part by the moved quantity. Both movimenta paths
 * pick the stock assignment and an optional date column from the movement kind, then write one
 * update per part.
 */
#include "data/ledger/movimento_estoque.h"

#include "core/rounding.h"
#include "core/sql_literal.h"

namespace kv::data {
namespace {

// A literal that may follow a minus sign: "qtde--2.00000" would turn the
// rest of the statement into a comment.
QString signed_operand(double value)
{
    // A negative literal is wrapped in parentheses so that "qtde=qtde-" followed by it stays
    // arithmetic; a positive literal is used as it is.
    const QString literal = core::sql_number(value);
    return literal.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + literal + QLatin1Char(')') : literal;
}

// The columns a movement sets besides the stock, if any.
QString date_column(TipoMovimentoEstoque tipo, int flagData)
{
    // flagData only matters for sales and entries: Venda stamps its date only with 0, and Entrada
    // only with 1. Counts always stamp.
    switch (tipo) {
    case TipoMovimentoEstoque::Venda:
        return flagData == 0 ? QStringLiteral("data_ultima_venda") : QString();
    case TipoMovimentoEstoque::Entrada:
        return flagData == 1 ? QStringLiteral("data_ultima_compra") : QString();
    case TipoMovimentoEstoque::Contagem:
    case TipoMovimentoEstoque::Recontagem:
        return QStringLiteral("data_ultima_atualizacao");
    }
    // This is reached only for a value outside the enumerators, and it means no date column.
    return {};
}

// "qtde=qtde-", "qtde=qtde+" or "qtde=" before the quantity; empty for a kind
// that moves nothing.
QString stock_assignment(TipoMovimentoEstoque tipo)
{
    switch (tipo) {
    case TipoMovimentoEstoque::Venda: return QStringLiteral("qtde=qtde-");
    case TipoMovimentoEstoque::Entrada: return QStringLiteral("qtde=qtde+");
    case TipoMovimentoEstoque::Contagem:
    case TipoMovimentoEstoque::Recontagem: return QStringLiteral("qtde=");
    }
    // For an empty assignment, both movimenta methods return without writing anything.
    return {};
}

} // namespace

namespace {

// Because of the left join, a product with no composition rows still yields one row with a null
// parte. A deleted or unknown code yields no row at all.
const QString kPartesDosProdutos = QStringLiteral(
    "select p.codigo as produto, c.codigo as parte, c.qtde as fator from produtos p "
    "left join prod1 c on c.produto=p.codigo and c.codigo is not null "
    "where p.apagado is not true and p.codigo in (%1)");

} // namespace

void MovimentoEstoque::conhece(const std::vector<qint64>& codigos)
{
    QVariantList binds;
    QStringList marcas;
    for (const qint64 codigo : codigos) {
        // Codes already cached, and repeats within the list, are asked for only once.
        if (!conhecidos_.contains(codigo) && !binds.contains(codigo)) {
            binds << codigo;
            marcas << QStringLiteral("?");
        }
    }
    if (binds.isEmpty())
        return;
    // Read before anything is remembered: a failed query must not leave
    // products looking as if they moved nothing.
    const Rows rows = db_.query(kPartesDosProdutos.arg(marcas.join(QLatin1Char(','))), binds);
    // Every requested code gets an entry, even without rows. This keeps partes' at() from throwing
    // and lets a deleted product move nothing.
    for (const QVariant& codigo : binds)
        conhecidos_.emplace(codigo.toLongLong(), std::vector<Parte>{});
    for (const Row& row : rows) {
        const qint64 produto = row.to_int64(QStringLiteral("produto"));
        // A null parte means the product moves itself at factor 1.
        if (row.isNull(QStringLiteral("parte")))
            conhecidos_[produto].push_back({produto, 1.0});
        else
            conhecidos_[produto].push_back({row.to_int64(QStringLiteral("parte")), row.toDouble(QStringLiteral("fator"))});
    }
}

std::vector<MovimentoEstoque::Parte> MovimentoEstoque::partes(qint64 codigo, double qtde)
{
    conhece({codigo});
    std::vector<Parte> result;
    // Example: for a kit of part A at factor 2 and part B at factor 0.5, moving 3 gives A 6 and B
    // 1.5.
    for (const Parte& porUnidade : conhecidos_.at(codigo))
        result.push_back({porUnidade.codigo, qtde * porUnidade.qtde});
    return result;
}

void MovimentoEstoque::movimenta(qint64 codigo, TipoMovimentoEstoque tipo, const QDate& data, double qtde,
                                 int flagData)
{
    const QString assignment = stock_assignment(tipo);
    if (assignment.isEmpty())
        return;
    const QString column = date_column(tipo, flagData);
    // Example: Venda with flagData 0 builds "update produtos set qtde=qtde-?,data_ultima_venda=?
    // where codigo=?", and the binds below are pushed in that same order.
    QString sql = QStringLiteral("update produtos set ") + assignment + QLatin1Char('?');
    if (!column.isEmpty())
        sql += QLatin1Char(',') + column + QStringLiteral("=?");
    sql += QStringLiteral(" where codigo=?");
    for (const Parte& parte : partes(codigo, qtde)) {
        // The quantity is rounded as the journal writes it, so both paths leave the same stock.
        QVariantList binds{core::round_nbr5891(parte.qtde, 5)};
        if (!column.isEmpty())
            binds << data;
        binds << parte.codigo;
        db_.exec(sql, binds);
    }
}

void MovimentoEstoque::movimenta_lote(qint64 codigo, TipoMovimentoEstoque tipo, BatchFile& lote,
                                      const QDate& data, double qtde, int flagData)
{
    const QString assignment = stock_assignment(tipo);
    if (assignment.isEmpty())
        return;
    const QString column = date_column(tipo, flagData);
    for (const Parte& parte : partes(codigo, qtde)) {
        const QString code = core::sql_integer(parte.codigo);
        // This null guard comes before each part's relative update, so the addition or subtraction
        // has a value to work on.
        lote.append(QStringLiteral("update produtos set qtde=0 where codigo=") + code + QStringLiteral(" and qtde is null;"));
        QString sql = QStringLiteral("update produtos set ") + assignment + signed_operand(parte.qtde);
        if (!column.isEmpty())
            sql += QLatin1Char(',') + column + QLatin1Char('=') + core::sql_date(data);
        lote.append(sql + QStringLiteral(" where codigo=") + code + QLatin1Char(';'));
    }
}

} // namespace kv::data
