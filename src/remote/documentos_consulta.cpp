/*
 * Thin routines over the core document helpers: digits are picked out by hand, validity is chosen
 * by length, and formatting is passed straight to core.
 */
#include "remote/documentos_consulta.h"

#include "core/documents.h"
#include "core/inscricao_estadual.h"

namespace kv::remote {

QString somente_digitos(const QString& texto)
{
    // Only "0" to "9": other scripts' digits are no part of a document.
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos;
}

bool documento_valido(const QString& texto)
{
    const QString documento = core::document_chars(texto);
    // Length picks the check: 11 characters go to the CPF rule and 14 to the CNPJ rule; any other
    // length, 0 included, is invalid.
    if (documento.size() == 11)
        return core::is_valid_cpf(documento);
    if (documento.size() == 14)
        return core::is_valid_cnpj(documento);
    return false;
}

QString formatar_cnpj(const QString& cnpj)
{
    return core::format_cnpj(cnpj);
}

QString formatar_cpf(const QString& cpf)
{
    return core::format_cpf(cpf);
}

QString formatar_ie(const QString& ie, const QString& uf)
{
    return core::format_inscricao_estadual(uf, ie);
}

} // namespace kv::remote
