#pragma once
// The 40-column documents of a receivable: the title itself, the proofs of a
// payment on account (whole or partial) and the receipt of a payment of one
// title (partial, or its settlement). Plain lines; the receipt printer adds
// the shop header.

#include "customers/titulo_receber.h"

#include <QDateTime>
#include <QStringList>

namespace kv::customers {

// The customer's documents printed under the name.
struct DocumentoDoCliente {
    QString cnpj;
    QString ie;
};
DocumentoDoCliente documento_do_cliente(data::Connection& shared, int codigo);

// "F5 - Imprimir título": with the charges of the day when there are any,
// and the shop's terms when the title carries rates.
QStringList titulo_impresso(const TituloReceber& t, const DocumentoDoCliente& doc, int toleranciaLoja);

// A title settled by a payment on account.
QStringList comprovante_pagamento(const TituloReceber& t, const DocumentoDoCliente& doc, const QDate& hoje,
                                  double pago);

// A title partly paid by a payment on account: `pago` of its corrected value.
QStringList comprovante_pagamento_parcial(const TituloReceber& t, const DocumentoDoCliente& doc,
                                          const QDateTime& agora, double pago);

// The payment of one title, as it stood before: an abatement, or with
// `quitacao` its settlement.
QStringList recibo_pagamento_titulo(const TituloReceber& t, const DocumentoDoCliente& doc, const QDate& hoje,
                                    double pago, bool quitacao);

} // namespace kv::customers
