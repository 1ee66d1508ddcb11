#pragma once
// Brazilian taxpayer numbers: CPF (people) and CNPJ (companies), including
// the alphanumeric CNPJ (letters A-Z in the first twelve places).

#include <QString>

namespace kv::core {

// The characters that make the number: punctuation (".", "-", "/") and
// blanks removed, letters upper-cased. Other characters are kept, so that
// validation fails on them.
QString document_chars(const QString& text);

// The digits of a number typed with any punctuation (CEP, phone, state
// registration).
QString digits_only(const QString& text);

// With or without punctuation; numbers of one repeated character are refused.
bool is_valid_cpf(const QString& text);
bool is_valid_cnpj(const QString& text);

// The check digits of a CPF body (9 digits) or CNPJ body (12 characters);
// empty when the body is malformed.
QString cpf_check_digits(const QString& body);
QString cnpj_check_digits(const QString& body);

// "999.999.999-99" and "99.999.999/9999-99"; text of any other length is
// returned as given.
QString format_cpf(const QString& text);
QString format_cnpj(const QString& text);

} // namespace kv::core
