#pragma once
// The statements that copy the working sale into a parked record and back:
// items (`venda` <-> `pre1`) and payment lines (`venda1` <-> `pre2`). Values
// come from the terminal's own tables and are written by the one literal
// writer, typed by the catalogue column they go to.

#include "data/connection.h"

#include <QString>
#include <QStringList>

namespace kv::presale {

// The general discount of the record spread over its items.
struct DescontoGeral {
    // A number for a new record; for items appended to a stored record, the
    // SQL that reads the record's stored percentage (so they use what the
    // record held before its totals change in the same transaction).
    QString percentual;
    // With an SQL percentage: the `pre` row it is read from.
    qint64 lerDoRegistro = 0;
};

// One "insert into pre1" per `venda` row, in `venda` order. `reservado`:
// the item's quantity is taken out of stock in the same transaction.
QStringList inserts_itens(data::Connection& local, qint64 nropre, const DescontoGeral& desconto,
                          bool reservaEstoque);
// One "insert into pre2" per `venda1` row.
QStringList inserts_pagamentos(data::Connection& local, qint64 nropre);

// The columns of `pre1` copied to and from `venda`.
const QStringList& colunas_item();
// The columns of `pre2` copied to and from `venda1`.
const QStringList& colunas_pagamento();

// A value of a row written as the literal of table.column.
QString literal_coluna(const char* tabela, const QString& coluna, const QVariant& valor);

} // namespace kv::presale
