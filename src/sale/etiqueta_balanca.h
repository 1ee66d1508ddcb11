#pragma once
// In-store EAN-13 price labels printed by the shop's scales, read through the
// layout `sistema`.`balanca_mascara_leitura`.
//
// The layout has one character per digit of the barcode: a digit must be
// found as it stands (the "2" that marks in-store codes), "C" is a digit of
// the product's scale code, "T" a digit of the label's total in cents, "D"
// the check digit; any other character marks a digit that is not used.

#include <QString>

#include <optional>

namespace kv::sale {

// The layout used while the shop has none: "2", five digits of the scale
// code, six of the total in cents, check digit.
inline const QString kMascaraBalancaPadrao = QStringLiteral("2CCCCCTTTTTTD");

struct EtiquetaBalanca {
    int codigoBalanca = 0;  // matched on `produtos`.`codigo_balanca`
    double total = 0;       // the label's value, in reais
};

// Nothing when the code does not fit the layout (length, fixed digits, no
// code digits) or is not all digits. The check digit is the caller's test.
std::optional<EtiquetaBalanca> le_etiqueta_balanca(const QString& codigo, const QString& mascara);

} // namespace kv::sale
