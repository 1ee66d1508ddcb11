#pragma once
// Sending later a document issued in offline contingency.

#include "fiscal/emissao/contexto_nfce.h"

namespace kv::fiscal {

// Only when the probe finds the network. Sends the row's nfce-<n>.xml; once
// authorised its nfeProc is stored as <chave>.xml and the row becomes
// transmitted with its protocol; denied, it is marked denied and stays
// untransmitted. A duplicate (204, 539) is consulted, so a document the
// authority already holds ends transmitted. The exchange is logged in
// `nfce4` with the row's update, in one transaction. ok only when authorised.
DesfechoNfce transmitir_contingencia(const ContextoNfce& ctx, qint64 numero);

}  // namespace kv::fiscal
