/*
 * Wraps the core document checks and formatters in the rules for leaving a field. The typed
 * CPF/CNPJ is cut down to its characters, and its size picks CPF or CNPJ. A nullopt result tells
 * the caller to refuse the field.
 */
#include "customers/documentos_cliente.h"

#include "core/documents.h"
#include "core/inscricao_estadual.h"

namespace kv::customers {

QString caracteres_documento(const QString& digitado)
{
    return core::document_chars(digitado);
}

bool documento_valido(const QString& digitado)
{
    const QString documento = caracteres_documento(digitado);
    // Any other size, 12 characters for instance, is not valid.
    return (documento.size() == 11 && core::is_valid_cpf(documento))
        || (documento.size() == 14 && core::is_valid_cnpj(documento));
}

std::optional<QString> documento_ao_sair(const QString& digitado)
{
    const QString documento = caracteres_documento(digitado);
    // An empty field is accepted as an empty string, which differs from nullopt.
    if (documento.isEmpty())
        return QString();
    if (!documento_valido(documento))
        return std::nullopt;
    return documento.size() == 11 ? core::format_cpf(documento) : core::format_cnpj(documento);
}

std::optional<QString> inscricao_ao_sair(const QString& ie, const QString& uf, const QString& documento)
{
    const QString texto = ie.trimmed();
    // A person with a CPF, or with no document, keeps the registration as typed, trimmed but
    // unchecked.
    if (texto.isEmpty() || caracteres_documento(documento).size() != 14)
        return texto;
    if (texto.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return texto.toUpper();
    if (uf.trimmed().isEmpty() || !core::is_valid_inscricao_estadual(uf.trimmed(), texto))
        return std::nullopt;
    return core::format_inscricao_estadual(uf.trimmed(), texto);
}

} // namespace kv::customers
