/*
 * Looks up payment forms in `formas` by their shortcut letter or by their description. Among the
 * forms that have a description, it takes the one with the lowest code. It also sorts event codes
 * into electronic and on-account ones.
 */
#include "closing/forma_pagamento.h"

namespace kv::closing {

namespace {

// The column order matches the positional initialisation in forma().
const QString kColunas =
    QStringLiteral("select codigo,descricao,evento,atalho,taxa_encargo,imprimeadicional from formas ");

FormaPagamento forma(const data::Row& row)
{
    return {row.toInt(QStringLiteral("codigo")),     row.toString(QStringLiteral("descricao")),
            row.toInt(QStringLiteral("evento")),     row.toString(QStringLiteral("atalho")),
            row.toDouble(QStringLiteral("taxa_encargo")), row.toBool(QStringLiteral("imprimeadicional"))};
}

// The condition carries one placeholder, bound to valor. Rows with a null or empty description are
// skipped, the lowest codigo wins among several matches, and nullopt comes back when none matches.
std::optional<FormaPagamento> primeira(data::Connection& shared, const QString& condicao, const QString& valor)
{
    const std::optional<data::Row> row =
        shared.query_row(kColunas + condicao + QStringLiteral(" and descricao is not null and descricao<>'' "
                                                             "order by codigo"),
                        {valor});
    if (!row)
        return std::nullopt;
    return forma(*row);
}

} // namespace

bool eletronica(int codigo)
{
    return codigo == evento::TefPaygo || codigo == evento::CartaoDigitavel || codigo == evento::TefPayer ||
           codigo == evento::PixIntegrado;
}

bool a_prazo(int codigo)
{
    return codigo == evento::CtReceber || codigo == evento::Convenio;
}

std::optional<FormaPagamento> forma_por_atalho(data::Connection& shared, QChar letra)
{
    // A digit or any other non-letter finds nothing, and no query is run.
    if (!letra.isLetter())
        return std::nullopt;
    // Both sides are upper-cased, so 'a' finds a form stored with "a" or "A".
    return primeira(shared, QStringLiteral("where upper(atalho)=?"), QString(letra.toUpper()));
}

std::optional<FormaPagamento> forma_por_descricao(data::Connection& shared, const QString& descricao)
{
    if (descricao.trimmed().isEmpty())
        return std::nullopt;
    // The trimmed text serves both the empty check and the match, so " Cheque " finds "Cheque".
    return primeira(shared, QStringLiteral("where descricao=?"), descricao.trimmed());
}

} // namespace kv::closing
