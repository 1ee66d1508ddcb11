#pragma once

#include "tools/kv-nfce/loja.h"

#include "fiscal/nfe/nfe_document.h"

#include <QDateTime>

namespace kv::nfce {

// A representative NFC-e of the shop: its first products, one each, paid
// in cash, to an unidentified consumer. cMun: the city's IBGE code, in place
// of the one the shop's data holds; a code of another state is refused.
fiscal::NFe nfce_exemplo(const Loja& loja, const QString& cMun, int nNF, const QDateTime& agora);

}  // namespace kv::nfce
