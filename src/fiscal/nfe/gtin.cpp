#include "fiscal/nfe/gtin.h"

#include "core/check_digits.h"

namespace kv::fiscal {

QString c_ean_from_barcode(const QString& barcode)
{
    const QString code = barcode.trimmed();
    return core::is_valid_gtin(code) ? code : QString::fromLatin1(kSemGtin);
}

}  // namespace kv::fiscal
