/*
 * Keeps the operation's payment lines in `venda1` and its instalment plan in `venda2`, all on one
 * connection. It adds lines from instalments, sums values in cents and tests which events are
 * present. It also lays the change onto a single line. Multi-row writes each run in a transaction
 * of their own.
 */
#include "closing/linhas_pagamento.h"

#include "closing/forma_pagamento.h"
#include "core/rounding.h"
#include "data/catalogue/catalogue.h"
#include "data/transaction.h"

namespace kv::closing {

namespace {

// Each row is added in whole cents before the single division. 0.10 and 0.20 become 10 + 20 = 30,
// giving 0.30.
double soma_em_centavos(data::Connection& db, const QString& sql)
{
    qint64 total = 0;
    for (const data::Row& row : db.query(sql))
        total += core::to_cents(row.toDouble(QStringLiteral("valor")));
    return double(total) / 100.0;
}

// The form text is fitted to the width of the `venda1` column.
QString forma_ajustada(const QString& forma)
{
    return data::fit_to_column("venda1", "forma", forma);
}

} // namespace

// A CtReceber instalment is unpaid and is flagged for the booklet and the extra copy. Any other
// event is paid now and flags neither. valor and saldo both take the instalment's value.
LinhaPagamento linha_da_parcela(const Parcela& parcela, int evento)
{
    const bool aReceber = evento == evento::CtReceber;
    LinhaPagamento linha;
    linha.venc = parcela.venc;
    linha.valor = linha.saldo = parcela.valor;
    linha.vlnominal = parcela.vlnominal;
    linha.forma = parcela.forma;
    linha.evento = evento;
    linha.pgto = !aReceber;
    linha.imprimeadicional = linha.imprimecarne = aReceber;
    return linha;
}

// Money is rounded to two places with round_nbr5891. An empty numero is stored as NULL, and the
// change columns start cleared.
void LinhasPagamento::inserir(const LinhaPagamento& l)
{
    db_.exec(QStringLiteral("insert into venda1 (venc,valor,vlnominal,saldo,forma,evento,pgto,numero,"
                            "imprimeadicional,imprimecarne,abatertroco,valortroco) "
                            "values (?,?,?,?,?,?,?,?,?,?,?,?)"),
             {l.venc, core::round_nbr5891(l.valor, 2), core::round_nbr5891(l.vlnominal, 2),
              core::round_nbr5891(l.saldo, 2), forma_ajustada(l.forma), l.evento, l.pgto,
              l.numero.isEmpty() ? QVariant() : QVariant(l.numero), l.imprimeadicional, l.imprimecarne, false, 0.0});
}

void LinhasPagamento::inserir_parcelas(const std::vector<Parcela>& parcelas, int evento)
{
    // All the instalments are written or, on a failure, none are.
    data::Transaction transacao(db_);
    for (const Parcela& p : parcelas)
        inserir(linha_da_parcela(p, evento));
    transacao.commit();
}

void LinhasPagamento::grava_venda2(const std::vector<Parcela>& parcelas)
{
    data::Transaction transacao(db_);
    // The whole stored plan is replaced by the one given.
    db_.exec(QStringLiteral("delete from venda2"));
    for (const Parcela& p : parcelas)
        db_.exec(QStringLiteral("insert into venda2 (venc,valor,vlnominal,forma) values (?,?,?,?)"),
                 {p.venc, p.valor, p.vlnominal, data::fit_to_column("venda2", "forma", p.forma)});
    transacao.commit();
}

double LinhasPagamento::total_pagamentos()
{
    return soma_em_centavos(db_, QStringLiteral("select valor from venda1"));
}

double LinhasPagamento::total_a_prazo()
{
    // 1 and 7 are evento::CtReceber and evento::Convenio, the same codes a_prazo() accepts.
    return soma_em_centavos(db_, QStringLiteral("select valor from venda1 where evento in (1,7)"));
}

bool LinhasPagamento::existe_evento(int codigo)
{
    return db_.scalar(QStringLiteral("select count(*) from venda1 where evento=?"), {codigo}).toInt() > 0;
}

// Tested row by row with eletronica(), so the set of codes lives in one place.
bool LinhasPagamento::existe_eletronica()
{
    for (const data::Row& row : db_.query(QStringLiteral("select evento from venda1")))
        if (eletronica(row.toInt(QStringLiteral("evento"))))
            return true;
    return false;
}

bool LinhasPagamento::imprime_adicional()
{
    return db_.scalar(QStringLiteral("select count(*) from venda1 where imprimeadicional is true")).toInt() > 0;
}

// First resets every line to saldo=valor with no change. A positive change then goes onto one
// line. It is the first line whose form equals formaTroco; failing that, the last line whose value
// covers the change; failing that, the last line. That line's saldo becomes its value minus the
// change.
void LinhasPagamento::calcular_troco(double troco, const QString& formaTroco)
{
    data::Transaction transacao(db_);
    db_.exec(QStringLiteral("update venda1 set saldo=valor,abatertroco=?,valortroco=0"), {false});
    const qint64 centavos = core::to_cents(troco);
    // A change under one cent leaves only the reset.
    if (centavos > 0) {
        const data::Rows linhas = db_.query(QStringLiteral("select rowid,valor,forma from venda1 order by rowid"));
        const data::Row* escolhida = nullptr;
        const data::Row* cobre = nullptr;
        for (const data::Row& l : linhas) {
            if (!escolhida && !formaTroco.isEmpty() && l.toString(QStringLiteral("forma")) == formaTroco)
                escolhida = &l;
            if (core::to_cents(l.toDouble(QStringLiteral("valor"))) >= centavos)
                cobre = &l;
        }
        if (!escolhida)
            escolhida = cobre ? cobre : (linhas.empty() ? nullptr : &linhas.back());
        if (escolhida) {
            const qint64 saldo = core::to_cents(escolhida->toDouble(QStringLiteral("valor"))) - centavos;
            db_.exec(QStringLiteral("update venda1 set abatertroco=?,valortroco=?,saldo=? where rowid=?"),
                     {true, double(centavos) / 100.0, double(saldo) / 100.0,
                      escolhida->to_int64(QStringLiteral("rowid"))});
        }
    }
    transacao.commit();
}

// Reads the lines again from the table, in rowid order.
std::vector<LinhaPagamento> LinhasPagamento::gravadas()
{
    return le_linhas_pagamento(db_);
}

// linha is the row's rowid, as held in LinhaPagamento::rowid.
void LinhasPagamento::altera_vencimento(qint64 linha, const QDate& venc)
{
    db_.exec(QStringLiteral("update venda1 set venc=? where rowid=?"), {venc, linha});
}

void LinhasPagamento::esvaziar()
{
    // Removes every payment line and leaves `venda2` as it is.
    db_.exec(QStringLiteral("delete from venda1"));
}

} // namespace kv::closing
