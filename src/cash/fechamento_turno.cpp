/*
 * Closes a shift. It reads the shift's events and totals them, then picks a mode. In PorForma,
 * each form whose money stays in the drawer is handed to the back-office book as a withdrawal. In
 * Detalhado, each event with evento 0 is copied into the book. Last, the pdv row gets its closing
 * moment, totals and fechou. Movement numbers come from data::Contadores before the Immediate
 * transaction opens, and every write of the closing then goes into that one transaction.
 * nome_do_lancamento adds the customer's name to a copied event's text, looked up by the event's
 * kind.
 */
#include "cash/fechamento_turno.h"

#include "cash/lancamento_caixa.h"
#include "cash/hora_gravada.h"
#include "core/rounding.h"
#include "data/ledger/contadores.h"
#include "data/ledger/tipos_movimento.h"
#include "data/ledger/eventos_caixa.h"
#include "data/transaction.h"

#include <optional>

namespace kv::cash {
namespace {

// Forms whose money sits in the drawer: cash-like (0) and the other form
// kind the drawer hands over (2). Cards and vouchers are settled elsewhere.
bool vai_para_o_caixa(int evento)
{
    return evento == 0 || evento == 2;
}

} // namespace

ModoFechamento le_modo_fechamento(data::Connection& shared)
{
    const QVariant detalhado = shared.scalar(QStringLiteral("select KV_Lancar_Turno_detalhado from confignf"));
    // The flag goes through variant_to_bool: a true reading selects Detalhado, and anything else
    // selects PorForma.
    return data::variant_to_bool(detalhado) ? ModoFechamento::Detalhado : ModoFechamento::PorForma;
}

std::vector<FechamentoTurno::Transferencia>
FechamentoTurno::transferencias_por_forma(const std::vector<MovimentoTurno>& movimentos)
{
    std::vector<Transferencia> transferencias;
    data::Contadores contadores(db_);
    // Each kept form takes its own number from the counter, so three drawer forms use three
    // movement numbers.
    for (const TotalForma& total : resumo_por_forma(movimentos)) {
        const QVariant evento =
            db_.scalar(QStringLiteral("select evento from formas where descricao=? order by codigo"), {total.forma});
        // A form with no row in `formas` (a null evento) is skipped, just like a form whose money
        // does not stay in the drawer.
        if (data::variant_is_null(evento) || !vai_para_o_caixa(evento.toInt()))
            continue;
        transferencias.push_back({total, contadores.movimento()});
    }
    return transferencias;
}

TotaisTurno FechamentoTurno::fechar_turno(int turno, ModoFechamento modo, const OperadoresFechamento& operadores)
{
    const std::vector<MovimentoTurno> movimentos = movimentos_do_turno(db_, turno);
    // The totals are computed from the events read before any write. They do not include the
    // withdrawals this closing is about to record.
    const TotaisTurno totais = totais_do_turno(movimentos);

    // Numbers are taken in transactions of their own, before the closing's;
    // a closing that fails leaves them unused, never reused.
    std::vector<Transferencia> transferencias;
    qint64 documento = 0;
    if (modo == ModoFechamento::PorForma) {
        // `documento` comes before the per-form numbers and is shared by every transfer through
        // its coo. With two drawer forms, the closing uses three numbers: documento first, then
        // one per form.
        documento = data::Contadores(db_).movimento();
        transferencias = transferencias_por_forma(movimentos);
    }

    // From here until commit, any exception leaves the transaction uncommitted, so neither the
    // transfers nor the pdv update remain.
    data::Transaction transaction(db_, data::Transaction::Mode::Immediate);
    if (modo == ModoFechamento::PorForma)
        lancar_sangria_fechamento(turno, transferencias, documento, operadores);
    else
        lancar_turno_detalhado(movimentos, operadores);
    // The closing moment is read after the transfers. The hour is stored in whole seconds and each
    // total is rounded to 5 decimals.
    const QDateTime now = clock_.now();
    db_.exec(QStringLiteral("update pdv set dtf=?,hf=?,entrada=?,saida=?,saldo=?,fechou=? where numero=?"),
             {now.date(), segundos_inteiros(now.time()), core::round_nbr5891(totais.entradas, 5),
              core::round_nbr5891(totais.saidas, 5), core::round_nbr5891(totais.saldo, 5), true, turno});
    transaction.commit();
    return totais;
}

void FechamentoTurno::lancar_sangria_fechamento(int turno, const std::vector<Transferencia>& transferencias,
                                                qint64 documento, const OperadoresFechamento& operadores)
{
    // The accounts are read once per closing. A null contacaixa falls back to 1 for every transfer
    // row.
    const ContasSistema contas = le_contas_sistema(db_);
    // One coo, derived from documento, marks every event of this closing.
    const QString coo = data::coo_do_movimento(documento);
    data::EventosCaixa eventos(db_, clock_, host_);
    for (const Transferencia& t : transferencias) {
        data::EventoCaixa evento;
        evento.turno = turno;
        evento.status = data::tipo_movimento::Sangria;
        evento.coo = coo;
        evento.forma = t.forma.forma;
        evento.saida = t.forma.valor;
        evento.movimento = t.movimento;
        // The same amount is a saida on the register event and an entrada in the back-office row
        // below. The event is signed by `quem`.
        eventos.grava(evento, operadores.quem);

        // What leaves the drawer enters the back-office book.
        const QDateTime now = clock_.now();
        LancamentoCaixa lancamento;
        lancamento.data = now.date();
        lancamento.hora = now.time();
        lancamento.descricao = QStringLiteral("SANGRIA FECHAMENTO DE CAIXA");
        lancamento.forma = t.forma.forma;
        lancamento.entrada = t.forma.valor;
        lancamento.movimento = t.movimento;
        lancamento.status = QStringLiteral("INCLUSÃO");
        lancamento.origem = QStringLiteral("BALCAO");
        // The id and origin match those of a counter withdrawal in MovimentosCaixa::gravar.
        lancamento.id = QStringLiteral("81");
        lancamento.caixa = contas.contacaixa.value_or(1);
        lancamento.operador = operadores.atendente;
        lancar_caixa(db_, host_, lancamento);
    }
}

void FechamentoTurno::lancar_turno_detalhado(const std::vector<MovimentoTurno>& movimentos,
                                             const OperadoresFechamento& operadores)
{
    const ContasSistema contas = le_contas_sistema(db_);
    for (const MovimentoTurno& m : movimentos) {
        // Only events with evento 0 are copied. Each keeps its own date, time and both amounts.
        if (m.evento != 0)
            continue;
        LancamentoCaixa lancamento;
        lancamento.data = m.data;
        lancamento.hora = m.hora;
        lancamento.descricao = nome_do_lancamento(m);
        // The receipt number becomes the row's document and is also stored as cupom.
        lancamento.documento = QString::number(m.cupom);
        lancamento.entrada = m.entrada;
        lancamento.saida = m.saida;
        lancamento.forma = m.forma;
        lancamento.movimento = m.movimento;
        lancamento.id = QStringLiteral("99");
        lancamento.status = QStringLiteral("INCLUSAO");
        lancamento.origem = QStringLiteral("KV");
        // Here a null contasangria falls back to 0, and ccvenda is the cost centre.
        lancamento.caixa = contas.contasangria.value_or(0);
        lancamento.operador = operadores.quemfez;
        lancamento.cc = contas.ccvenda.value_or(0);
        lancamento.cupom = m.cupom;
        lancar_caixa(db_, host_, lancamento);
    }
}

// The event's text followed by whom the money came from, when it says.
QString FechamentoTurno::nome_do_lancamento(const MovimentoTurno& m)
{
    using namespace data::tipo_movimento;
    QString sql;
    QVariant chave;
    // For sales, the name comes from the receipt. For account and agreement receipts, it is found
    // by the event's movement number.
    if (m.status == Venda || m.status == VendaPrazo) {
        sql = QStringLiteral("select nome_cliente from cupom where numero=?");
        chave = m.cupom;
    } else if (m.status == RecebimentoConta) {
        sql = QStringLiteral("select nome from cr where movimentocaixa=? order by nro");
        chave = m.movimento;
    } else if (m.status == RecebimentoConvenio) {
        sql = QStringLiteral("select c.nome from ficha f join cliente c on c.codigo=f.codigo "
                             "where f.movimentocaixa=?");
        chave = m.movimento;
    } else {
        return m.descricao;
    }
    // With descricao "VENDA" and a receipt whose nome_cliente is "JOAO", the result is "VENDA
    // JOAO". A null name reads as empty and leaves a trailing space.
    return m.descricao + QLatin1Char(' ') + db_.scalar(sql, {chave}).toString();
}

} // namespace kv::cash
