/*
 * Carries out the account operations that change several rows at once: a discount over the open
 * selection, the return of one sold item, and collapsing the open selection into a single balance
 * row. Each operation checks its preconditions first and ends through `recusa` when one fails. It
 * asks the operator where needed, then writes inside one transaction opened in Immediate mode and
 * committed at the end.
 */
#include "customers/operacoes_conta.h"

#include "customers/exclusao_lancamento.h"
#include "customers/totais_convenio.h"

#include "core/rounding.h"
#include "data/column_text.h"
#include "data/ledger/contadores.h"
#include "data/ledger/movimento_estoque.h"
#include "data/operators/codigos_acesso.h"
#include "data/row.h"
#include "data/transaction.h"

namespace kv::customers {
namespace {

// A customer's return puts the goods back in stock; it is neither a purchase
// nor a sale, so no product date is stamped.
constexpr int kSemDataProduto = 3;

double cinco_casas(double valor) { return core::round_nbr5891(valor, 5); }

bool ja_devolvido(data::Connection& shared, const LancamentoFicha& l)
{
    // Several rows of one sale may carry the same product: it may be returned
    // as many times as it was sold on the account in that operation.
    const data::Row r = *shared.query_row(
        QStringLiteral("select sum(case when devolucao>0 then 1 else 0 end) devolvidos,"
                       "sum(case when (devolucao is null or devolucao=0) and debito>0 then 1 else 0 end) vendidos "
                       "from ficha where movimento=? and produto=? and venda=? and codigo=?"),
        {double(l.movimento), l.produto, l.venda, l.codigo});
    // Example: a product sold twice in one sale and returned once gives 1 >= 2, which is false, so
    // one more return is allowed.
    return r.toInt(QStringLiteral("devolvidos")) >= r.toInt(QStringLiteral("vendidos"));
}

bool eh_devolvivel(const LancamentoFicha& l)
{
    const bool eh_devolucao = l.devolucao > 0 || l.tipo == tipo_lancamento::Devolucao;
    // Return rows are excluded. Requiring qtde > 0 also keeps the unit price debito / qtde below
    // from dividing by zero.
    return !eh_devolucao && l.produto > 0 && l.venda > 0 && l.debito > 0 && l.qtde > 0;
}

} // namespace

bool aplicar_desconto(ContextoConta& ctx, const FiltroConvenio& filtro, double percentual)
{
    if (filtro.situacao != SituacaoConta::EmAberto)
        return recusa(ctx, kSelecaoNaoPermiteOperacao);
    if (!filtro.tem_cliente())
        return recusa(ctx, kClienteNaoSelecionado);
    if (!ctx.sessao.verifica_acesso(data::codigo_acesso::DescontoFicha))
        return recusa(ctx, kNaoAutorizado5002);
    // The bounds are checked before the operator is asked, so an invalid value never reaches the
    // question.
    if (percentual < 0 || percentual > 100)
        return recusa(ctx, kDescontoInvalido);
    if (!ctx.alerts.ask(kPerguntaDesconto))
        return false;
    const CondicaoFicha c = condicao_ficha(filtro);
    const double p = cinco_casas(percentual);
    data::Transaction t(ctx.shared, data::Transaction::Mode::Immediate);
    // Only rows with a product change. Debit rows get debito minus the percentage, so 10% of 50
    // gives 45. Credit rows get the same on credito. The discount column is set on every matching
    // row. The three copies of p fill the first three placeholders, before the filter's own
    // values.
    ctx.shared.exec(QStringLiteral("update ficha set desconto=?,"
                                   "debito_liquido=case when debito>0 then debito-debito*?/100 else debito_liquido end,"
                                   "credito_liquido=case when debito>0 then credito_liquido "
                                   "when credito>0 then credito-credito*?/100 else credito_liquido end "
                                   "where produto is not null and produto<>0 and ") +
                        c.sql,
                    QVariantList{p, p, p} + c.binds);
    t.commit();
    return true;
}

bool devolver_item(ContextoConta& ctx, const LancamentoFicha& l, int atendente)
{
    if (!ctx.sessao.verifica_acesso(data::codigo_acesso::DevolucaoFicha))
        return recusa(ctx, kNaoAutorizado5003);
    if (!eh_devolvivel(l))
        return recusa(ctx, kItemNaoDevolvivel);
    const std::optional<data::Row> venda =
        ctx.shared.query_row(QStringLiteral("select vendedor from cupom where numero=?"), {l.venda});
    if (!venda)
        return recusa(ctx, kVendaNaoEncontrada);
    const int vendedor = venda->toInt(QStringLiteral("vendedor"));

    const QDateTime agora = ctx.clock.now();
    data::Transaction t(ctx.shared, data::Transaction::Mode::Immediate);
    // Checked after the transaction opens, so the count and the inserts below run in the same
    // transaction.
    if (ja_devolvido(ctx.shared, l))
        return recusa(ctx, kItemJaDevolvido);
    const std::optional<data::Row> produto = ctx.shared.query_row(
        QStringLiteral("select un,marca,custo,qtde from produtos where codigo=?"), {l.produto});
    // A missing product counts as stock 0, and its unit, brand and cost are written as empty or 0.
    const double estoque = produto ? produto->toDouble(QStringLiteral("qtde")) : 0;
    data::MovimentoEstoque(ctx.shared).movimenta(l.produto, data::TipoMovimentoEstoque::Entrada, agora.date(), l.qtde,
                                                 kSemDataProduto);
    // The unit price is debito / qtde, and stock is recorded before and after the return. For
    // example, qtde 2, debit 30 and stock 5 give a price of 15, stock before 5 and stock after 7.
    // The key returned here links the account row below to this return.
    const qint64 devolucao = ctx.shared.insert_returning_key(
        QStringLiteral("insert into devolve (data,hora,codigo,ref,descricao,un,marca,qtde,custo,venda,estoque,"
                       "estoqueatual,cliente,funcion,cupom,nrvenda,motivo,movimento,codigo_vendedor,"
                       "codigo_atendente,dt_lcto) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,null,?,?,?,?)"),
        QStringLiteral("numero"),
        {agora.date(), agora.time(), l.produto, data::column_text("devolve", "ref", l.ref),
         data::column_text("devolve", "descricao", l.descricao),
         produto ? produto->toString(QStringLiteral("un")) : QString(),
         produto ? produto->toString(QStringLiteral("marca")) : QString(), cinco_casas(l.qtde),
         produto ? produto->toDouble(QStringLiteral("custo")) : 0.0, cinco_casas(l.debito / l.qtde),
         cinco_casas(estoque), cinco_casas(estoque + l.qtde), l.codigo, vendedor, l.venda, l.venda,
         double(l.movimento), vendedor, atendente, agora.date()});
    // The credit equals the original debit, and its net value takes off the row's discount, so 30
    // at 10% gives 27. The kind Devolucao and the `devolucao` link make eh_devolvivel refuse this
    // row later.
    ctx.shared.exec(
        QStringLiteral("insert into ficha (codigo,data,hora,qtde,descricao,documento,debito,credito,debito_liquido,"
                       "credito_liquido,desconto,movimento,movimentocaixa,baixado,idconvenio,produto,ref,funcion,"
                       "lctomanual,devolucao,venda,dt_lcto,tipo_lancamento) "
                       "values(?,?,?,?,?,?,0,?,0,?,?,?,?,?,'',?,?,?,?,?,?,?,?)"),
        {l.codigo, agora.date(), agora.time(), cinco_casas(l.qtde),
         data::column_text("ficha", "descricao", QStringLiteral("DEVOLUCAO ") + l.descricao), l.documento,
         cinco_casas(l.debito), cinco_casas(l.debito - l.debito * l.desconto / 100), cinco_casas(l.desconto),
         double(l.movimento), double(l.movimento), false, l.produto, l.ref, vendedor, false, devolucao, l.venda,
         agora.date(), tipo_lancamento::Devolucao});
    t.commit();
    ctx.alerts.message(kItemDevolvido);
    return true;
}

bool resumir_lancamentos(ContextoConta& ctx, const FiltroConvenio& filtro, int atendente)
{
    if (filtro.situacao != SituacaoConta::EmAberto)
        return recusa(ctx, kSelecaoNaoPermiteOperacao);
    if (!filtro.tem_cliente())
        return recusa(ctx, kClienteNaoSelecionado);
    if (!ctx.alerts.ask(kPerguntaResumir))
        return false;
    const qint64 m = data::Contadores(ctx.shared).movimento();
    const QDateTime agora = ctx.clock.now();
    const CondicaoFicha c = condicao_ficha(filtro);
    data::Transaction t(ctx.shared, data::Transaction::Mode::Immediate);
    // The total is read inside the transaction and before the rows are marked, so it covers the
    // same rows the update then marks.
    const double liquido = totais_convenio(ctx.shared, filtro).liquido;
    // A positive net goes to debit, and otherwise its opposite goes to credit. For example, a net
    // of -30 gives a credit of 30 and a debit of 0.
    const double debito = liquido > 0 ? liquido : 0;
    const double credito = liquido > 0 ? 0 : -liquido;
    ctx.shared.exec(QStringLiteral("update ficha set baixado=? where ") + c.sql, QVariantList{true} + c.binds);
    // The new row is an open, manual Ajuste with a fresh movement number. It is inserted after the
    // update, so it is not among the rows just marked.
    ctx.shared.exec(QStringLiteral("insert into ficha (codigo,data,hora,qtde,descricao,debito,debito_liquido,credito,"
                                   "credito_liquido,desconto,movimento,movimentocaixa,baixado,funcion,lctomanual,"
                                   "dt_lcto,tipo_lancamento) values(?,?,?,0,'SALDO ANTERIOR',?,?,?,?,0,?,?,?,?,?,?,?)"),
                    {filtro.cliente, agora.date(), agora.time(), debito, debito, credito, credito, double(m), double(m),
                     false, atendente, true, agora.date(), tipo_lancamento::Ajuste});
    t.commit();
    return true;
}

} // namespace kv::customers
