/*
 * Assembles each receivable document as a list of 40-column lines from the title, its charges of
 * the day in t.encargos, and the customer's CNPJ and IE read by documento_do_cliente. Shared
 * helpers give every document the same heading rule, money and date formats, customer block and
 * late-charge block. The documents differ in which blocks they use, in their labels and in the
 * payment lines at the end. Differences of money are taken in whole cents, so no stray fraction is
 * printed.
 */
#include "customers/comprovantes_titulo.h"

#include "core/numbers.h"
#include "core/rounding.h"

namespace kv::customers {

namespace {

// The rule under each heading, as wide as the line.
const QString kTracos(40, u'-');

// Amounts use the aligned number format; rates, below, use the plain one.
QString dinheiro(double valor)
{
    return core::format_number_aligned(valor, core::NumberRule::Dec2);
}

QString taxa(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void cliente(QStringList& l, const TituloReceber& t, const DocumentoDoCliente& doc)
{
    // The name, then the register's CPF/CNPJ and IE, then the title's description only when it is
    // not blank.
    l << QStringLiteral("Nominal a ") + t.nome << QStringLiteral("CPF / CNPJ :") + doc.cnpj + QStringLiteral(" RG/IE:") + doc.ie;
    if (!t.descricao.trimmed().isEmpty())
        l << t.descricao;
}

// The late-charge block, when the title owes charges today.
void atraso(QStringList& l, const TituloReceber& t, const QString& rotuloTotal)
{
    const EncargosTitulo& e = t.encargos;
    // Compared in cents: a title not yet due or still within tolerance has zero interest and fine,
    // and the block is left out.
    if (core::to_cents(e.vl_juro) + core::to_cents(e.vl_multa) <= 0)
        return;
    l << QStringLiteral("Atraso.....:") + QString::number(e.dias_atraso) + QStringLiteral(" dias.")
      << QStringLiteral("Juros......:") + dinheiro(e.vl_juro) << QStringLiteral("Multa......:") + dinheiro(e.vl_multa)
      << rotuloTotal + dinheiro(e.vl_total);
}

} // namespace

DocumentoDoCliente documento_do_cliente(data::Connection& shared, int codigo)
{
    const std::optional<data::Row> row =
        shared.query_row(QStringLiteral("select cnpj,ie from cliente where codigo=?"), {codigo});
    // A code with no customer row yields empty documents rather than failing, so the printout
    // still comes out.
    if (!row)
        return {};
    return {row->toString(QStringLiteral("cnpj")), row->toString(QStringLiteral("ie"))};
}

QStringList titulo_impresso(const TituloReceber& t, const DocumentoDoCliente& doc, int toleranciaLoja)
{
    QStringList l{QStringLiteral("            TITULO / PARCELA            "), kTracos,
                  QStringLiteral("Data do documento:") + data(t.data), QStringLiteral("Documento..:") + t.documento,
                  QStringLiteral("Valor......:") + dinheiro(t.valor),
                  QStringLiteral("Vencimento :") + data(t.vencimento)};
    // In the printed title the charges follow the due date, with "Total" as their label.
    atraso(l, t, QStringLiteral("Total......:"));
    cliente(l, t, doc);
    l << QString();
    // The terms line appears when either rate is positive; the tolerance shown is the shop's,
    // passed in, not one stored on the title.
    if (t.jurop > 0 || t.multap > 0)
        l << QStringLiteral("Apos atraso de ") + QString::number(toleranciaLoja) +
                 QStringLiteral(" dias , sera cobrado ") + taxa(t.jurop) + QStringLiteral("% de juros ao mes")
          << QStringLiteral(" e multa de ") + taxa(t.multap) + QStringLiteral("%");
    return l;
}

QStringList comprovante_pagamento(const TituloReceber& t, const DocumentoDoCliente& doc, const QDate& hoje,
                                  double pago)
{
    QStringList l{QStringLiteral("        COMPROVANTE DE PAGAMENTO        "), kTracos,
                  QStringLiteral("Data do documento:") + data(t.data), QStringLiteral("Documento..:") + t.documento,
                  QStringLiteral("Valor......:") + dinheiro(t.valor)};
    // Here the charges come before the due date, and their total is labelled as the corrected
    // value.
    atraso(l, t, QStringLiteral("Vl.Corrigido..:"));
    l << QStringLiteral("Vencimento :") + data(t.vencimento);
    cliente(l, t, doc);
    l << QString() << QStringLiteral("Data Pgto.:") + data(hoje);
    // The discount is the amount by which the corrected value exceeds the payment, in cents. For
    // example, 105.30 corrected and 100.00 paid gives 530 cents, printed as 5.30. A payment at or
    // above the corrected value prints no discount line.
    const qint64 desconto = core::to_cents(t.encargos.vl_total) - core::to_cents(pago);
    if (desconto > 0)
        l << QStringLiteral("Desconto..:") + dinheiro(double(desconto) / 100.0);
    l << QStringLiteral("Vl. Pgto..:") + dinheiro(pago) << QString();
    return l;
}

QStringList comprovante_pagamento_parcial(const TituloReceber& t, const DocumentoDoCliente& doc,
                                          const QDateTime& agora, double pago)
{
    QStringList l{QStringLiteral("    COMPROVANTE DE PAGAMENTO PARCIAL    "), kTracos,
                  QStringLiteral("Data do documento:") + data(t.data), QStringLiteral("Documento.....:") + t.documento,
                  QStringLiteral("Valor nominal.:") + dinheiro(t.valor),
                  QStringLiteral("Vl. Corrigido.:") + dinheiro(t.encargos.vl_total),
                  QStringLiteral("Vencimento....:") + data(t.vencimento)};
    cliente(l, t, doc);
    // For example, 105.30 corrected less 40.00 paid leaves 6530 cents, printed as 65.30.
    const double saldo = double(core::to_cents(t.encargos.vl_total) - core::to_cents(pago)) / 100.0;
    // Of these documents only this proof also stamps the time of payment.
    l << QString() << QStringLiteral("Data Pgto.....:") + data(agora.date()) + u' ' + agora.time().toString(QStringLiteral("hh:mm"))
      << QStringLiteral("Vl. Pgto......:") + dinheiro(pago) << QStringLiteral("Saldo devedor.:") + dinheiro(saldo)
      << QString();
    return l;
}

QStringList recibo_pagamento_titulo(const TituloReceber& t, const DocumentoDoCliente& doc, const QDate& hoje,
                                    double pago, bool quitacao)
{
    QStringList l;
    // A settlement takes one heading line, an abatement two.
    if (quitacao)
        l << QStringLiteral("           QUITACAO DE TITULO           ");
    else
        l << QStringLiteral("        COMPROVANTE DE PAGAMENTO        ")
          << QStringLiteral("          PARCIAL - ABATIMENTO          ");
    l << kTracos << QStringLiteral("Data do documento:") + data(t.data)
      << QStringLiteral("Documento.....:") + t.documento << QStringLiteral("Valor nominal.:") + dinheiro(t.valor)
      << QStringLiteral("Vencimento    :") + data(t.vencimento);
    cliente(l, t, doc);
    l << QString();
    // Interest and fine each get a line only when positive in cents, with the rate beside it; no
    // corrected total is printed.
    if (core::to_cents(t.encargos.vl_juro) > 0)
        l << QStringLiteral("Juro......:") + dinheiro(t.encargos.vl_juro) + QStringLiteral(" (") + taxa(t.jurop) +
                 QStringLiteral("% ao Mes)");
    if (core::to_cents(t.encargos.vl_multa) > 0)
        l << QStringLiteral("Multa.....:") + dinheiro(t.encargos.vl_multa) + QStringLiteral(" (") + taxa(t.multap) +
                 QStringLiteral(" %)");
    l << QStringLiteral("Data Pgto.:") + data(hoje) << QStringLiteral("Vl. Pgto..:") + dinheiro(pago) << QString()
      << QString();
    return l;
}

} // namespace kv::customers
