#pragma once
// The lists the sale's page documents print, built from the recorded sale
// just before printing.

#include "documents/venda_impressa.h"

#include "data/connection.h"

#include <QStringList>

#include <vector>

namespace kv::documents {

// One row of the item columns, every value as printed.
struct LinhaItem {
    QString ref, descricao, un, marca, qtde, preco, desconto, total;
};

// The items in recorded order, the description (or the alternative one)
// padded or cut to 40.
std::vector<LinhaItem> lista_itens(const VendaImpressa& venda);

// The payment lines split between two boxes: the first `na_esquerda` lines
// go left, the rest right. `largura` is the width given to the form. When
// `colado_a_direita`, right-box lines carry no blank between form and date.
struct ColunasPagamento {
    QStringList esquerda, direita;
};
ColunasPagamento colunas_pagamento(const std::vector<PagamentoVendido>& pagamentos, int largura, int na_esquerda, bool colado_a_direita);

// The simplified receipt's lines: items, services and payments.
QStringList lista_simplificada(const VendaImpressa& venda);

// The items with the components of the kit products, as the receipt with
// composition lists them.
QStringList lista_composicao(data::Connection& shared, const VendaImpressa& venda);

// The returned items; empty when the sale has no returns.
QStringList lista_devolucoes(const VendaImpressa& venda);

} // namespace kv::documents
