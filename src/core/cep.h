#pragma once
// Postal codes (CEP): eight digits, typed with or without "-" and ".".

#include <QString>

namespace kv::core {

bool is_valid_cep(const QString& text);

// "99999-999"; the text as given when it is not a valid CEP.
QString format_cep(const QString& text);

} // namespace kv::core
