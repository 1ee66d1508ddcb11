#pragma once
// The arithmetic of one item line: unit discount, unit net and the line's
// totals, with the roundings the counter shows.

#include "sale/item_venda.h"

#include <optional>

namespace kv::sale {

// The 3-decimal rule (quantities and unit prices) and the 2-decimal rule
// (money) as values.
double regra3(double value);
double regra2(double value);

// Quantity and price by the 3-decimal rule, discount percentage by the
// 2-decimal rule, as the fields show them once re-formatted.
void reformata_campos(ItemVenda& item);

struct ValoresUnitarios {
    double desconto = 0;  // valor × descontop / 100 by the 2-decimal rule
    double liquido = 0;   // valor minus the unrounded discount, 3-decimal rule
};
ValoresUnitarios valores_unitarios(double valor, double descontop);
// The same, kept in the item's unit discount and unit net.
ValoresUnitarios aplica_unitarios(ItemVenda& item);

struct TotaisLinha {
    double qtde = 0;
    double liquido = 0;
    double bruto = 0;
};

// The stored totals of a product line. A typed line total is what the line
// costs: the quantity follows from it, and the gross is the total plus the
// line's discount, so that gross minus discount charges exactly that total.
// Nothing when a total was typed over a unit net of zero (no quantity).
std::optional<TotaisLinha> totais_linha(const ItemVenda& item, const ValoresUnitarios& unitarios);

// The subtotal shown while typing: quantity re-formatted (zero becomes 1 when
// the operator leaves the product or description field), unit discount and
// unit net, line total by the 3-decimal rule.
void previa(ItemVenda& item, bool saindoDoProduto);

} // namespace kv::sale
