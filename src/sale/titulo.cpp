/*
 * Finds a title in `cr` or `cp`, first by document and then by the number held in the code. For
 * receivables it computes interest and fine as of `hoje`, rounded to two decimals with `regra2`.
 */
#include "sale/titulo.h"

#include "sale/totais_linha.h"

namespace kv::sale {

void corrige_titulo(Titulo& titulo, double jurop, double multap, int toleranciaDias, const QDate& hoje)
{
    // An invalid due date counts as zero days late. That charges nothing under a positive
    // tolerance; with a tolerance of zero it charges the fine and no interest.
    const qint64 atraso = titulo.vencimento.isValid() ? titulo.vencimento.daysTo(hoje) : 0;
    if (atraso < toleranciaDias) {
        titulo.juro = 0;
        titulo.multa = 0;
        return;
    }
    // Example: 10 days late, tolerance 5, value 300 at 2 percent a month gives interest
    // 2/100*300/30*10 = 2.00; a 2 percent fine adds 6.00. `qMax` keeps the interest from going
    // negative when a tolerance of zero or less lets through a title not yet due.
    titulo.juro = regra2(jurop / 100.0 * titulo.valor / 30.0 * double(qMax<qint64>(atraso, 0)));
    titulo.multa = regra2(multap / 100.0 * titulo.valor);
}

std::optional<Titulo> busca_titulo(data::Connection& shared, TipoTitulo tipo, const QString& codigo,
                                   int toleranciaDias, const QDate& hoje)
{
    const bool receber = tipo == TipoTitulo::Receber;
    const QString colunas = receber
        ? QStringLiteral("nro, codigo, nome, documento, descricao, vencimento, valor, jurop, multap, baixado")
        : QStringLiteral("nro, codigo, documento, descricao, vencimento, valor, baixado");
    const QString tabela = receber ? QStringLiteral("cr") : QStringLiteral("cp");
    std::optional<data::Row> r = shared.query_row(
        QStringLiteral("select %1 from %2 where documento=? order by nro limit 1").arg(colunas, tabela), {codigo});
    if (!r) {
        bool ok = false;
        // Takes ten characters from the third one on. A non-numeric slice fails `toLongLong`, and
        // then no second query is made.
        const qint64 numero = codigo.mid(2, 10).toLongLong(&ok);
        if (ok)
            r = shared.query_row(QStringLiteral("select %1 from %2 where nro=?").arg(colunas, tabela), {numero});
    }
    // A settled title counts as not found by either route.
    if (!r || r->toBool("baixado"))
        return std::nullopt;
    Titulo t;
    t.nro = r->toInt("nro");
    t.cliente = r->toInt("codigo");
    t.documento = r->toString("documento");
    t.descricao = r->toString("descricao");
    t.vencimento = r->toDate("vencimento");
    t.valor = r->toDouble("valor");
    // Payables read no name, interest or fine; those fields keep their zero defaults.
    if (receber) {
        t.nome = r->toString("nome");
        corrige_titulo(t, r->toDouble("jurop"), r->toDouble("multap"), toleranciaDias, hoje);
    }
    return t;
}

} // namespace kv::sale
