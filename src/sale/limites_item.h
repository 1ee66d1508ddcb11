#pragma once
// What an item line may hold. The fields show quantities and unit prices
// with 8 whole digits and money with 9; beyond that a number can neither be
// shown nor rounded, and a pasted or typed sign would lower the amount to pay
// with no return behind it.

#include "sale/item_venda.h"

#include <QString>

#include <optional>

namespace kv::sale {

inline const QString kQuantidadeInvalida = QStringLiteral("A quantidade deve ser maior que zero !");
inline const QString kValorNegativo = QStringLiteral("Preço e desconto não podem ser negativos !");
inline const QString kDescontoAcimaDoTotal = QStringLiteral("O desconto não pode passar de 100% !");
inline const QString kValorForaDoLimite = QStringLiteral("Quantidade ou valor acima do limite permitido !");

// The largest quantity or unit price (3-decimal rule) and the largest line
// total (2-decimal rule) the counter takes.
inline constexpr double kMaiorQuantidadeOuPreco = 99'999'999.999;
inline constexpr double kMaiorTotal = 999'999'999.99;

// A number typed for a quantity, a price or a discount (or, with
// kMaiorTotal, for a line total): why it is refused, or nothing when it is a
// number the fields can show (of either sign).
std::optional<QString> numero_fora_do_limite(double numero, double maior = kMaiorQuantidadeOuPreco);

// Why the line cannot be stored as it was typed (quantity, price, discount,
// a typed total), or nothing when it can.
std::optional<QString> recusa_item(const ItemVenda& item);

// Why the quantity and the gross total the line comes to cannot be stored.
std::optional<QString> recusa_totais(double qtde, double bruto);

// While typing: a number that cannot be shown or a negative one; zero is
// still being typed and is refused only when the line is stored.
std::optional<QString> recusa_previa(const ItemVenda& item);

} // namespace kv::sale
