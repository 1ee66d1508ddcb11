#pragma once
// The free text of a sale's NFC-e (infCpl): approximate taxes, the shop's
// notes, the delivery, the sale's identifications and its salesperson.

#include "fiscal/emissao/confignf_nfce.h"

#include "data/connection.h"
#include "data/row.h"

#include <QString>

namespace kv::fiscal {

QString informacoes_complementares(data::Connection& loja, const data::Row& cupom, const ConfignfNfce& config,
                                   double tributosAproximados);

}  // namespace kv::fiscal
