#include "cash/impressao_resumo_turno.h"

#include "core/numbers.h"

namespace kv::cash {
namespace {

const QString kTracos = QString(40, QLatin1Char('-'));

QString data(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString valor(double value)
{
    return core::format_number_aligned(value, core::NumberRule::Dec2);
}

// "   " + the name padded or cut to 20 + " " + the amount.
QString linha(const QString& nome, double value)
{
    return QStringLiteral("   ") + nome.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') + valor(value);
}

} // namespace

QStringList resumo40_turno_fechado(const ResumoTurno& r, bool detalhes, const QDateTime& momento)
{
    const QString hora = QStringLiteral("hh:mm:ss");
    QStringList linhas{QString(),
                       QStringLiteral("   R E S U M O   D E   T E R M I N A L  "),
                       kTracos,
                       QStringLiteral("Data.....:") + data(momento.date()) + QStringLiteral("  Hora.:") +
                           momento.time().toString(hora),
                       QStringLiteral("Operador.:") + QString::number(r.codigo) + QLatin1Char(' ') + r.nome,
                       QStringLiteral("Abertura.:") + data(r.dti) + QStringLiteral(" Hora.:") +
                           r.hi.toString(hora),
                       kTracos,
                       QStringLiteral("      T O T A I S   E M   C A I X A     "),
                       kTracos,
                       QStringLiteral("   Forma de Pagamento     Valor R$"),
                       QStringLiteral("   ==================== ==============")};
    for (const TotalForma& f : r.formas)
        linhas << linha(f.forma, f.valor);
    linhas << QStringLiteral("   ==================== ==============") << QString();
    if (!detalhes)
        return linhas;
    linhas << kTracos << QStringLiteral("R E S U M O   D E  L A N C A M E N T O S") << kTracos
           << QStringLiteral("   Descricao do Lcto.     Valor R$") << QStringLiteral("  ==================== ===============");
    for (const TotalOperacao& o : r.operacoes)
        linhas << linha(o.descricao, o.valor);
    linhas << QStringLiteral("  ==================== ===============")
           << QStringLiteral("        Valor total R$ ") + valor(r.totais.saldo)
           << QStringLiteral("   ==================== ==============")
           << QStringLiteral("   Voridu R$           -> ") + valor(r.totais.voridu)
           << QStringLiteral("   Outras operacoes R$ -> ") + valor(r.totais.outras);
    return linhas;
}

} // namespace kv::cash
