#include "fiscal/nfe/gtin.h"

#include "core/check_digits.h"

namespace kv::fiscal {
namespace {

bool restricted_circulation(const QString& code)
{
    const QChar first = code.at(0);
    switch (code.size()) {
    case 8: return first == u'0' || first == u'2';
    case 12: return first == u'2' || first == u'4';
    // The 13-digit forms of the GTIN-12 ranges ("02...", "04...") as well.
    case 13: return first == u'2' || code.startsWith(QLatin1String("02")) || code.startsWith(QLatin1String("04"));
    default: return false;
    }
}

}  // namespace

QString c_ean_from_barcode(const QString& barcode)
{
    const QString code = barcode.trimmed();
    return core::is_valid_gtin(code) && !restricted_circulation(code) ? code : QString::fromLatin1(kSemGtin);
}

}  // namespace kv::fiscal
