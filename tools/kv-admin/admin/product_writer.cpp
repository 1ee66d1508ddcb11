/*
 * Turns each demonstration product into one row of `produtos` and hands it to a BulkInserter,
 * which sends rows in batches. Callers must call flush after the last add, or a final partial
 * batch is never written.
 */
#include "tools/kv-admin/admin/product_writer.h"

#include "core/rounding.h"

namespace kv::admin {

namespace {

// The order must match the values built in add, one for one; BulkInserter throws when a row's
// count differs.
const QStringList columns = {
    "ref", "descricao", "marca", "un", "barra", "ncm", "linha", "custo", "venda", "qtde", "minimo", "medio",
    "desconto", "balanca", "codigo_balanca", "inteiro", "apagado", "origem", "CFOP", "CST_CSOSN_ICMS", "UN_Trib",
    "Qtde_Trib", "produto",
};

} // namespace

ProductWriter::ProductWriter(data::Connection& connection)
    : inserter_(connection, QStringLiteral("produtos"), columns)
{
}

void ProductWriter::add(const DemoProduct& p)
{
    // A positive scale code marks a weighed product: only these store the code, and they never get
    // the whole-unit flag. Minimum and target stock follow qtde, so 40 units give 8 and 60.
    const bool weighed = p.codigo_balanca > 0;
    inserter_.add({
        p.ref,
        p.descricao,
        p.marca,
        p.un,
        p.barra.isEmpty() ? QVariant() : QVariant(p.barra),
        p.ncm,
        p.linha,
        p.custo,
        p.venda,
        p.qtde,
        core::round_nbr5891(p.qtde * 0.2, 0),  // low-stock notice
        core::round_nbr5891(p.qtde * 1.5, 0),  // target stock
        5.0,                                  // at most 5 % discount
        weighed,
        weighed ? QVariant(p.codigo_balanca) : QVariant(),
        !weighed && (p.un == u"CX" || p.un == u"SC"),
        false,
        0,
        QStringLiteral("5102"),
        QStringLiteral("102"),
        p.un,
        1.0,
        QString(p.descricao + u' ' + p.marca + u' ' + p.linha).trimmed(),
    });
}

} // namespace kv::admin
