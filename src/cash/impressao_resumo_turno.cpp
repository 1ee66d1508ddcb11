/*
 * Lays out the shift summary as fixed-width text lines, mostly 40 columns, with one 46-column
 * section. cabecalho_e_formas builds the header and the per-form table that every summary starts
 * with. lancamentos adds the per-kind totals with the saldo, voridu and outras lines.
 * cancelamentos adds the cancelled products and the cancelled sale items. resumo40_turno_fechado
 * omits the terminal line and adds only lancamentos. resumo40_turno names the terminal and, with
 * detalhes, adds both sections. resumo_impresso copies the same shift data into the report form's
 * structure instead of lines.
 */
#include "cash/impressao_resumo_turno.h"

#include "core/numbers.h"

#include <optional>

namespace kv::cash {
namespace {

const QString kTracos = QString(40, QLatin1Char('-'));
const QString kTracos46 = QString(46, QLatin1Char('-'));
const QString kHora = QStringLiteral("hh:mm:ss");

QString data(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString valor(double value)
{
    // All amounts use the Dec2 rule through the aligned formatter, so the table columns line up.
    return core::format_number_aligned(value, core::NumberRule::Dec2);
}

// "   " + the name padded or cut to 20 + " " + the amount.
QString linha(const QString& nome, double value)
{
    // The name is padded or truncated to exactly 20 characters, so the amount always starts at
    // column 25: 3 spaces, 20 characters, 1 space. A 25-character name keeps only its first 20.
    return QStringLiteral("   ") + nome.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') + valor(value);
}

QString quantidade(double qtde, int largura)
{
    // Right-justified without truncation, so a quantity wider than `largura` pushes the line
    // longer instead of being cut.
    return quantidade_texto(qtde).rightJustified(largura);
}

QStringList cabecalho_e_formas(const ResumoTurno& r, const std::optional<QString>& terminal, const QDateTime& momento)
{
    QStringList linhas{QString(), QStringLiteral("   R E S U M O   D E   T E R M I N A L  "), kTracos};
    // With no terminal given, the header goes straight from the title to the date line.
    if (terminal)
        linhas << QStringLiteral("Terminal.:") + *terminal;
    linhas << QStringLiteral("Data.....:") + data(momento.date()) + QStringLiteral("  Hora.:") +
                  momento.time().toString(kHora)
           << QStringLiteral("Operador.:") + QString::number(r.codigo) + QLatin1Char(' ') + r.nome
           << QStringLiteral("Abertura.:") + data(r.dti) + QStringLiteral(" Hora.:") + r.hi.toString(kHora) << kTracos
           << QStringLiteral("      T O T A I S   E M   C A I X A     ") << kTracos
           << QStringLiteral("   Forma de Pagamento     Valor R$") << QStringLiteral("   ==================== ==============");
    // One line per form, in the order of r.formas.
    for (const TotalForma& f : r.formas)
        linhas << linha(f.forma, f.valor);
    linhas << QStringLiteral("   ==================== ==============") << QString();
    return linhas;
}

QStringList lancamentos(const ResumoTurno& r)
{
    QStringList linhas{kTracos, QStringLiteral("R E S U M O   D E  L A N C A M E N T O S"), kTracos,
                       QStringLiteral("   Descricao do Lcto.     Valor R$"),
                       QStringLiteral("  ==================== ===============")};
    for (const TotalOperacao& o : r.operacoes)
        linhas << linha(o.descricao, o.valor);
    linhas << QStringLiteral("  ==================== ===============")
           << QStringLiteral("        Valor total R$ ") + valor(r.totais.saldo)
           << QStringLiteral("   ==================== ==============")
           << QStringLiteral("   Voridu R$           -> ") + valor(r.totais.voridu)
           << QStringLiteral("   Outras operacoes R$ -> ") + valor(r.totais.outras);
    return linhas;
}

QStringList cancelamentos(const CancelamentosTurno& c)
{
    const QString receitas = QStringLiteral("============================= ==========");
    QStringList linhas{kTracos, QStringLiteral(" * * *> C A N C E L A M E N T O S <* * *"),
                       QStringLiteral("                RECEITAS                "), kTracos,
                       QStringLiteral("     Descricao do produto        Qtde.  "), receitas};
    for (const ProdutoCancelado& p : c.produtos)
        linhas << p.descricao.leftJustified(29, QLatin1Char(' '), true) + QLatin1Char(' ') + quantidade(p.qtde, 10);
    const QString itens = QStringLiteral("========== ======== =================== ======");
    linhas << receitas << QStringLiteral("  Qtde.Cancelamentos  ->") + QString::number(c.receitas_qtde)
           << QStringLiteral("  Vl.Cancelamentos R$ ->") + valor(c.receitas_valor) << kTracos46
           << QStringLiteral(" * * *>    C A N C E L A M E N T O S    <* * *")
           << QStringLiteral("             PRODUTOS NA VENDA                ") << kTracos46
           << QStringLiteral("   Data      Hora       Descricao        Qtde.") << itens;
    for (const ItemCancelado& i : c.itens) {
        // Date 10, time 8, description 19 and quantity 6, plus three spaces, make 46 characters,
        // the width of kTracos46.
        linhas << data(i.data) + QLatin1Char(' ') + i.hora.toString(kHora) + QLatin1Char(' ') +
                      i.descricao.leftJustified(19, QLatin1Char(' '), true) + QLatin1Char(' ') +
                      quantidade(i.qtde, 6);
    }
    // The item count is the number of listed items, while the receipt count above comes from
    // receitas_qtde.
    linhas << itens << QStringLiteral("  Qtde.Cancelamentos  ->") + QString::number(c.itens.size())
           << QStringLiteral("  Vl.Cancelamentos R$ ->") + valor(c.itens_valor);
    return linhas;
}

} // namespace

QStringList resumo40_turno_fechado(const ResumoTurno& r, bool detalhes, const QDateTime& momento)
{
    // nullopt drops the Terminal line from the header.
    QStringList linhas = cabecalho_e_formas(r, std::nullopt, momento);
    if (detalhes)
        linhas << lancamentos(r);
    return linhas;
}

documents::ResumoTurnoImpresso resumo_impresso(const ResumoTurno& r, double valorTotal, const QDate& hoje)
{
    documents::ResumoTurnoImpresso impresso;
    impresso.loja = r.loja;
    impresso.caixa = r.caixa;
    impresso.abertura = r.dti;
    impresso.hora_abertura = r.hi;
    impresso.operador = r.codigo;
    impresso.nome_operador = r.nome;
    impresso.data_impressao = hoje;
    for (const TotalForma& f : r.formas)
        impresso.formas.push_back({f.forma, f.valor});
    // The total is taken from the caller, not summed from the forms copied above.
    impresso.valor_total = valorTotal;
    return impresso;
}

QStringList resumo40_turno(const ResumoTurno& r, const CancelamentosTurno& c, const QString& terminal,
                           bool detalhes, const QDateTime& momento)
{
    // The terminal is always given here, so its line is always printed.
    QStringList linhas = cabecalho_e_formas(r, terminal, momento);
    if (detalhes)
        linhas << lancamentos(r) << cancelamentos(c);
    return linhas;
}

} // namespace kv::cash
