#pragma once
// "DEL - Apagar" of the financial record: an open row of the account, with
// what hangs on it.

#include "customers/contexto_conta.h"
#include "customers/lancamento_ficha.h"

namespace kv::customers {

inline const QString kSelecaoNaoPermiteOperacao =
    QStringLiteral("Não é possível efetuar essa operação nessa forma de seleção !");
inline const QString kNaoAutorizado5000 = QStringLiteral("Usuário não autorizado para a operação (5000) !!");
inline const QString kNaoAutorizado5001 = QStringLiteral("Usuário não autorizado para a operação (5001) !!");
inline const QString kPerguntaExcluir = QStringLiteral("O lançamento de selecionado será excluído ?!");
inline const QString kPerguntaExcluirVenda =
    QStringLiteral("O lançamento é de vendas. Estoque e financeiro não serão restaurados. Continuar ?!");
inline const QString kLogExclusaoNaoGravado =
    QStringLiteral("Não foi possível gravar o registro da exclusão. O lançamento não foi apagado !!");

// Only with the open rows listed (`situacao`), after the access check and
// the question of the row's kind:
// - a manual entry: a line saying who deleted it and where goes first to
//   "logs/ficha-apagar-<ID_Lcto>-<yyyy-mm-dd-hh-mm-ss>.txt" of the data
//   folder (nothing is deleted when it cannot be written); then the cash
//   rows of its movement and the row go in one transaction;
// - a return: its `devolve` and `perdas` rows go, the goods leave stock
//   again (the return had put them back), and the row goes, in one
//   transaction;
// - any other row (a sale's debit, a payment): the row alone.
// True when the row was deleted.
bool apagar_lancamento(ContextoConta& ctx, const LancamentoFicha& lancamento, SituacaoConta situacao);

} // namespace kv::customers
