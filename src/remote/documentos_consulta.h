#pragma once
// The document routines the lookups and their screens share: what is sent
// is digits, what is shown is punctuated.

#include <QString>

namespace kv::remote {

// The characters "0" to "9" of the text, in order.
QString somente_digitos(const QString& texto);

// A CPF (11 digits) or a CNPJ (14 characters, alphanumeric included), typed
// with any punctuation. An empty text is no document.
bool documento_valido(const QString& texto);

QString formatar_cnpj(const QString& cnpj);
QString formatar_cpf(const QString& cpf);
// The registration in the format of the state `uf`; the text as given when
// it is not a registration of that state.
QString formatar_ie(const QString& ie, const QString& uf);

} // namespace kv::remote
