#pragma once
// The NFC-e means of payment (tPag) of a payment form of the shop, and the
// name `nfce2` keeps for it.

#include "data/connection.h"
#include "fiscal/nfe/nfe_document.h"

#include <QString>

namespace kv::fiscal {

inline constexpr char kTPagOutros[] = "99";

struct MeioPagamentoNfce {
    QString tPag;         // two digits
    QString descricao;    // written to `nfce2`.`forma`
};

// The means for a `formas`.`forma_nfe_nfce` value; a value the table does not
// know (and -1) is "99" under the sale's own form name, "Outro" when none.
MeioPagamentoNfce meio_pagamento_nfce(int forma_nfe_nfce, const QString& formaDaVenda);

struct FormaPagamentoNfce {
    MeioPagamentoNfce meio;
    int evento = 0;       // `formas`.`evento`: who settles an instant payment
};

// `forma_pagamento_nfce`: the `formas` row whose `descricao` is the form's
// name; a name no row has is "99".
FormaPagamentoNfce forma_pagamento_nfce(data::Connection& loja, const QString& forma);

// The name `nfce2` keeps for a payment of the document: the means' own, or
// for "99" the payment's description.
QString descricao_meio_pagamento(const DetPag& pagamento);

}  // namespace kv::fiscal
