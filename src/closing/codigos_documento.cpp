/*
 * Builds a closing's printed codes and row keys from the sale number, zero-filling each part to a
 * fixed width; the barcode ones get a check digit from with_check_digit.
 */
#include "closing/codigos_documento.h"

#include "core/check_digits.h"
#include "core/zero_fill.h"

namespace kv::closing {

using core::zero_fill;

QString documento_pagamento(qint64 numero, int linha)
{
    return core::with_check_digit(QStringLiteral("514") + zero_fill(numero, 7) + zero_fill(linha, 2));
}

QString documento_vale_troco(qint64 numero)
{
    return core::with_check_digit(QStringLiteral("534") + zero_fill(numero, 9));
}

QString id_entrega(qint64 numero)
{
    return core::with_check_digit(QStringLiteral("520000") + zero_fill(numero, 6));
}

QString documento_convenio(qint64 numero)
{
    return QStringLiteral("CP-") + zero_fill(numero, 9);
}

namespace {

// Padded, never cut: item 100 must not read as item 0.
QString item_preenchido(int item, int largura)
{
    return QString::number(item).rightJustified(largura, QLatin1Char('0'));
}

} // namespace

qint64 chave_item(qint64 numero, int item)
{
    // Sale 123 fills to "0000000123", keeps "00000123", reads as 123, then "123"+"01" gives 12301;
    // sale 1234567890, item 5 gives 3456789005.
    const qint64 ultimosOito = zero_fill(numero, 10).right(8).toLongLong();
    return (QString::number(ultimosOito) + item_preenchido(item, 2)).toLongLong();
}

qint64 chave_item_nao_entregue(qint64 numero, int item)
{
    // Sale 123, item 7: "123" + "007" reads as 123007.
    return (QString::number(numero) + item_preenchido(item, 3)).toLongLong();
}

} // namespace kv::closing
