/*
 * Deletes one agreement-account entry after the checks its kind needs. apagar_lancamento refuses
 * any account that is not open, then sends a manual entry to apagar_manual and a sale return to
 * apagar_devolucao, and deletes a plain sale row directly. Each path asks the operator before
 * deleting, and every refusal goes through recusa. The manual and return paths group their deletes
 * in one immediate transaction, committed at the end.
 */
#include "customers/exclusao_lancamento.h"

#include "data/ledger/movimento_estoque.h"
#include "data/operators/codigos_acesso.h"
#include "data/transaction.h"

namespace kv::customers {
namespace {

// Goods that went back to stock with a return leave it again when the
// return is deleted; no product date is stamped.
constexpr int kSemDataProduto = 3;

bool gravar_log_exclusao(ContextoConta& ctx, const LancamentoFicha& l)
{
    const QString texto = QStringLiteral("Lançamento do convênio ") + l.descricao + QStringLiteral(" cliente ") +
                          QString::number(l.codigo) + QStringLiteral(" com o numero ") + QString::number(l.id_lcto) +
                          QStringLiteral(" foi apagado") + QStringLiteral(" operação efetuada pelo usuario ") +
                          ctx.sessao.nomequemfez() + QStringLiteral(" a partir do computador= ") +
                          ctx.host.computer_name();
    // The file name carries the entry id and the time to the second, so each deletion gets its own
    // log.
    const QString arquivo = QStringLiteral("logs/ficha-apagar-%1-%2.txt")
                                .arg(l.id_lcto)
                                .arg(ctx.clock.now().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")));
    return ctx.arquivos.write(arquivo, texto.toUtf8());
}

void apagar_linha(ContextoConta& ctx, const LancamentoFicha& l)
{
    ctx.shared.exec(QStringLiteral("delete from ficha where ID_Lcto=?"), {l.id_lcto});
}

bool apagar_manual(ContextoConta& ctx, const LancamentoFicha& l)
{
    // Access is checked before the question and the log is written after it, so a declined
    // question writes no log.
    if (!ctx.sessao.verifica_acesso(data::codigo_acesso::ExcluirLancamentoFicha))
        return recusa(ctx, kNaoAutorizado5000);
    if (!ctx.alerts.ask(kPerguntaExcluir))
        return false;
    // A log that cannot be written stops the deletion before any row is touched.
    if (!gravar_log_exclusao(ctx, l))
        return recusa(ctx, kLogExclusaoNaoGravado);
    data::Transaction t(ctx.shared, data::Transaction::Mode::Immediate);
    // A row without a movement number ties no cash row to it: a delete by an
    // empty movement would reach other operations' rows.
    if (l.movimento > 0)
        ctx.shared.exec(QStringLiteral("delete from caixa where movimento=?"), {double(l.movimento)});
    apagar_linha(ctx, l);
    t.commit();
    return true;
}

bool apagar_devolucao(ContextoConta& ctx, const LancamentoFicha& l)
{
    if (!ctx.alerts.ask(kPerguntaExcluir))
        return false;
    data::Transaction t(ctx.shared, data::Transaction::Mode::Immediate);
    // The return, its losses and the stock movement go out together with the entry.
    ctx.shared.exec(QStringLiteral("delete from devolve where numero=?"), {l.devolucao});
    ctx.shared.exec(QStringLiteral("delete from perdas where devolucao=?"), {l.devolucao});
    // Stock moves only for an entry that carries a product and a nonzero quantity.
    if (l.produto > 0 && l.qtde != 0)
        data::MovimentoEstoque(ctx.shared).movimenta(l.produto, data::TipoMovimentoEstoque::Venda,
                                                    ctx.clock.today(), l.qtde, kSemDataProduto);
    apagar_linha(ctx, l);
    t.commit();
    return true;
}

} // namespace

bool apagar_lancamento(ContextoConta& ctx, const LancamentoFicha& l, SituacaoConta situacao)
{
    // Only an open account allows deletion.
    if (situacao != SituacaoConta::EmAberto)
        return recusa(ctx, kSelecaoNaoPermiteOperacao);
    if (l.lctomanual)
        return apagar_manual(ctx, l);
    // Sale entries, returns included, need the sale-deletion access; manual entries are checked
    // against their own access inside apagar_manual.
    if (!ctx.sessao.verifica_acesso(data::codigo_acesso::ExcluirLancamentoDeVenda))
        return recusa(ctx, kNaoAutorizado5001);
    if (l.devolucao > 0)
        return apagar_devolucao(ctx, l);
    if (!ctx.alerts.ask(kPerguntaExcluirVenda))
        return false;
    // A plain sale entry is removed alone, with no transaction, log or cash row.
    apagar_linha(ctx, l);
    return true;
}

} // namespace kv::customers
