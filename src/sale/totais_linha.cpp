/*
 * Holds the item-line rounding rules. Quantities, prices and net values are rounded to three
 * decimals half-up; discount percentages and amounts to two with `core::round_nbr5891`. Unit
 * discount and net come from the price and the percentage. Line totals come either from the
 * quantity or, when one is set, from the subtotal.
 */
#include "sale/totais_linha.h"

#include "core/rounding.h"

namespace kv::sale {

double regra3(double value)
{
    return core::round_half_up(value, 3);
}

double regra2(double value)
{
    return core::round_nbr5891(value, 2);
}

void reformata_campos(ItemVenda& item)
{
    item.qtde = regra3(item.qtde);
    item.descontop = regra2(item.descontop);
    item.valor = regra3(item.valor);
}

ValoresUnitarios valores_unitarios(double valor, double descontop)
{
    // Example: value 10.00 at 15 percent gives a discount of 1.50 and a net of 8.500.
    const double desconto = valor * descontop / 100.0;
    return {regra2(desconto), regra3(valor - desconto)};
}

ValoresUnitarios aplica_unitarios(ItemVenda& item)
{
    const ValoresUnitarios unitarios = valores_unitarios(item.valor, item.descontop);
    item.descontoUnitario = unitarios.desconto;
    item.liquidoUnitario = unitarios.liquido;
    return unitarios;
}

std::optional<TotaisLinha> totais_linha(const ItemVenda& item, const ValoresUnitarios& unitarios)
{
    // With a subtotal set, the quantity is derived from it and left unrounded. Example: subtotal
    // 50 over net 8.5 gives 5.882352… A net that rounds to zero or less gives no totals, since the
    // quantity would divide by it.
    if (item.subtotalDefinido && item.subtotal > 0) {
        if (regra3(unitarios.liquido) <= 0)
            return std::nullopt;
        const double qtde = item.subtotal / unitarios.liquido;
        return TotaisLinha{qtde, item.subtotal, item.subtotal + qtde * unitarios.desconto};
    }
    // Otherwise the net and gross totals are the unit values times the quantity, unrounded.
    return TotaisLinha{item.qtde, unitarios.liquido * item.qtde, item.valor * item.qtde};
}

void previa(ItemVenda& item, bool saindoDoProduto)
{
    item.qtde = regra3(item.qtde);
    // Leaving the product with no quantity sets it to one.
    if (saindoDoProduto && item.qtde == 0)
        item.qtde = 1;
    item.descontoUnitario = regra2(item.valor * item.descontop / 100.0);
    item.liquidoUnitario = regra3(item.valor - item.descontoUnitario);
    item.total = regra3(item.liquidoUnitario * item.qtde);
}

} // namespace kv::sale
