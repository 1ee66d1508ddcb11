#pragma once
// State registrations (inscrição estadual) of the 27 states, checked by the
// check-digit rules each state publishes, and shown in the state's format.

#include <QString>

namespace kv::core {

// The 27 state abbreviations, in alphabetical order.
const QStringList& unidades_federativas();

bool is_valid_uf(const QString& uf);

// Whether the text, with any punctuation, is a state registration of the
// state `uf` (upper or lower case). "ISENTO" is not a registration: callers
// that accept an exempt person test for it themselves.
bool is_valid_inscricao_estadual(const QString& uf, const QString& text);

// The registration in its state's usual format ("110.042.490.114" in SP);
// the text as given when it is not valid for the state.
QString format_inscricao_estadual(const QString& uf, const QString& text);

} // namespace kv::core
