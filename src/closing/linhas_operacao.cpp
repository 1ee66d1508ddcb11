/*
 * Reads the operation in progress into value structs: the sale lines from `venda` and the payment
 * lines from `venda1`. Each row gets a number from 1 in rowid order, matching the lists the
 * screens show. Every call queries the tables again; nothing is kept between calls.
 */
#include "closing/linhas_operacao.h"

namespace kv::closing {
namespace {

// A null column gives nullopt, so a missing code stays distinct from any stored number.
std::optional<int> inteiro_ou_nulo(const data::Row& row, const QString& column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.toInt(column);
}

} // namespace

// The item number counts the rows read rather than coming from a column. Rows with rowids 1, 3 and
// 4 get items 1, 2 and 3.
std::vector<LinhaVenda> le_linhas_venda(data::Connection& local)
{
    std::vector<LinhaVenda> linhas;
    int item = 0;
    for (const data::Row& row : local.query(QStringLiteral("select * from venda order by rowid"))) {
        LinhaVenda l;
        l.item = ++item;
        l.codigo = row.to_int64(QStringLiteral("codigo"));
        // The `numero` column is read into `similar`.
        l.similar = row.toString(QStringLiteral("numero"));
        l.ref = row.toString(QStringLiteral("ref"));
        l.marca = row.toString(QStringLiteral("marca"));
        l.descricao = row.toString(QStringLiteral("descricao"));
        l.un = row.toString(QStringLiteral("un"));
        l.serie = row.toString(QStringLiteral("serie"));
        l.linha = row.toString(QStringLiteral("linha"));
        l.descricao_alternativa = row.toString(QStringLiteral("descricao_alternativa"));
        l.qtde = row.toDouble(QStringLiteral("qtde"));
        l.valor = row.toDouble(QStringLiteral("valor"));
        l.descontop = row.toDouble(QStringLiteral("descontop"));
        l.liquidou = row.toDouble(QStringLiteral("liquidou"));
        l.liquido = row.toDouble(QStringLiteral("liquido"));
        l.bruto = row.toDouble(QStringLiteral("bruto"));
        l.custo = row.toDouble(QStringLiteral("custo"));
        l.vl_juro = row.toDouble(QStringLiteral("vl_juro"));
        l.vl_multa = row.toDouble(QStringLiteral("vl_multa"));
        l.devolucao = row.toBool(QStringLiteral("devolucao"));
        l.devolucao_fornecedor = row.toBool(QStringLiteral("devolucao_fornecedor"));
        l.produto_nao_entregue = row.toBool(QStringLiteral("produto_nao_entregue"));
        l.destino = row.toInt(QStringLiteral("destino"));
        l.cupom = row.toInt(QStringLiteral("cupom"));
        l.codigocli = row.toInt(QStringLiteral("codigocli"));
        l.osnro = row.toInt(QStringLiteral("osnro"));
        // Attendant and seller codes may be null and are kept as nullopt.
        l.codigo_atendente = inteiro_ou_nulo(row, QStringLiteral("codigo_atendente"));
        l.codigo_vendedor = inteiro_ou_nulo(row, QStringLiteral("codigo_vendedor"));
        l.numero_do_item_para_devolucao = row.toInt(QStringLiteral("numero_do_item_para_devolucao"));
        l.tipo = row.toInt(QStringLiteral("tipo"));
        l.data_entrega = row.toDate(QStringLiteral("data_entrega"));
        l.hora_entrega = row.toTime(QStringLiteral("hora_entrega"));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// rowid is named in the select because SQLite leaves it out of `*`. It is kept so that later
// updates, such as a new due date, can address the row.
std::vector<LinhaPagamento> le_linhas_pagamento(data::Connection& local)
{
    std::vector<LinhaPagamento> linhas;
    int registro = 0;
    for (const data::Row& row : local.query(QStringLiteral("select rowid, * from venda1 order by rowid"))) {
        LinhaPagamento l;
        l.rowid = row.to_int64(QStringLiteral("rowid"));
        // Numbered the same way as the sale items, from 1 in rowid order.
        l.registro = ++registro;
        l.venc = row.toDate(QStringLiteral("venc"));
        l.valor = row.toDouble(QStringLiteral("valor"));
        l.vlnominal = row.toDouble(QStringLiteral("vlnominal"));
        l.saldo = row.toDouble(QStringLiteral("saldo"));
        l.pgto = row.toBool(QStringLiteral("pgto"));
        l.forma = row.toString(QStringLiteral("forma"));
        l.evento = row.toInt(QStringLiteral("evento"));
        // Trimmed, so a blank voucher number reads as empty.
        l.numero = row.toString(QStringLiteral("numero")).trimmed();
        l.descricao = row.toString(QStringLiteral("descricao"));
        l.imprimeadicional = row.toBool(QStringLiteral("imprimeadicional"));
        l.imprimecarne = row.toBool(QStringLiteral("imprimecarne"));
        l.bandeira_cartao = inteiro_ou_nulo(row, QStringLiteral("bandeira_cartao"));
        l.rede = row.toString(QStringLiteral("rede"));
        // Trimmed as well, so an NSU of only spaces leaves cobrada() false.
        l.NSU = row.toString(QStringLiteral("NSU")).trimmed();
        l.cAut = row.toString(QStringLiteral("cAut"));
        l.cnpj_integradora = row.toString(QStringLiteral("cnpj_integradora"));
        l.tipo_integracao = row.toInt(QStringLiteral("tipo_integracao"));
        l.e2e = row.toString(QStringLiteral("e2e"));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace kv::closing
