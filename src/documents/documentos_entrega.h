#pragma once
// The page documents of what leaves or comes back over the counter: the
// delivery guide, the return receipt and the shop voucher.

#include "documents/loja_impressa.h"
#include "documents/pagina.h"
#include "documents/venda_impressa.h"

#include <QDate>
#include <QStringList>

namespace kv::documents {

DocumentoPagina guia_entrega(const LojaImpressa& loja, const VendaImpressa& venda);
// `devolucoes`: the lines of lista_devolucoes.
DocumentoPagina recibo_devolucao(const LojaImpressa& loja, const VendaImpressa& venda, const QStringList& devolucoes);
// One voucher of the sale per `cupom6` row, dated `hoje`.
DocumentoPagina vale_compras_grafico(const LojaImpressa& loja, const VendaImpressa& venda, const QDate& hoje);

} // namespace kv::documents
