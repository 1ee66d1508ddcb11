#pragma once
// The account-wide operations of the financial record: the discount run,
// the return of an item sold on the account and the summary of the open
// rows into one balance. Each runs in one transaction of its own, after its
// access check and question; a refusal shows its message and writes
// nothing.

#include "customers/contexto_conta.h"
#include "customers/filtro_convenio.h"
#include "customers/lancamento_ficha.h"

namespace kv::customers {

inline const QString kClienteNaoSelecionado = QStringLiteral("Não há cliente selecionado para a operação !");
inline const QString kNaoAutorizado5002 = QStringLiteral("Usuário não autorizado para a operação (5002) !!");
inline const QString kNaoAutorizado5003 = QStringLiteral("Usuário não autorizado para a operação (5003) !!");
inline const QString kPerguntaDesconto =
    QStringLiteral("Os ítens procedentes de venda serão reajustados com o desconto informado ?!");
inline const QString kDescontoInvalido = QStringLiteral("Percentual de desconto inválido !");
inline const QString kItemNaoDevolvivel = QStringLiteral("Este ítem não é passivo de devolução !");
inline const QString kItemJaDevolvido = QStringLiteral("Este ítem já foi devolvido !!");
inline const QString kVendaNaoEncontrada = QStringLiteral("Venda não encontrada. O ítem não foi devolvido !!");
inline const QString kItemDevolvido = QStringLiteral("Ítem devolvido !!");
inline const QString kPerguntaResumir = QStringLiteral("Os lançamentos serão resumidos em um único saldo final ?!");

// "Aplicar desconto": the open rows of the filter that came from products
// take the percentage; a debit's net value, or else a credit's, is reduced
// by it. Rows without a product keep theirs.
bool aplicar_desconto(ContextoConta& ctx, const FiltroConvenio& filtro, double percentual);

// "Devolver ítem": a debit row of a product sold on the account comes back.
// The goods go back into stock, a `devolve` row records the return and a
// credit row of kind "Devolução" pays the row's net value back. A row that
// is itself a return, or whose goods were all returned already, is refused.
// `atendente` is the sale screen's attendant.
bool devolver_item(ContextoConta& ctx, const LancamentoFicha& lancamento, int atendente);

// "Resumir lançamentos": the open rows of the filter are settled and one
// open manual row 'SALDO ANTERIOR' of kind "Ajustes" carries their net
// balance: a debit when the customer owes, else a credit. Only a listing of
// open rows can be summarised: settled rows were paid already. `atendente`
// is recorded as who did it.
bool resumir_lancamentos(ContextoConta& ctx, const FiltroConvenio& filtro, int atendente);

} // namespace kv::customers
