/*
 * Builds and classifies the 13-digit EAN-13 codes of pre-sales and quotes: a three-digit prefix,
 * the zero-filled number and a check digit.
 */
#include "presale/codigos_pre_venda.h"

#include "core/check_digits.h"
#include "core/zero_fill.h"

namespace kv::presale {

namespace {

const QString kPrefixoPreVenda = QStringLiteral("520");
const QString kPrefixoOrcamento = QStringLiteral("528");

} // namespace

QString identificador_pre_venda(qint64 numero)
{
    return core::with_check_digit(kPrefixoPreVenda + core::zeros(numero));
}

QString identificador_orcamento(qint64 numero)
{
    return core::with_check_digit(kPrefixoOrcamento + core::zeros(numero));
}

TipoCodigo tipo_codigo(const QString& codigo)
{
    // Any valid 13-digit code starting with "52" is accepted; only "528" marks a quote, so
    // prefixes "521" to "527" and "529" count as pre-sales.
    if (codigo.size() != 13 || !codigo.startsWith(QLatin1String("52")) || !core::is_valid_ean13(codigo))
        return TipoCodigo::Nenhum;
    return codigo.startsWith(kPrefixoOrcamento) ? TipoCodigo::Orcamento : TipoCodigo::PreVenda;
}

} // namespace kv::presale
