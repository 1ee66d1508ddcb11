#pragma once

#include <QString>

namespace kv::core {

// Plain letters for the accented ones the shop's texts use ("ç" -> "c",
// "&" -> "E"), and a blank for the quote-like characters, "%" and "+", which
// would otherwise reach SQL text and search patterns.
QString remove_acentos(const QString& text);

} // namespace kv::core
