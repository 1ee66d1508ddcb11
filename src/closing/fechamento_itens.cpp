// The items of a closing: goods sold and their stock, services, labour,
// titles paid within the sale and goods coming back.

#include "closing/codigos_documento.h"
#include "closing/composicao_fechamento.h"
#include "closing/fechamento_literais.h"

namespace kv::closing {

using namespace literal;

// Each sale line takes exactly one path, in the order given. A customer return comes first, then a
// supplier return. Otherwise `tipo` decides: 0 is a product, 1 a `cr` title, 10 a `cp` title, 8 a
// `cupom4` row and 9 a `cupom3` row. Any other `tipo` writes nothing at all.
void ComposicaoFechamento::itens(const std::vector<LinhaVenda>& linhas)
{
    // Once set, the flag never clears. With lines [supplier return, plain product], the product
    // line is also written as a supplier return.
    bool paraFornecedor = false;
    for (const LinhaVenda& l : linhas) {
        // This test comes before the flag. A customer return that follows a supplier line is
        // therefore still written as a customer return.
        if (l.devolucao && !l.devolucao_fornecedor) {
            devolucao(l);
            continue;
        }
        // From the first line that returns goods to a supplier on, every
        // line does.
        paraFornecedor = paraFornecedor || l.devolucao_fornecedor;
        if (paraFornecedor) {
            devolucao_fornecedor(l);
            continue;
        }
        switch (l.tipo) {
        case 0: produto(l); break;
        case 1: titulo(l, QStringLiteral("cr")); break;
        case 10: titulo(l, QStringLiteral("cp")); break;
        case 8:
            // `total` is `valor` times `qtde`, so qtde 2 at 15.5 gives 31. `funcion` takes the
            // attendant and `codigo_quem_executou` the seller, and each becomes null when absent.
            append(insert(QStringLiteral("insert into cupom4 (numero,codigo,descricao,un,qtde,valor,total,funcion,"
                                         "codigo_quem_executou) values ("),
                          {sql_integer(c_.numero), sql_integer(l.codigo), texto("cupom4", "descricao", l.descricao),
                           texto("cupom4", "un", l.un), sql_number(l.qtde), sql_number(l.valor),
                           sql_number(l.valor * l.qtde), inteiro_ou_nulo(l.codigo_atendente),
                           inteiro_ou_nulo(l.codigo_vendedor)}));
            break;
        case 9:
            // Unlike `cupom4`, no total is computed here: `descontop` and `liquidou` are stored as
            // the line carries them, and `funcion` is the seller.
            append(insert(QStringLiteral("insert into cupom3 (numero,codigo,descricao,valor,desconto,vlliquido,funcion,"
                                         "un,qtde) values ("),
                          {sql_integer(c_.numero), sql_integer(l.codigo), texto("cupom3", "descricao", l.descricao),
                           sql_number(l.valor), sql_number(l.descontop), sql_number(l.liquidou),
                           inteiro_ou_nulo(l.codigo_vendedor), texto("cupom3", "un", l.un), sql_number(l.qtde)}));
            break;
        default: break;
        }
    }
    // Runs once, after every line, and only when some line returned goods to a supplier. It relies
    // on `compra_`, which `devolucao_fornecedor` loaded.
    if (paraFornecedor)
        estorno_compra();
}

void ComposicaoFechamento::produto(const LinhaVenda& l)
{
    const QString numero = sql_integer(c_.numero);
    // The same key links `cupom13`, `cupom15` and `cupom1` for this item.
    const QString item = sql_integer(chave_item(c_.numero, l.item));
    // The tests trim, so a serial or alternative description made only of blanks counts as absent.
    // The value handed to `texto` is the untrimmed one.
    const bool temSerie = !l.serie.trimmed().isEmpty();
    const bool temDescricao = !l.descricao_alternativa.trimmed().isEmpty();
    // `cupom13` links the item by its key; it has no product column.
    if (temSerie || temDescricao) {
        QString cabecalho = QStringLiteral("insert into cupom13(numero,item");
        QStringList valores{numero, item};
        if (temSerie) {
            cabecalho += QStringLiteral(",serie");
            valores << texto("cupom13", "serie", l.serie);
        }
        if (temDescricao) {
            cabecalho += QStringLiteral(",descricao_alternativa");
            valores << texto("cupom13", "descricao_alternativa", l.descricao_alternativa);
        }
        append(insert(cabecalho + QStringLiteral(") values("), valores));
    }
    // A missing attendant compares as 0. A seller 7 with no attendant writes a row; seller 7 with
    // attendant 7 writes none.
    if (l.codigo_vendedor && *l.codigo_vendedor != l.codigo_atendente.value_or(0))
        append(insert(QStringLiteral("insert into cupom15(numero,item,codigo_vendedor) values("),
                      {numero, item, sql_integer(*l.codigo_vendedor)}));
    append(insert(QStringLiteral("insert into cupom1(numero,item,codigo,qtde,valor,custo,desconto) values("),
                  {numero, item, sql_integer(l.codigo), sql_number(l.qtde), sql_number(l.valor), sql_number(l.custo),
                   sql_number(l.descontop)}));
    // For an order's item only the last-sale date moves, so the stock is not taken out a second
    // time.
    if (l.osnro > 0) {
        // The order took the goods out of stock when it was made.
        append(QStringLiteral("update produtos set data_ultima_venda=") + sql_date(c_.agora.date()) +
               QStringLiteral(" where codigo=") + sql_integer(l.codigo) + u';');
    } else {
        // Every other product leaves stock through the shared batch `lote_`, as a sale of `qtde`
        // dated with the closing's date.
        estoque_.movimenta_lote(l.codigo, data::TipoMovimentoEstoque::Venda, lote_, c_.agora.date(), l.qtde, 0);
    }
    // The undelivered row has its own key from `chave_item_nao_entregue`, not the `cupom1` key,
    // and starts with status "A".
    if (l.produto_nao_entregue)
        append(insert(QStringLiteral("insert into cupom11 (numero,item,codigo,ref,descricao,un,marca,qtde,status,"
                                     "data_para_entregar,hora_para_entrega) values ("),
                      {numero, sql_integer(chave_item_nao_entregue(c_.numero, l.item)), sql_integer(l.codigo),
                       texto("cupom11", "ref", l.ref), texto("cupom11", "descricao", l.descricao),
                       texto("cupom11", "un", l.un), texto("cupom11", "marca", l.marca), sql_number(l.qtde),
                       core::sql_text(QStringLiteral("A")), sql_date(l.data_entrega), sql_time(l.hora_entrega)}));
}

// Settles the title whose `nro` is the line's `codigo`, in `cr` or `cp`. The `baixado is not true`
// guard leaves an already settled title and its payment data untouched. The statement goes through
// `baixa`, not `append`.
void ComposicaoFechamento::titulo(const LinhaVenda& l, const QString& tabela)
{
    baixa(QStringLiteral("update ") + tabela + QStringLiteral(" set baixado=true,movimento=") +
          sql_integer(c_.movimento) + QStringLiteral(",vlpgto=") + sql_number(l.liquidou) + QStringLiteral(",dtbaixa=") +
          sql_date(c_.agora.date()) + QStringLiteral(",juro=") + sql_number(l.vl_juro) + QStringLiteral(",multa=") +
          sql_number(l.vl_multa) + QStringLiteral(" where nro=") + sql_integer(l.codigo) +
          QStringLiteral(" and baixado is not true;"));
    // Only receivables are linked to the sale, through `cupom16`. A `cp` title gets no link row.
    if (tabela == QStringLiteral("cr"))
        append(QStringLiteral("insert into cupom16(numero,cr_nro) values(") + sql_integer(c_.numero) + u',' +
               sql_integer(l.codigo) + QStringLiteral(");"));
}

// The `cupom5` row of goods coming back, from a customer or, with the
// purchase they came from, to a supplier.
void ComposicaoFechamento::retorno_do_item(const LinhaVenda& l, const Produto& produto, const QString& data,
                                         const QString& hora, std::optional<int> compraOrigem)
{
    // `valor` is the line's `liquidou`, not its `valor`, and `total` is `qtde` times `liquidou`: 3
    // at 10 gives 30. The group's description comes from the line's `linha`.
    QString colunas = QStringLiteral("insert into cupom5 (numero,codigo,ref,descricao,un,barra,marca,grupo_codigo,"
                                     "grupo_descricao,qtde,valor,total,data,hora,venda_origem_numero,"
                                     "venda_origem_cliente");
    QStringList valores{sql_integer(c_.numero), sql_integer(l.codigo), texto("cupom5", "ref", l.ref),
                        texto("cupom5", "descricao", l.descricao), texto("cupom5", "un", l.un),
                        texto("cupom5", "barra", produto.barra), texto("cupom5", "marca", l.marca),
                        inteiro_ou_nulo(produto.codigo_grupo), texto("cupom5", "grupo_descricao", l.linha),
                        sql_number(l.qtde), sql_number(l.liquidou), sql_number(l.qtde * l.liquidou), data, hora,
                        sql_integer(l.cupom), sql_integer(l.codigocli)};
    // `compra_origem_nro` is written only when a purchase is given. A customer return leaves the
    // column out of the statement altogether.
    if (compraOrigem) {
        colunas += QStringLiteral(",compra_origem_nro");
        valores << sql_integer(*compraOrigem);
    }
    append(insert(colunas + QStringLiteral(")values ("), valores));
}

void ComposicaoFechamento::devolucao(const LinhaVenda& l)
{
    // The stock figures come from the product as currently stored. The returned quantity is added,
    // so 5 in stock with 2 returned records 5 and 7. This happens whatever `destino` then does.
    const Produto produto = produto_atual(l.codigo);
    const QString data = sql_date(c_.agora.date());
    const QString hora = sql_time(c_.agora.time());
    const QString estoqueAntes = sql_number(produto.qtde);
    const QString estoqueDepois = sql_number(produto.qtde + l.qtde);
    retorno_do_item(l, produto, data, hora, std::nullopt);
    append(insert(QStringLiteral("insert into devolve (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,custo,"
                                 "venda,estoque,estoqueatual,cliente,funcion,cupom,motivo,movimento,nrvenda,"
                                 "codigo_vendedor,codigo_atendente) values ("),
                  {data, hora, sql_integer(l.codigo), texto("devolve", "ref", l.ref),
                   texto("devolve", "descricao", l.descricao), texto("devolve", "un", l.un),
                   texto("devolve", "marca", l.marca), texto("devolve", "similar", l.similar), sql_number(l.qtde),
                   sql_number(l.custo), sql_number(l.valor), estoqueAntes, estoqueDepois,
                   sql_integer(c_.venda.codigo_cliente()), sql_integer(c_.operadores.vendedor), sql_integer(c_.numero),
                   sql_integer(0), sql_integer(c_.movimento), sql_integer(l.cupom), inteiro_ou_nulo(l.codigo_vendedor),
                   inteiro_ou_nulo(l.codigo_atendente)}));
    // Destino 0 puts the goods back into stock. 1 records a loss, at the product's current cost
    // rather than the line's. 2 opens a warranty row with status "0", under the attendant. Any
    // other value leaves only the `cupom5` and `devolve` rows.
    switch (l.destino) {
    case 0:
        estoque_.movimenta_lote(l.codigo, data::TipoMovimentoEstoque::Entrada, lote_, c_.agora.date(), l.qtde, 2);
        break;
    case 1:
        append(insert(QStringLiteral("insert into perdas (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,"
                                     "custo,venda,estoque,estoqueatual,funcion,motivo,movimento) values ("),
                      {data, hora, sql_integer(l.codigo), texto("perdas", "ref", l.ref),
                       texto("perdas", "descricao", l.descricao), texto("perdas", "un", l.un),
                       texto("perdas", "marca", l.marca), texto("perdas", "similar", l.similar), sql_number(l.qtde),
                       sql_number(produto.custo), sql_number(l.valor), estoqueAntes, estoqueDepois,
                       sql_integer(c_.operadores.vendedor), sql_integer(0), sql_integer(c_.movimento)}));
        break;
    case 2:
        append(insert(QStringLiteral("insert into garantia (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,"
                                     "custo,venda,funcion,status,movimento) values ("),
                      {data, hora, sql_integer(l.codigo), texto("garantia", "ref", l.ref),
                       texto("garantia", "descricao", l.descricao), texto("garantia", "un", l.un),
                       texto("garantia", "marca", l.marca), texto("garantia", "similar", l.similar),
                       sql_number(l.qtde), sql_number(l.custo), sql_number(l.valor),
                       sql_integer(c_.operadores.atendente), core::sql_text(QStringLiteral("0")),
                       sql_integer(c_.movimento)}));
        break;
    default: break;
    }
}

void ComposicaoFechamento::devolucao_fornecedor(const LinhaVenda& l)
{
    // The purchase row is queried on the first supplier line and reused for the rest. If no row is
    // found, `compra_` stays empty, so the next line queries again.
    const int numeroCompra = c_.venda.numero_compra_devolvida;
    if (!compra_)
        compra_ = shared_.query_row(QStringLiteral("select numero,codigo,movimento from compra where numero=?"),
                                   {numeroCompra});
    const Produto produto = produto_atual(l.codigo);
    const QString data = sql_date(c_.agora.date());
    const QString hora = sql_time(c_.agora.time());
    // Passing the purchase number makes `cupom5` record `compra_origem_nro`.
    retorno_do_item(l, produto, data, hora, numeroCompra);
    // Goods leave stock here, so 10 in stock with 4 returned records 10 and 6. Without a purchase
    // row, both `cliente` and `nro_compra` are null.
    append(insert(QStringLiteral("insert into devolve (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,custo,"
                                 "venda,estoque,estoqueatual,cliente,funcion,nro_compra,motivo,movimento) values ("),
                  {data, hora, sql_integer(l.codigo), texto("devolve", "ref", l.ref),
                   texto("devolve", "descricao", l.descricao), texto("devolve", "un", l.un),
                   texto("devolve", "marca", l.marca), texto("devolve", "similar", l.similar), sql_number(l.qtde),
                   sql_number(l.custo), sql_number(l.valor), sql_number(produto.qtde), sql_number(produto.qtde - l.qtde),
                   compra_ ? sql_integer(compra_->toInt(QStringLiteral("codigo"))) : nulo(),
                   sql_integer(c_.operadores.vendedor),
                   compra_ ? sql_integer(compra_->toInt(QStringLiteral("numero"))) : nulo(), sql_integer(0),
                   sql_integer(c_.movimento)}));
    // Returned goods leave stock as a sale movement, through the same batch as the other lines.
    estoque_.movimenta_lote(l.codigo, data::TipoMovimentoEstoque::Venda, lote_, c_.agora.date(), l.qtde, 2);
    // Flags only that purchase's lines for this product. Other products of the purchase stay
    // untouched.
    append(QStringLiteral("update compra1 set devolvido=true where numero=") + sql_integer(numeroCompra) +
           QStringLiteral(" and codigo=") + sql_integer(l.codigo) + u';');
}

// What the purchase returned to its supplier leaves behind, in the closing's
// own transaction: a failed closing must not undo a purchase it never
// returned.
void ComposicaoFechamento::estorno_compra()
{
    // With no purchase row loaded, the movement is 0 and no financial row is deleted. The purchase
    // is still marked as completely returned.
    const QString numeroCompra = sql_integer(c_.venda.numero_compra_devolvida);
    const qint64 movimentoCompra = compra_ ? compra_->to_int64(QStringLiteral("movimento")) : 0;
    // The `cp` and `caixa` rows are removed only when the sale asks for it and the purchase has a
    // movement above 0.
    if (c_.venda.compra_estorna_financeiro && movimentoCompra > 0) {
        append(QStringLiteral("delete from cp where movimento=") + sql_integer(movimentoCompra) + u';');
        append(QStringLiteral("delete from caixa where movimento=") + sql_integer(movimentoCompra) + u';');
    }
    append(QStringLiteral("update compra set devolvida_completa=true where numero=") + numeroCompra + u';');
}

} // namespace kv::closing
