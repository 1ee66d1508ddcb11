/*
 * Supports card payments typed in by the operator. dados_iniciais seeds the brand and the
 * integrator CNPJ from the payment form's row, recusas checks what was entered, and
 * lancar_cartao_manual writes the venda1 line. The brand is kept as an index into
 * bandeiras_manuais, so that list's order defines what is stored.
 */
#include "payments/entrada_manual_cartao.h"

#include "core/documents.h"
#include "payments/bandeiras.h"

namespace kv::payments {

namespace {

constexpr int kEventoCartaoDigitado = 4;

} // namespace

const QStringList& bandeiras_manuais()
{
    static const QStringList nomes = {"Visa",     "MasterCard", "AmericanExpress", "Sorocred", "DinersClub",
                                      "Elo",      "Hipercard",  "Aura",            "Cabal",    "Outros"};
    return nomes;
}

DadosCartaoManual dados_iniciais(data::Connection& shared, const QString& forma)
{
    DadosCartaoManual d;
    // This default is kept when the form is not found or its brand is not a valid index.
    d.bandeira = kBandeiraOutras;
    const auto linha =
        shared.query_row(QStringLiteral("select codigo_cliente, bandeira_cartao from formas where descricao=?"), {forma});
    if (!linha)
        return d;
    const int cliente = linha->toInt(QStringLiteral("codigo_cliente"));
    // A code of 0 or less leaves the CNPJ empty, and recusas then refuses it.
    if (cliente > 0)
        d.cnpj_integradora =
            shared.scalar(QStringLiteral("select cnpj from cliente where codigo=?"), {cliente}).toString();
    const QString bandeira = linha->toString(QStringLiteral("bandeira_cartao"));
    bool numero = false;
    // "3" selects index 3 (Sorocred); "Visa" fails to convert and "12" is out of range, so both
    // keep the default.
    const int indice = bandeira.toInt(&numero);
    if (numero && indice >= 0 && indice < bandeiras_manuais().size())
        d.bandeira = indice;
    return d;
}

QStringList recusas(const DadosCartaoManual& d)
{
    QStringList r;
    // Every failed check adds its message, so all problems are reported together, in the order
    // CNPJ, authorisation, brand.
    if (d.cnpj_integradora.isEmpty() || !core::is_valid_cnpj(d.cnpj_integradora))
        r << kCnpjInvalido;
    if (d.autorizacao.isEmpty())
        r << kFaltaAutorizacao;
    if (d.bandeira < 0 || d.bandeira >= bandeiras_manuais().size())
        r << kBandeiraInvalida;
    return r;
}

void lancar_cartao_manual(data::Connection& local, const platform::Clock& clock, const QString& forma, double valor,
                          const DadosCartaoManual& d)
{
    // Dated today by the clock, marked paid, and with saldo equal to the full amount.
    local.exec(QStringLiteral("insert into venda1 (venc,valor,forma,pgto,evento,saldo,cnpj_integradora,"
                              "bandeira_cartao,caut,tipo_integracao) values (?,?,?,?,?,?,?,?,?,?)"),
               {clock.today(), valor, forma, true, kEventoCartaoDigitado, valor, d.cnpj_integradora, d.bandeira,
                d.autorizacao, d.integracao});
}

} // namespace kv::payments
