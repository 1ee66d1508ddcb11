#include "closing/parcelas.h"

#include "core/rounding.h"

#include <algorithm>

namespace kv::closing {

namespace {

double centavos(double valor)
{
    return core::round_nbr5891(valor, 2);
}

double de_centavos(qint64 cents)
{
    return double(cents) / 100.0;
}

// Simple daily interest of `juroMensal` % a month on `valor` from today to `venc`.
double juro_ate(const QDate& hoje, const QDate& venc, double valor, double juroMensal)
{
    return valor * (juroMensal / 100.0) / 30.0 * double(hoje.daysTo(venc));
}

// Brings the sum of `linhas` to `alvo` (to the cent) through one row.
void ajusta(std::vector<Parcela>::iterator linha, const std::vector<Parcela>& todas, double alvo)
{
    const qint64 falta = core::to_cents(alvo) - core::to_cents(soma_parcelas(todas));
    if (falta != 0)
        linha->valor = de_centavos(core::to_cents(linha->valor) + falta);
}

// Interest from today to each due date, spread evenly over the rows from
// `primeira`; the rows then add up to `base` plus the interest, the cent left
// over on the last row.
void aplica_juro(std::vector<Parcela>& linhas, std::size_t primeira, const QDate& hoje, double juroMensal)
{
    if (primeira >= linhas.size())
        return;
    std::vector<Parcela> parte(linhas.begin() + std::ptrdiff_t(primeira), linhas.end());
    const double base = soma_parcelas(parte);
    double juro = 0;
    for (const Parcela& p : parte)
        juro += juro_ate(hoje, p.venc, p.valor, juroMensal);
    for (Parcela& p : parte)
        p.valor = centavos(p.valor + juro / double(parte.size()));
    ajusta(parte.end() - 1, parte, base + juro);
    std::copy(parte.begin(), parte.end(), linhas.begin() + std::ptrdiff_t(primeira));
}

QDate dia_do_mes(int ano, int mes, int dia)
{
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, std::clamp(dia, 1, primeiro.daysInMonth()));
}

// Equal parts of `valor` on the dates; the cent left over on the last one.
std::vector<Parcela> partes_iguais(const std::vector<QDate>& datas, double valor, const QString& forma)
{
    std::vector<Parcela> linhas;
    if (datas.empty())
        return linhas;
    const double parte = centavos(valor / double(datas.size()));
    for (const QDate& venc : datas)
        linhas.push_back({venc, parte, parte, forma});
    ajusta(linhas.end() - 1, linhas, valor);
    for (Parcela& p : linhas)
        p.vlnominal = p.valor;
    return linhas;
}

} // namespace

double soma_parcelas(const std::vector<Parcela>& parcelas)
{
    qint64 total = 0;
    for (const Parcela& p : parcelas)
        total += core::to_cents(p.valor);
    return de_centavos(total);
}

std::vector<Parcela> desdobrar(const QDate& hoje, int n, int primeira, int intervalo, double descontoPct,
                               double juroMensal, double valor, const QString& forma)
{
    std::vector<Parcela> linhas;
    const double liquido = valor - valor * descontoPct / 100.0;
    if (n < 1 || core::to_cents(liquido) <= 0)
        return linhas;
    const double parte = centavos(liquido / double(n));
    double juro = 0;
    for (int i = 0; i < n; ++i) {
        const QDate venc = hoje.addDays(qint64(primeira) + qint64(intervalo) * i);
        juro += juro_ate(hoje, venc, parte, juroMensal);
        linhas.push_back({venc, parte, parte, forma});
    }
    const double juroPorParte = centavos(juro / double(n));
    for (Parcela& p : linhas)
        p.valor = centavos(p.valor + juroPorParte);
    ajusta(linhas.begin(), linhas, centavos(liquido + juro));
    return linhas;
}

QDate primeiro_vencimento_mensal(const QDate& hoje, const PlanoParcelamento& plano)
{
    const QDate mes = hoje.addMonths(plano.inicio_parcelamento_mes_atual != 0 ? 1 : 0);
    return dia_do_mes(mes.year(), mes.month(), plano.vencimento_dia);
}

QDate proposta_primeiro_vencimento(const QDate& hoje, const PlanoParcelamento& plano)
{
    return plano.inicio_parcelamento_mes_atual != 0 ? hoje.addDays(30) : hoje;
}

std::vector<QDate> vencimentos_mensais(const QDate& hoje, const PlanoParcelamento& plano, const QDate& r, int n)
{
    std::vector<QDate> datas;
    const bool escolhido = plano.primeiro_vencimento_escolhido();
    const int dia = escolhido ? r.day() : plano.vencimento_dia;
    // A day of this month already gone starts the plan next month. A date
    // the operator picked is kept as he picked it.
    const int adiante = !escolhido && dia < hoje.day() && plano.inicio_parcelamento_mes_atual == 0 ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        const int meses = r.month() - 1 + i + adiante;
        datas.push_back(dia_do_mes(r.year() + meses / 12, meses % 12 + 1, dia));
    }
    return datas;
}

std::vector<Parcela> desdobrar_plano(const QDate& hoje, const PlanoParcelamento& plano, const QDate& r,
                                     double valor, double juroMensal)
{
    if (plano.parcelas < 1 || core::to_cents(valor) <= 0)
        return {};
    std::vector<Parcela> linhas =
        partes_iguais(vencimentos_mensais(hoje, plano, r, plano.parcelas), valor, plano.forma);
    if (plano.aplicar_juro)
        aplica_juro(linhas, 0, hoje, juroMensal);
    return linhas;
}

std::optional<std::vector<Parcela>> parcelas_com_entrada(const QDate& hoje, const PlanoParcelamento& plano,
                                                         const QDate& r, const Entrada& entrada,
                                                         double valorVenda, double juroMensal, bool comJuro)
{
    const qint64 financiado = core::to_cents(valorVenda) - core::to_cents(entrada.valor);
    if (plano.parcelas < 1 || core::to_cents(entrada.valor) < 0 || financiado < 0)
        return std::nullopt;
    std::vector<Parcela> linhas{{entrada.data, centavos(entrada.valor), centavos(entrada.valor), entrada.forma}};
    const std::vector<Parcela> resto =
        partes_iguais(vencimentos_mensais(hoje, plano, r, plano.parcelas - 1), de_centavos(financiado), plano.forma);
    linhas.insert(linhas.end(), resto.begin(), resto.end());
    // A plan of one part, or a financed rest the parts miss, ends on the entry row.
    ajusta(linhas.end() - 1, linhas, valorVenda);
    if (comJuro)
        aplica_juro(linhas, 1, hoje, juroMensal);
    return linhas;
}

} // namespace kv::closing
