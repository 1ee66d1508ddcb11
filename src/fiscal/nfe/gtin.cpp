#include "fiscal/nfe/gtin.h"

#include "core/check_digits.h"

namespace kv::fiscal {

QString cEANFromBarcode(const QString& barcode)
{
    const QString code = barcode.trimmed();
    return core::is_valid_gtin(code) ? code : QString::fromLatin1(kSemGtin);
}

}  // namespace kv::fiscal
