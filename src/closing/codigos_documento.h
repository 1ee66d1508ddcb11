#pragma once
// The numbers a closing prints on its documents and writes into its rows,
// made from the sale number. The 13-digit ones end with an EAN-13 check
// digit, so that the counter reads them back with a barcode scanner.

#include <QString>

namespace kv::closing {

// "514" + the sale in 7 digits + the payment line (from 1) in 2 + check digit.
QString documento_pagamento(qint64 numero, int linha);

// "534" + the sale in 9 digits + check digit: the change voucher.
QString documento_vale_troco(qint64 numero);

// "520000" + the sale in 6 digits + check digit: the home delivery.
QString id_entrega(qint64 numero);

// "CP-" + the sale in 9 digits: the agreement account's document.
QString documento_convenio(qint64 numero);

// `cupom1`.`item`: the last 8 digits of the sale, then the item number in 2
// digits (sale 123, item 1: 12301).
qint64 chave_item(qint64 numero, int item);

// `cupom11`.`item` of goods delivered later: the sale, then the item number
// in 3 digits.
qint64 chave_item_nao_entregue(qint64 numero, int item);

} // namespace kv::closing
