#pragma once

#include <QString>

namespace kv::core {

// The number prefixed with `width` zeros, keeping the last `width`
// characters, as file names of the journals expect ("cupom_000000042.txt").
QString zero_fill(qint64 number, int width);

// The 9-digit form.
QString zeros(qint64 number);

} // namespace kv::core
