// The items of a closing: goods sold and their stock, services, labour,
// titles paid within the sale and goods coming back.

#include "closing/codigos_documento.h"
#include "closing/composicao_fechamento.h"
#include "closing/fechamento_literais.h"

namespace kv::closing {

using namespace literal;

void ComposicaoFechamento::itens(const std::vector<LinhaVenda>& linhas)
{
    bool paraFornecedor = false;
    for (const LinhaVenda& l : linhas) {
        if (l.devolucao && !l.devolucao_fornecedor) {
            devolucao(l);
            continue;
        }
        // From the first line that returns goods to a supplier on, every
        // line does.
        paraFornecedor = paraFornecedor || l.devolucao_fornecedor;
        if (paraFornecedor) {
            devolucaoFornecedor(l);
            continue;
        }
        switch (l.tipo) {
        case 0: produto(l); break;
        case 1: titulo(l, QStringLiteral("cr")); break;
        case 10: titulo(l, QStringLiteral("cp")); break;
        case 8:
            append(insert(QStringLiteral("insert into cupom4 (numero,codigo,descricao,un,qtde,valor,total,funcion,"
                                         "codigo_quem_executou) values ("),
                          {sqlInteger(c_.numero), sqlInteger(l.codigo), texto("cupom4", "descricao", l.descricao),
                           texto("cupom4", "un", l.un), sqlNumber(l.qtde), sqlNumber(l.valor),
                           sqlNumber(l.valor * l.qtde), inteiroOuNulo(l.codigo_atendente),
                           inteiroOuNulo(l.codigo_vendedor)}));
            break;
        case 9:
            append(insert(QStringLiteral("insert into cupom3 (numero,codigo,descricao,valor,desconto,vlliquido,funcion,"
                                         "un,qtde) values ("),
                          {sqlInteger(c_.numero), sqlInteger(l.codigo), texto("cupom3", "descricao", l.descricao),
                           sqlNumber(l.valor), sqlNumber(l.descontop), sqlNumber(l.liquidou),
                           inteiroOuNulo(l.codigo_vendedor), texto("cupom3", "un", l.un), sqlNumber(l.qtde)}));
            break;
        default: break;
        }
    }
    if (paraFornecedor)
        estornoCompra();
}

void ComposicaoFechamento::produto(const LinhaVenda& l)
{
    const QString numero = sqlInteger(c_.numero);
    const QString item = sqlInteger(chave_item(c_.numero, l.item));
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
    if (l.codigo_vendedor && *l.codigo_vendedor != l.codigo_atendente.value_or(0))
        append(insert(QStringLiteral("insert into cupom15(numero,item,codigo_vendedor) values("),
                      {numero, item, sqlInteger(*l.codigo_vendedor)}));
    append(insert(QStringLiteral("insert into cupom1(numero,item,codigo,qtde,valor,custo,desconto) values("),
                  {numero, item, sqlInteger(l.codigo), sqlNumber(l.qtde), sqlNumber(l.valor), sqlNumber(l.custo),
                   sqlNumber(l.descontop)}));
    if (l.osnro > 0) {
        // The order took the goods out of stock when it was made.
        append(QStringLiteral("update produtos set data_ultima_venda=") + sqlDate(c_.agora.date()) +
               QStringLiteral(" where codigo=") + sqlInteger(l.codigo) + u';');
    } else {
        estoque_.movimenta_lote(l.codigo, data::TipoMovimentoEstoque::Venda, lote_, c_.agora.date(), l.qtde, 0);
    }
    if (l.produto_nao_entregue)
        append(insert(QStringLiteral("insert into cupom11 (numero,item,codigo,ref,descricao,un,marca,qtde,status,"
                                     "data_para_entregar,hora_para_entrega) values ("),
                      {numero, sqlInteger(chave_item_nao_entregue(c_.numero, l.item)), sqlInteger(l.codigo),
                       texto("cupom11", "ref", l.ref), texto("cupom11", "descricao", l.descricao),
                       texto("cupom11", "un", l.un), texto("cupom11", "marca", l.marca), sqlNumber(l.qtde),
                       core::sqlText(QStringLiteral("A")), sqlDate(l.data_entrega), sqlTime(l.hora_entrega)}));
}

void ComposicaoFechamento::titulo(const LinhaVenda& l, const QString& tabela)
{
    baixa(QStringLiteral("update ") + tabela + QStringLiteral(" set baixado=true,movimento=") +
          sqlInteger(c_.movimento) + QStringLiteral(",vlpgto=") + sqlNumber(l.liquidou) + QStringLiteral(",dtbaixa=") +
          sqlDate(c_.agora.date()) + QStringLiteral(",juro=") + sqlNumber(l.vl_juro) + QStringLiteral(",multa=") +
          sqlNumber(l.vl_multa) + QStringLiteral(" where nro=") + sqlInteger(l.codigo) +
          QStringLiteral(" and baixado is not true;"));
    if (tabela == QStringLiteral("cr"))
        append(QStringLiteral("insert into cupom16(numero,cr_nro) values(") + sqlInteger(c_.numero) + u',' +
               sqlInteger(l.codigo) + QStringLiteral(");"));
}

// The `cupom5` row of goods coming back, from a customer or, with the
// purchase they came from, to a supplier.
void ComposicaoFechamento::retornoDoItem(const LinhaVenda& l, const Produto& produto, const QString& data,
                                         const QString& hora, std::optional<int> compraOrigem)
{
    QString colunas = QStringLiteral("insert into cupom5 (numero,codigo,ref,descricao,un,barra,marca,grupo_codigo,"
                                     "grupo_descricao,qtde,valor,total,data,hora,venda_origem_numero,"
                                     "venda_origem_cliente");
    QStringList valores{sqlInteger(c_.numero), sqlInteger(l.codigo), texto("cupom5", "ref", l.ref),
                        texto("cupom5", "descricao", l.descricao), texto("cupom5", "un", l.un),
                        texto("cupom5", "barra", produto.barra), texto("cupom5", "marca", l.marca),
                        inteiroOuNulo(produto.codigo_grupo), texto("cupom5", "grupo_descricao", l.linha),
                        sqlNumber(l.qtde), sqlNumber(l.liquidou), sqlNumber(l.qtde * l.liquidou), data, hora,
                        sqlInteger(l.cupom), sqlInteger(l.codigocli)};
    if (compraOrigem) {
        colunas += QStringLiteral(",compra_origem_nro");
        valores << sqlInteger(*compraOrigem);
    }
    append(insert(colunas + QStringLiteral(")values ("), valores));
}

void ComposicaoFechamento::devolucao(const LinhaVenda& l)
{
    const Produto produto = produtoAtual(l.codigo);
    const QString data = sqlDate(c_.agora.date());
    const QString hora = sqlTime(c_.agora.time());
    const QString estoqueAntes = sqlNumber(produto.qtde);
    const QString estoqueDepois = sqlNumber(produto.qtde + l.qtde);
    retornoDoItem(l, produto, data, hora, std::nullopt);
    append(insert(QStringLiteral("insert into devolve (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,custo,"
                                 "venda,estoque,estoqueatual,cliente,funcion,cupom,motivo,movimento,nrvenda,"
                                 "codigo_vendedor,codigo_atendente) values ("),
                  {data, hora, sqlInteger(l.codigo), texto("devolve", "ref", l.ref),
                   texto("devolve", "descricao", l.descricao), texto("devolve", "un", l.un),
                   texto("devolve", "marca", l.marca), texto("devolve", "similar", l.similar), sqlNumber(l.qtde),
                   sqlNumber(l.custo), sqlNumber(l.valor), estoqueAntes, estoqueDepois,
                   sqlInteger(c_.venda.codigoCliente()), sqlInteger(c_.operadores.vendedor), sqlInteger(c_.numero),
                   sqlInteger(0), sqlInteger(c_.movimento), sqlInteger(l.cupom), inteiroOuNulo(l.codigo_vendedor),
                   inteiroOuNulo(l.codigo_atendente)}));
    switch (l.destino) {
    case 0:
        estoque_.movimenta_lote(l.codigo, data::TipoMovimentoEstoque::Entrada, lote_, c_.agora.date(), l.qtde, 2);
        break;
    case 1:
        append(insert(QStringLiteral("insert into perdas (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,"
                                     "custo,venda,estoque,estoqueatual,funcion,motivo,movimento) values ("),
                      {data, hora, sqlInteger(l.codigo), texto("perdas", "ref", l.ref),
                       texto("perdas", "descricao", l.descricao), texto("perdas", "un", l.un),
                       texto("perdas", "marca", l.marca), texto("perdas", "similar", l.similar), sqlNumber(l.qtde),
                       sqlNumber(produto.custo), sqlNumber(l.valor), estoqueAntes, estoqueDepois,
                       sqlInteger(c_.operadores.vendedor), sqlInteger(0), sqlInteger(c_.movimento)}));
        break;
    case 2:
        append(insert(QStringLiteral("insert into garantia (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,"
                                     "custo,venda,funcion,status,movimento) values ("),
                      {data, hora, sqlInteger(l.codigo), texto("garantia", "ref", l.ref),
                       texto("garantia", "descricao", l.descricao), texto("garantia", "un", l.un),
                       texto("garantia", "marca", l.marca), texto("garantia", "similar", l.similar),
                       sqlNumber(l.qtde), sqlNumber(l.custo), sqlNumber(l.valor),
                       sqlInteger(c_.operadores.atendente), core::sqlText(QStringLiteral("0")),
                       sqlInteger(c_.movimento)}));
        break;
    default: break;
    }
}

void ComposicaoFechamento::devolucaoFornecedor(const LinhaVenda& l)
{
    const int numeroCompra = c_.venda.numero_compra_devolvida;
    if (!compra_)
        compra_ = shared_.queryRow(QStringLiteral("select numero,codigo,movimento from compra where numero=?"),
                                   {numeroCompra});
    const Produto produto = produtoAtual(l.codigo);
    const QString data = sqlDate(c_.agora.date());
    const QString hora = sqlTime(c_.agora.time());
    retornoDoItem(l, produto, data, hora, numeroCompra);
    append(insert(QStringLiteral("insert into devolve (data,hora,codigo,ref,descricao,un,marca,\"similar\",qtde,custo,"
                                 "venda,estoque,estoqueatual,cliente,funcion,nro_compra,motivo,movimento) values ("),
                  {data, hora, sqlInteger(l.codigo), texto("devolve", "ref", l.ref),
                   texto("devolve", "descricao", l.descricao), texto("devolve", "un", l.un),
                   texto("devolve", "marca", l.marca), texto("devolve", "similar", l.similar), sqlNumber(l.qtde),
                   sqlNumber(l.custo), sqlNumber(l.valor), sqlNumber(produto.qtde), sqlNumber(produto.qtde - l.qtde),
                   compra_ ? sqlInteger(compra_->toInt(QStringLiteral("codigo"))) : nulo(),
                   sqlInteger(c_.operadores.vendedor),
                   compra_ ? sqlInteger(compra_->toInt(QStringLiteral("numero"))) : nulo(), sqlInteger(0),
                   sqlInteger(c_.movimento)}));
    estoque_.movimenta_lote(l.codigo, data::TipoMovimentoEstoque::Venda, lote_, c_.agora.date(), l.qtde, 2);
    append(QStringLiteral("update compra1 set devolvido=true where numero=") + sqlInteger(numeroCompra) +
           QStringLiteral(" and codigo=") + sqlInteger(l.codigo) + u';');
}

// What the purchase returned to its supplier leaves behind, in the closing's
// own transaction: a failed closing must not undo a purchase it never
// returned.
void ComposicaoFechamento::estornoCompra()
{
    const QString numeroCompra = sqlInteger(c_.venda.numero_compra_devolvida);
    const qint64 movimentoCompra = compra_ ? compra_->toInt64(QStringLiteral("movimento")) : 0;
    if (c_.venda.compra_estorna_financeiro && movimentoCompra > 0) {
        append(QStringLiteral("delete from cp where movimento=") + sqlInteger(movimentoCompra) + u';');
        append(QStringLiteral("delete from caixa where movimento=") + sqlInteger(movimentoCompra) + u';');
    }
    append(QStringLiteral("update compra set devolvida_completa=true where numero=") + numeroCompra + u';');
}

} // namespace kv::closing
