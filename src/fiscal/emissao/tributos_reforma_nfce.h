#pragma once
// The consumption-tax reform groups of an item (selective tax, IBS and CBS)
// from the product's `prod9` row.

#include "data/connection.h"
#include "fiscal/nfe/nfe_document.h"

namespace kv::fiscal {

// The rates of the 2026 test year, used when the product names none.
inline constexpr double kAliquotaIbsUfPadrao = 0.10;
inline constexpr double kAliquotaCbsPadrao = 0.90;

// Adds the groups to an item whose goods, discount, freight, other charges
// and older taxes are already set. The IBS/CBS base is the item's operation
// value (goods, freight, insurance and other charges, less the discount)
// less PIS, COFINS, ICMS and FCP, plus the selective tax: only amounts of
// money, never a rate.
void aplicar_tributos_reforma(data::Connection& loja, int codigoProduto, Det& det);

}  // namespace kv::fiscal
