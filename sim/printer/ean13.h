#pragma once

// EAN-13 as the printer encodes it (GS k): the check digit it adds to twelve
// digits and the 95 modules of the symbol.

#include <QList>
#include <QString>

namespace kv::sim::impressora {

// The check digit of twelve digits (weights 1 and 3 from the left).
int digito_verificador_ean13(const QString& doze_digitos);

// The modules of a 13-digit code, left to right: true for a bar.
QList<bool> modulos_ean13(const QString& codigo);

} // namespace kv::sim::impressora
