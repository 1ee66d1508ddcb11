#pragma once
// The registry's checks of a person's documents on leaving their fields:
// CPF or CNPJ (numeric or alphanumeric), the state registration (IE) of a
// company in its state, and the CEP.

#include <QString>

#include <optional>

namespace kv::customers {

// The CPF/CNPJ field as typed, punctuation and blanks aside, letters
// upper-cased: 11 characters make a CPF, 14 a CNPJ.
QString caracteres_documento(const QString& digitado);

// A CPF or CNPJ that passes its check digits; an empty text is none.
bool documento_valido(const QString& digitado);

// What leaving the CPF/CNPJ field leaves in it: "" for an empty field (a
// person may have no document), the number formatted when it is valid,
// nothing when it must be refused.
std::optional<QString> documento_ao_sair(const QString& digitado);

// What leaving the state-registration field leaves in it. It is checked
// only when filled in and the document is a CNPJ: then the UF must be set
// and the registration valid for it (or "ISENTO", a company without one),
// and it is shown in the state's format; nothing when it must be refused.
std::optional<QString> inscricao_ao_sair(const QString& ie, const QString& uf, const QString& documento);

} // namespace kv::customers
