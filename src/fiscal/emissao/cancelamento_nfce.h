#pragma once
// Cancelling an authorised document at the tax authority.

#include "fiscal/emissao/contexto_nfce.h"

namespace kv::fiscal {

// A row without protocol is consulted first. A row already cancelled (here or,
// as the consultation finds, at the authority) is ok without a new event.
// Otherwise one cancellation event is sent and logged in `nfce4`; once
// registered (135, 151, 155) its procEventoNFe is stored as canc-<chave>.xml
// and the row is marked cancelled in the same transaction as the log.
//
// The caller decides whether the document may be cancelled at all: the
// receipt of a sale that still stands is cancelled only on an operator's
// confirmation (see venda_da_nfce_vigente).
DesfechoNfce cancelar_nfce(const ContextoNfce& ctx, qint64 numero, const QString& justificativa);

}  // namespace kv::fiscal
