/*
 * Builds the receipt of one paid receivable as a text document: the title's data, a charges and
 * corrected-value pair when more was paid than owed, interest and fine when positive, the payment
 * date and amount, and a partial-payment notice when less was paid. Paid and owed are compared in
 * whole cents rather than as doubles.
 */
#include "documents/comprovante_titulo.h"

#include "core/numbers.h"
#include "core/rounding.h"

namespace kv::documents {

namespace {

QString percentual(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

} // namespace

DocumentoTexto comprovante_titulo(const TituloDocumento& titulo, const ContextoDocumento& contexto,
                                  const PerfilImpressora& perfil)
{
    ComposicaoTexto c(perfil);
    const qint64 valor = core::to_cents(titulo.valor);
    const qint64 pago = core::to_cents(titulo.vlpgto);
    c.linha(QStringLiteral("        COMPROVANTE DE PAGAMENTO        "))
        .linha(QStringLiteral("----------------------------------------"))
        .linha(QStringLiteral("Terminal.........:") + contexto.terminal)
        .linha(QStringLiteral("Data do documento:") + data_curta(titulo.data))
        .linha(QStringLiteral("Documento.......:") + titulo.documento)
        .linha(QStringLiteral("Valor........R$.:") + dinheiro_alinhado(titulo.valor));
    // E.g. value 100.00 paid 105.50 prints Encargos 5.50 and Vl.Corrigido 105.50.
    if (pago > valor)
        c.linha(QStringLiteral("Encargos ....R$.:") + dinheiro_alinhado(titulo.vlpgto - titulo.valor))
            .linha(QStringLiteral("Vl.Corrigido R$.:") + dinheiro_alinhado(titulo.vlpgto));
    c.linha(QStringLiteral("Vencimento :") + data_curta(titulo.vencimento))
        .linha(QStringLiteral("Nominal a ") + titulo.nome)
        .linha(QStringLiteral("CPF / CNPJ :") + titulo.cnpj + QStringLiteral(" RG/IE:") + titulo.ie);
    if (!titulo.descricao.trimmed().isEmpty())
        c.linha(titulo.descricao);
    c.linha(QStringLiteral(" "));
    // The rate beside the interest is jurop in two decimals, read as a monthly percentage.
    if (titulo.juro > 0)
        c.linha(QStringLiteral("Juro......:") + dinheiro_alinhado(titulo.juro) + QStringLiteral(" (") +
                percentual(titulo.jurop) + QStringLiteral("% ao Mes)"));
    if (titulo.multa > 0)
        c.linha(QStringLiteral("Multa.....:") + dinheiro_alinhado(titulo.multa) + QStringLiteral(" (") +
                percentual(titulo.multap) + QStringLiteral(" %)"));
    c.linha(QStringLiteral("Data Pgto.:") + data_curta(titulo.dtbaixa))
        .linha(QStringLiteral("Vl. Pgto..:") + dinheiro_alinhado(titulo.vlpgto));
    // Equal cents print neither this notice nor the charges lines.
    if (valor > pago)
        c.linha(QStringLiteral("* * * > Pagamento parcial < * * *"));
    c.linha(QStringLiteral(" ")).linha(QStringLiteral(" "));
    return c.documento(true);
}

} // namespace kv::documents
