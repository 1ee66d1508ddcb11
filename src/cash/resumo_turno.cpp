/*
 * Reads a shift's register events from the shared database and reduces them to what its drawer
 * should hold. movimentos_do_turno loads the shift's `pdv1` rows with their operators' names;
 * resumo_por_forma and resumo_por_operacao both group them through somar_por, and totais_do_turno
 * sums them in one pass. resumir_turno reads the `pdv` row first and runs the rest only when it
 * exists, all on one loaded event list. Every sum skips change events through conta_nos_totais,
 * while the event list itself keeps them.
 */
#include "cash/resumo_turno.h"

#include "data/ledger/tipos_movimento.h"

#include <algorithm>
#include <optional>

namespace kv::cash {
namespace {

// The one filter shared by every sum: a change event of 5.00 stays in the list but leaves formas,
// operacoes and totais as they were.
bool conta_nos_totais(const MovimentoTurno& movimento)
{
    return movimento.status != data::tipo_movimento::Troco;
}

// Signed net of one event: entrada 0 and saida 30 give -30, so a withdrawal lowers its group.
double liquido(const MovimentoTurno& movimento)
{
    return movimento.entrada - movimento.saida;
}

// Cash and on-account sales both count as sales in totais_do_turno; every other kind goes to
// outras.
bool e_venda(int status)
{
    return status == data::tipo_movimento::Venda || status == data::tipo_movimento::VendaPrazo;
}

// Net amounts per group, in the order each group first occurs.
template <typename Total, typename Mesmo, typename Novo>
std::vector<Total> somar_por(const std::vector<MovimentoTurno>& movimentos, Mesmo mesmo, Novo novo)
{
    std::vector<Total> totais;
    for (const MovimentoTurno& m : movimentos) {
        if (!conta_nos_totais(m))
            continue;
        // A linear search per event keeps groups in first-occurrence order without a map. Events
        // DINHEIRO +100, CARTAO +50, DINHEIRO -30 give [DINHEIRO 70, CARTAO 50].
        auto it = std::find_if(totais.begin(), totais.end(), [&](const Total& t) { return mesmo(t, m); });
        if (it == totais.end())
            it = totais.insert(totais.end(), novo(m));
        it->valor += liquido(m);
    }
    return totais;
}

} // namespace

std::vector<MovimentoTurno> movimentos_do_turno(data::Connection& shared, int turno)
{
    // Ordering by data, hora and then movimento keeps events written in the same second in a fixed
    // order. The left join keeps events whose operator has no `funcion` row.
    const data::Rows rows = shared.query(
        QStringLiteral("select p.data,p.hora,p.forma,p.entrada,p.saida,p.status,p.cupom,p.evento,p.movimento,p.coo,"
                       "p.descricao,p.operador,f.nome from pdv1 p left join funcion f on f.codigo=p.operador "
                       "where p.numero=? order by p.data,p.hora,p.movimento"),
        {turno});
    std::vector<MovimentoTurno> movimentos;
    movimentos.reserve(rows.size());
    for (const data::Row& row : rows) {
        MovimentoTurno m;
        m.data = row.toDate(QStringLiteral("data"));
        m.hora = row.toTime(QStringLiteral("hora"));
        m.forma = row.toString(QStringLiteral("forma"));
        m.entrada = row.toDouble(QStringLiteral("entrada"));
        m.saida = row.toDouble(QStringLiteral("saida"));
        m.status = row.toInt(QStringLiteral("status"));
        m.cupom = row.to_int64(QStringLiteral("cupom"));
        m.evento = row.toInt(QStringLiteral("evento"));
        // movimento is read as a double and rounded to a whole 64-bit number, so 12.0 becomes 12.
        m.movimento = qRound64(row.toDouble(QStringLiteral("movimento")));
        m.coo = row.toString(QStringLiteral("coo"));
        m.descricao = row.toString(QStringLiteral("descricao"));
        m.operador = row.toInt(QStringLiteral("operador"));
        m.nome_operador = row.toString(QStringLiteral("nome"));
        movimentos.push_back(std::move(m));
    }
    return movimentos;
}

std::vector<TotalForma> resumo_por_forma(const std::vector<MovimentoTurno>& movimentos)
{
    return somar_por<TotalForma>(
        movimentos, [](const TotalForma& t, const MovimentoTurno& m) { return t.forma == m.forma; },
        [](const MovimentoTurno& m) { return TotalForma{m.forma, 0}; });
}

std::vector<TotalOperacao> resumo_por_operacao(const std::vector<MovimentoTurno>& movimentos)
{
    return somar_por<TotalOperacao>(
        movimentos, [](const TotalOperacao& t, const MovimentoTurno& m) { return t.status == m.status; },
        [](const MovimentoTurno& m) { return TotalOperacao{m.status, data::nome_tipo_movimento(m.status), 0}; });
}

TotaisTurno totais_do_turno(const std::vector<MovimentoTurno>& movimentos)
{
    TotaisTurno totais;
    for (const MovimentoTurno& m : movimentos) {
        if (!conta_nos_totais(m))
            continue;
        totais.entradas += m.entrada;
        totais.saidas += m.saida;
        (e_venda(m.status) ? totais.voridu : totais.outras) += liquido(m);
    }
    // This saldo is computed from the events, separate from the closing balance that resumir_turno
    // keeps in resumo.saldo; entradas 150 and saidas 30 give 120.
    totais.saldo = totais.entradas - totais.saidas;
    return totais;
}

ResumoTurno resumir_turno(data::Connection& shared, int turno)
{
    ResumoTurno resumo;
    const std::optional<data::Row> pdv = shared.query_row(
        QStringLiteral("select p.numero,p.codigo,p.terminal,p.loja,p.caixa,p.dti,p.hi,p.dtf,p.hf,p.saldo,f.nome from pdv p "
                       "left join funcion f on f.codigo=p.codigo where p.numero=?"),
        {turno});
    // With no shift row no event query runs and the result stays default, with encontrado false
    // and every list empty.
    if (!pdv)
        return resumo;
    resumo.encontrado = true;
    resumo.numero = pdv->toInt(QStringLiteral("numero"));
    resumo.codigo = pdv->toInt(QStringLiteral("codigo"));
    resumo.nome = pdv->toString(QStringLiteral("nome"));
    resumo.terminal = pdv->toString(QStringLiteral("terminal"));
    resumo.loja = pdv->toInt(QStringLiteral("loja"));
    resumo.caixa = pdv->toInt(QStringLiteral("caixa"));
    resumo.dti = pdv->toDate(QStringLiteral("dti"));
    resumo.hi = pdv->toTime(QStringLiteral("hi"));
    resumo.dtf = pdv->toDate(QStringLiteral("dtf"));
    resumo.hf = pdv->toTime(QStringLiteral("hf"));
    resumo.saldo = pdv->toDouble(QStringLiteral("saldo"));
    // The events are loaded once and the three reductions below read the same list.
    resumo.movimentos = movimentos_do_turno(shared, turno);
    resumo.formas = resumo_por_forma(resumo.movimentos);
    resumo.operacoes = resumo_por_operacao(resumo.movimentos);
    resumo.totais = totais_do_turno(resumo.movimentos);
    return resumo;
}

} // namespace kv::cash
