#pragma once
// Amounts of money written out in Portuguese, for receipts that state the
// amount in words beside the figures.

#include <QString>

namespace kv::core {

// The amount rounded to cents (NBR 5891) in words, the currency words as the
// receipts print them: "um Real", "cem Reais", "mil e um Reais e cinquenta
// Centavos", "um milhão de Reais", "zero Reais". A negative amount is
// preceded by "menos ".
QString valor_por_extenso(double valor);

} // namespace kv::core
