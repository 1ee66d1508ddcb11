#pragma once
// Documents as the counter issues them, one per way a sale can end.

#include "fiscal/nfe/nfe_document.h"
#include "fiscal/nfe/qr_code.h"

#include <QString>

namespace kv::fiscal::test {

inline const Csc kCsc{QStringLiteral("000001"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567")};

// A shop under Simples Nacional in São Paulo, homologation environment,
// one product paid in cash.
NFe cash_sale();

// A normal-regime shop (CRT 3): `items` products mixing ICMS 00, 40 and 60,
// PIS/COFINS by rate, a discount and a surcharge, an identified consumer.
NFe normal_regime_sale(int items);

Det product(int n, double quantity, double unitPrice);

}  // namespace kv::fiscal::test
