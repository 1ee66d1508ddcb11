/*
 * Appends a counter-sold service as one `venda` row: quantity 1, no discount, and the typed value
 * in every price column. The row is marked as a service line.
 */
#include "closing/linha_servico.h"

#include "data/column_text.h"
#include "sale/item_venda.h"

namespace kv::closing {

void acrescentar_servico(data::Connection& local, const LinhaServico& linha)
{
    // Negative executor codes become 0. With 0 the seller name is written empty, so a code of -1
    // yields codigo_vendedor 0 and no name.
    const int executor = qMax(0, linha.executor.codigo);
    // Texts pass through column_text for their `venda` columns. The booleans fill mo (true),
    // promocao and devolucao (false).
    local.exec(QStringLiteral("insert into venda (codigo, descricao, un, qtde, valor, liquidou, liquido, preco, minimo, "
                              "bruto, desconto, mo, promocao, devolucao, codigo_atendente, nome_atendente, "
                              "codigo_vendedor, nome_vendedor, tipo) "
                              "values (?, ?, 'UN', 1, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {linha.codigo, data::column_text("venda", "descricao", linha.descricao), linha.valor, linha.valor,
                linha.valor, linha.valor, linha.valor, linha.valor, true, false, false, linha.atendente.codigo,
                data::column_text("venda", "nome_atendente", linha.atendente.nome), executor,
                data::column_text("venda", "nome_vendedor", executor > 0 ? linha.executor.nome : QString()),
                sale::tipo_linha::Servicos});
}

} // namespace kv::closing
