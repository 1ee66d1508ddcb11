#pragma once
// The delivery address of a closed sale (`cupom10`), read and rewritten
// after the sale.

#include "closing/dados_venda.h"

namespace kv::closing {

// The sale's row; empty fields when it has none.
EnderecoEntrega ler_entrega_cupom(data::Connection& shared, int numero);

// Updates the sale's row, or inserts it when the sale has none, in one
// transaction; texts are cleaned and cut to their columns.
void gravar_entrega_cupom(data::Connection& shared, int numero, const EnderecoEntrega& entrega);

} // namespace kv::closing
