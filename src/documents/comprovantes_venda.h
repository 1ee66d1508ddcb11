#pragma once
// The sale receipts on A4: standard, with counterfoil (and its larger
// print), simplified and with the composition of kit products.

#include "documents/loja_impressa.h"
#include "documents/pagina.h"
#include "documents/venda_impressa.h"

#include <QStringList>

namespace kv::documents {

DocumentoPagina comprovante_padrao(const LojaImpressa& loja, const VendaImpressa& venda);
DocumentoPagina comprovante_canhoto(const LojaImpressa& loja, const VendaImpressa& venda, bool letra_maior);
DocumentoPagina comprovante_simplificado(const LojaImpressa& loja, const VendaImpressa& venda);
// `composicao`: the lines of lista_composicao.
DocumentoPagina comprovante_montado(const LojaImpressa& loja, const VendaImpressa& venda, const QStringList& composicao);

// The page header of S over H, at a fixed height when `altura` is given
// (what does not fit is cut off, as the delivery rows of a sale without a
// delivery address).
Banda cabecalho_loja_venda(const Banda& loja, const Banda& venda, double altura = 0);

// Report pixels (96 an inch) of the fixed header heights, in millimetres.
inline constexpr double pixels_relatorio(int pixels) { return pixels * 25.4 / 96.0; }

} // namespace kv::documents
