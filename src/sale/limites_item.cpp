/*
 * Range checks for an item line: each returns the message of the first rule broken, or nothing.
 */
#include "sale/limites_item.h"

#include <cmath>

namespace kv::sale {

namespace {

bool cabe(double numero, double maior)
{
    // NaN and infinities never fit.
    return std::isfinite(numero) && std::fabs(numero) <= maior;
}

} // namespace

std::optional<QString> numero_fora_do_limite(double numero, double maior)
{
    if (!cabe(numero, maior))
        return kValorForaDoLimite;
    return std::nullopt;
}

std::optional<QString> recusa_previa(const ItemVenda& item)
{
    // Quantity, price and discount take the 3-decimal limit and the typed total the 2-decimal one;
    // size is checked before sign.
    for (const double numero : {item.qtde, item.valor, item.descontop})
        if (const auto recusa = numero_fora_do_limite(numero))
            return recusa;
    if (const auto recusa = numero_fora_do_limite(item.subtotal, kMaiorTotal))
        return recusa;
    if (item.qtde < 0)
        return kQuantidadeInvalida;
    if (item.valor < 0 || item.descontop < 0)
        return kValorNegativo;
    if (item.descontop > 100)
        return kDescontoAcimaDoTotal;
    return std::nullopt;
}

std::optional<QString> recusa_item(const ItemVenda& item)
{
    if (const auto recusa = recusa_previa(item))
        return recusa;
    // recusa_previa lets zero through. Here, with a typed total, the total must be above zero;
    // otherwise the quantity must be.
    if (item.subtotalDefinido ? item.subtotal <= 0 : item.qtde <= 0)
        return kQuantidadeInvalida;
    return std::nullopt;
}

std::optional<QString> recusa_totais(double qtde, double bruto)
{
    if (!cabe(qtde, kMaiorQuantidadeOuPreco) || !cabe(bruto, kMaiorTotal))
        return kValorForaDoLimite;
    return std::nullopt;
}

} // namespace kv::sale
