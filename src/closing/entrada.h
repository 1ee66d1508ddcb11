#pragma once
// The down payment of an instalment plan that asks for one: the plans of
// `desdobra`, the entry proposed, and the schedule confirmed as payment lines.

#include "closing/parcelas.h"
#include "closing/planos_desdobra.h"
#include "data/connection.h"

#include <optional>
#include <vector>

namespace kv::closing {

inline const QString kEntradaAcimaDaVenda = QStringLiteral("O valor da entrada não pode ser maior que o valor da venda !");
inline const QString kTituloVencimentoEntrada = QStringLiteral("Vencimento da entrada");
inline const QString kTituloVencimentoPrimeira = QStringLiteral("Vencimento da 1º parcela");

inline const QString kFormaRecusadaNaEntrada =
    QStringLiteral("Esta forma de pagamento não pode ser usada na entrada !");

// Whether a form of that action can pay the down payment: its line is written
// as it stands, so a form charged through a card or PIX interface, a voucher
// (which needs the voucher's document) or the credit of returned goods
// cannot.
bool aceita_na_entrada(int evento);

// The plan with that code, else the first plan; nothing when there is none.
std::optional<PlanoParcelamento> plano_da_entrada(data::Connection& shared, int codigo);

// The sale value over the plan's parts, in cents; the whole value for a plan
// of one part or none.
double entrada_proposta(double valorVenda, int parcelas);

// Writes the schedule to `venda2` and every row as a payment line of the
// form it names, with that form's action (account instalments when the form
// is unknown), in one transaction.
void lancar_parcelas_entrada(data::Connection& local, data::Connection& shared, const std::vector<Parcela>& parcelas);

} // namespace kv::closing
