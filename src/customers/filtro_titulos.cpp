/*
 * Builds the receivables query by appending " and …" conditions to a fixed base that always
 * excludes cancelled titles. The `condicao` lambda keeps each placeholder and its bound value in
 * step. The result rows become titles with the shop's tolerance, then are dropped by this screen's
 * marks. `totalizar` sums in integer cents and converts to reais only at the end, so adding many
 * amounts does not drift.
 */
#include "customers/filtro_titulos.h"

#include "core/rounding.h"
#include "data/dialect.h"

namespace kv::customers {

namespace {

// A null column (for `Sem`) makes `filtrar_titulos` skip the date range altogether.
const char* coluna_data(FiltroTitulos::DataDe d)
{
    switch (d) {
    case FiltroTitulos::DataDe::Vencimento: return "vencimento";
    case FiltroTitulos::DataDe::Pagamento: return "dtbaixa";
    case FiltroTitulos::DataDe::Emissao: return "data";
    default: return nullptr;
    }
}

// `nro` ends every order, so titles with equal dates or names keep a fixed order; any other value
// sorts by due date.
const char* ordem(FiltroTitulos::Ordem o)
{
    switch (o) {
    case FiltroTitulos::Ordem::Pagamento: return "dtbaixa,nro";
    case FiltroTitulos::Ordem::Emissao: return "data,nro";
    case FiltroTitulos::Ordem::Nome: return "nome,vencimento,nro";
    default: return "vencimento,nro";
    }
}

double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

} // namespace

// The last day is the next month's first day minus one; e.g. any day of a 30-day month gives the
// 1st and the 30th.
void corrige_datas(FiltroTitulos& filtro, const QDate& hoje)
{
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    if (!filtro.de.isValid())
        filtro.de = primeiro;
    if (!filtro.ate.isValid())
        filtro.ate = primeiro.addMonths(1).addDays(-1);
}

std::vector<TituloReceber> filtrar_titulos(data::Connection& shared, const FiltroTitulos& f, const QDate& hoje,
                                           const QSet<qint64>& marcados)
{
    QString sql = QStringLiteral("select %1 from cr where anulado is not true").arg(QLatin1String(kColunasTitulo));
    QVariantList binds;
    // Appends the text and binds its value together, so the binds always follow the placeholders'
    // order.
    const auto condicao = [&](const QString& texto, const QVariant& valor) {
        sql += QStringLiteral(" and ") + texto;
        binds << valor;
    };
    if (f.cupom)
        condicao(QStringLiteral("cupom=?"), *f.cupom);
    if (f.movimentocaixa)
        condicao(QStringLiteral("movimentocaixa=?"), *f.movimentocaixa);
    // `Tudo` adds no condition on settlement.
    if (f.situacao == FiltroTitulos::Situacao::Pendentes)
        sql += QStringLiteral(" and baixado is not true");
    else if (f.situacao == FiltroTitulos::Situacao::Recebidas)
        sql += QStringLiteral(" and baixado is true");
    if (const char* coluna = coluna_data(f.dataDe)) {
        condicao(QLatin1String(coluna) + QStringLiteral(">=?"), f.de);
        condicao(QLatin1String(coluna) + QStringLiteral("<=?"), f.ate);
    }
    if (f.cliente > 0)
        condicao(QStringLiteral("codigo=?"), f.cliente);
    const data::Dialect& dialect = shared.dialect();
    // The trimmed document is matched as a prefix; the dialect builds both the condition and the
    // value it binds.
    if (!f.documento.trimmed().isEmpty()) {
        const data::TextCondition c = dialect.match_text(QStringLiteral("documento"), f.documento.trimmed(),
                                                         data::LikeMatch::StartsWith);
        condicao(c.sql, c.value);
    }
    if (f.responsavel > 0)
        condicao(QStringLiteral("codigo_func_responsavel=?"), f.responsavel);
    if (f.tipo > 0)
        condicao(QStringLiteral("tipo=?"), f.tipo);
    // Each word becomes its own "contains" condition, all joined by "and"; e.g. "ana silva" needs
    // both words in the name. An empty search adds none.
    for (const QString& palavra : f.procurar.split(u' ', Qt::SkipEmptyParts)) {
        const data::TextCondition c = dialect.match_text(QStringLiteral("nome"), palavra, data::LikeMatch::Contains);
        condicao(c.sql, c.value);
    }
    sql += QStringLiteral(" order by ") + QLatin1String(ordem(f.ordem));

    // The tolerance is read once and used for every row.
    const int tolerancia = tolerancia_da_loja(shared);
    std::vector<TituloReceber> titulos;
    for (const data::Row& row : shared.query(sql, binds)) {
        TituloReceber t = titulo_da_linha(row, hoje, tolerancia);
        // Marks live on this screen, not in the database, so they filter after the query.
        const bool marcado = marcados.contains(t.nro);
        if ((f.marcacao == FiltroTitulos::Marcacao::Marcados && !marcado) ||
            (f.marcacao == FiltroTitulos::Marcacao::Desmarcados && marcado))
            continue;
        titulos.push_back(std::move(t));
    }
    return titulos;
}

TotaisTitulos totalizar(const std::vector<TituloReceber>& titulos, const QDate& hoje, const QSet<qint64>& marcados)
{
    qint64 nominal = 0, mais30 = 0, ate30 = 0, juros = 0, multas = 0, selecionado = 0;
    // A title due exactly 30 days before today already counts as "more than 30".
    const QDate limite = hoje.addDays(-30);
    for (const TituloReceber& t : titulos) {
        // Settled titles owe nothing and enter no total, not even the selected one.
        if (t.baixado)
            continue;
        const qint64 valor = core::to_cents(t.valor);
        nominal += valor;
        if (t.vencimento <= limite)
            mais30 += valor;
        else if (t.vencimento < hoje)
            ate30 += valor;
        juros += core::to_cents(t.encargos.vl_juro);
        multas += core::to_cents(t.encargos.vl_multa);
        // The selected total uses the value with charges, while the nominal uses the bare value.
        if (marcados.contains(t.nro))
            selecionado += core::to_cents(t.encargos.vl_total);
    }
    TotaisTitulos r;
    r.nominal = reais(nominal);
    r.vencido_mais_30 = reais(mais30);
    r.vencido_ate_30 = reais(ate30);
    // Whatever is neither overdue bucket is still to fall due, including titles due today.
    r.a_vencer = reais(nominal - mais30 - ate30);
    r.juros = reais(juros);
    r.multas = reais(multas);
    r.total_geral = reais(nominal + juros + multas);
    r.selecionado = reais(selecionado);
    return r;
}

} // namespace kv::customers
