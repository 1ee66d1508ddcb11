#pragma once
// The 13-digit codes of parked sales. Pre-sales are "520" + the number in 9
// digits + the EAN-13 check digit. Quotes are "528" + the number in 9 digits
// + the check digit: both begin with "52", so every routine that reads
// pre-sale codes reads them, and the third digit tells them apart, so a
// quote and a pre-sale of equal numbers never share a code.

#include <QString>

namespace kv::presale {

enum class TipoCodigo {
    Nenhum,     // not a code of a parked sale (or its check digit is wrong)
    PreVenda,
    Orcamento,
};

QString identificador_pre_venda(qint64 numero);
QString identificador_orcamento(qint64 numero);

TipoCodigo tipo_codigo(const QString& codigo);

} // namespace kv::presale
