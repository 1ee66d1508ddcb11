#pragma once

#include <QString>

namespace kv::fiscal {

inline constexpr char kSemGtin[] = "SEM GTIN";

// cEAN / cEANTrib of an item: the product's barcode when it is a GTIN-8,
// -12, -13 or -14 with the right check digit, otherwise "SEM GTIN" (a
// shop's internal codes and mistyped barcodes must not reach the document).
// Restricted-circulation numbers (scale labels and in-store codes: GTIN-13
// beginning with 2, GTIN-12 with 2 or 4, GTIN-8 with 0 or 2) identify
// nothing outside the shop and go out as "SEM GTIN" too.
QString c_ean_from_barcode(const QString& barcode);

}  // namespace kv::fiscal
