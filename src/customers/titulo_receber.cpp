/*
 * Turns rows of `cr` into TituloReceber values, each carrying the charges it bears on the given
 * day. Those charges come from encargos_do_dia, using the title's value, rates and due date and
 * the shop's tolerance read from `sistema`. ler_titulo fetches one title by number, and
 * titulos_em_aberto fetches the customer's unsettled and uncancelled ones. saldo_em_aberto adds up
 * the corrected totals of that list. Every select names the columns of kColunasTitulo, which
 * titulo_da_linha then reads by name.
 */
#include "customers/titulo_receber.h"

#include "core/rounding.h"

namespace kv::customers {

// Every name that titulo_da_linha reads must appear here. Because the row is read by column name,
// the order of this list does not matter.
const char* const kColunasTitulo =
    "nro,codigo,nome,data,descricao,documento,vencimento,valor,baixado,dtbaixa,vlpgto,vl_abatimento,juro,multa,"
    "jurop,multap,tolerancia,movimento,movimentocaixa,dtatualizacao,tipo,cc,id,cupom,conta,forma_pgto,"
    "codigo_func_responsavel";

int tolerancia_da_loja(data::Connection& shared)
{
    return shared.scalar(QStringLiteral("select tolerancia from sistema")).toInt();
}

TituloReceber titulo_da_linha(const data::Row& r, const QDate& hoje, int tolerancia)
{
    TituloReceber t;
    t.nro = r.to_int64(QStringLiteral("nro"));
    t.codigo = r.toInt(QStringLiteral("codigo"));
    t.nome = r.toString(QStringLiteral("nome"));
    t.data = r.toDate(QStringLiteral("data"));
    t.descricao = r.toString(QStringLiteral("descricao"));
    t.documento = r.toString(QStringLiteral("documento"));
    t.vencimento = r.toDate(QStringLiteral("vencimento"));
    t.valor = r.toDouble(QStringLiteral("valor"));
    t.baixado = r.toBool(QStringLiteral("baixado"));
    t.dtbaixa = r.toDate(QStringLiteral("dtbaixa"));
    t.vlpgto = r.toDouble(QStringLiteral("vlpgto"));
    t.vl_abatimento = r.toDouble(QStringLiteral("vl_abatimento"));
    t.juro = r.toDouble(QStringLiteral("juro"));
    t.multa = r.toDouble(QStringLiteral("multa"));
    t.jurop = r.toDouble(QStringLiteral("jurop"));
    t.multap = r.toDouble(QStringLiteral("multap"));
    t.tolerancia = r.toInt(QStringLiteral("tolerancia"));
    t.movimento = r.to_int64(QStringLiteral("movimento"));
    t.movimentocaixa = r.to_int64(QStringLiteral("movimentocaixa"));
    t.dtatualizacao = r.toDate(QStringLiteral("dtatualizacao"));
    t.tipo = r.toInt(QStringLiteral("tipo"));
    t.cc = r.toInt(QStringLiteral("cc"));
    t.id = r.toInt(QStringLiteral("id"));
    t.cupom = r.to_int64(QStringLiteral("cupom"));
    t.conta = r.toInt(QStringLiteral("conta"));
    t.forma_pgto = r.toString(QStringLiteral("forma_pgto"));
    t.codigo_func_responsavel = r.toInt(QStringLiteral("codigo_func_responsavel"));
    // The charges use the shop's tolerance passed in, not the row's own `tolerancia` field read
    // just above.
    t.encargos = encargos_do_dia(t.valor, t.jurop, t.multap, t.vencimento, hoje, tolerancia);
    return t;
}

std::optional<TituloReceber> ler_titulo(data::Connection& shared, qint64 nro, const QDate& hoje)
{
    const std::optional<data::Row> row = shared.query_row(
        QStringLiteral("select %1 from cr where nro=?").arg(QLatin1String(kColunasTitulo)), {nro});
    // When there is no such title, the tolerance query is skipped altogether.
    if (!row)
        return std::nullopt;
    return titulo_da_linha(*row, hoje, tolerancia_da_loja(shared));
}

std::vector<TituloReceber> titulos_em_aberto(data::Connection& shared, int codigo, const QDate& hoje)
{
    // Read once for the whole list rather than once per row.
    const int tolerancia = tolerancia_da_loja(shared);
    std::vector<TituloReceber> titulos;
    // "is not true" also keeps rows whose baixado or anulado is null. nro breaks ties between
    // titles due on the same day.
    for (const data::Row& row :
         shared.query(QStringLiteral("select %1 from cr where codigo=? and baixado is not true and anulado is not true "
                                     "order by vencimento,nro")
                          .arg(QLatin1String(kColunasTitulo)),
                      {codigo}))
        titulos.push_back(titulo_da_linha(row, hoje, tolerancia));
    return titulos;
}

double saldo_em_aberto(data::Connection& shared, int codigo, const QDate& hoje)
{
    // The sum is kept in whole cents from core::to_cents, so adding many titles does not drift in
    // double arithmetic. With no open titles the balance is 0.
    qint64 centavos = 0;
    for (const TituloReceber& t : titulos_em_aberto(shared, codigo, hoje))
        centavos += core::to_cents(t.encargos.vl_total);
    return double(centavos) / 100.0;
}

} // namespace kv::customers
