#pragma once

#include <QString>

namespace kv::fiscal {

inline constexpr char kSemGtin[] = "SEM GTIN";

// cEAN / cEANTrib of an item: the product's barcode when it is a GTIN-8,
// -12, -13 or -14 with the right check digit, otherwise "SEM GTIN" (a
// shop's internal codes and mistyped barcodes must not reach the document).
QString c_ean_from_barcode(const QString& barcode);

}  // namespace kv::fiscal
