/*
 * Records supplies, withdrawals and expenses on the drawer. Each public operation first validates
 * the Lancamento and refuses bad input through recusar with a beep, a message and false. It then
 * takes a movement number from the counter and hands over to gravar. gravar writes the register
 * event and the back-office rows in one transaction, plus a `despesas` row for an expense. After
 * the commit the operation logs and offers the printed proof. A print failure is shown and the
 * question is asked again, so it never undoes the movement.
 */
#include "cash/movimentos_caixa.h"

#include "cash/lancamento_caixa.h"
#include "core/numbers.h"
#include "core/rounding.h"
#include "data/catalogue/catalogue.h"
#include "data/db_error.h"
#include "data/ledger/contadores.h"
#include "data/ledger/tipos_movimento.h"
#include "data/ledger/eventos_caixa.h"
#include "data/operators/operator_directory.h"
#include "data/transaction.h"

#include <optional>

namespace kv::cash {
namespace {

const QString kFaltaDados = QStringLiteral("Falta dados para efetivar o lançamento !");

QString valor_mostrado(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

bool tem_valor(const Lancamento& l)
{
    // At least one cent after to_cents is required, so zero and negative amounts are refused.
    return core::to_cents(l.valor) > 0;
}

bool preenchido(const QString& texto)
{
    // A text of only spaces counts as empty.
    return !texto.trimmed().isEmpty();
}

} // namespace

bool MovimentosCaixa::recusar(const QString& mensagem)
{
    // Returning false lets each caller refuse with one return statement.
    d_.alerts.beep();
    d_.alerts.message(mensagem);
    return false;
}

bool MovimentosCaixa::suprimento(const Lancamento& l)
{
    // A missing amount and a missing form get the same message.
    if (!tem_valor(l) || !preenchido(l.forma))
        return recusar(QStringLiteral("Não foi especificado valor para o suprimento !"));
    // The supply enters the drawer under the change form; without one it
    // would be a register event that the closing per form never hands over.
    if (!preenchido(formaTroco_))
        return recusar(kSemFormaTroco);
    // The question and the password are needed only above the limit. Answering no returns false
    // without a message.
    if (core::to_cents(l.valor) > kLimiteSuprimentoCentavos) {
        d_.alerts.beep();
        if (!d_.alerts.ask(QStringLiteral("O valor do suprimento é acima de R$ 1.000,00. Deseja continuar ?!")))
            return false;
        if (!d_.sessao.pede_senha(data::codigo_acesso::SuprimentoAcimaLimite))
            return recusar(QStringLiteral("Usuário não aurtorizado a realizar a operação! (217)"));
    }
    // The number is taken outside gravar's transaction, so a failed write leaves that number
    // unused.
    gravar(Tipo::Suprimento, l, data::Contadores(d_.shared).movimento());
    // The log names the change form, because the supply's event is recorded under it and not under
    // l.forma.
    registrar_log(QStringLiteral("SUPRIMENTO REALIZADO EM "), l, formaTroco_, false);
    oferecer_comprovante(Tipo::Suprimento, l);
    return true;
}

bool MovimentosCaixa::sangria(const Lancamento& l)
{
    if (!tem_valor(l) || !preenchido(l.forma))
        return recusar(kFaltaDados);
    gravar(Tipo::Sangria, l, data::Contadores(d_.shared).movimento());
    // The observation is logged only when a description was given.
    registrar_log(QStringLiteral("SANGRIA REALIZADA EM "), l, l.forma, preenchido(l.descricao));
    oferecer_comprovante(Tipo::Sangria, l);
    return true;
}

bool MovimentosCaixa::despesa(const Lancamento& l)
{
    // An expense also needs a description and a document.
    if (!tem_valor(l) || !preenchido(l.forma) || !preenchido(l.descricao) || !preenchido(l.documento))
        return recusar(kFaltaDados);
    gravar(Tipo::Despesa, l, data::Contadores(d_.shared).movimento());
    registrar_log(QStringLiteral("DESPESA REALIZADA EM "), l, l.forma, true);
    // An expense is offered the withdrawal's question and layout, because only Suprimento selects
    // the supply ones.
    oferecer_comprovante(Tipo::Despesa, l);
    return true;
}

void MovimentosCaixa::gravar(Tipo tipo, const Lancamento& l, qint64 movimento)
{
    // Every row gets the amount rounded to 2 decimals. The log and the proof format the unrounded
    // l.valor.
    const double valor = core::round_nbr5891(l.valor, 2);
    const ContasSistema contas = le_contas_sistema(d_.shared);
    const QDateTime now = d_.clock.now();

    data::EventoCaixa evento;
    evento.turno = turno_;
    evento.movimento = movimento;
    // The operator's document doubles as the event's coo.
    evento.coo = l.documento;
    evento.descricao = l.descricao;

    LancamentoCaixa caixa;
    caixa.data = now.date();
    caixa.hora = now.time();
    caixa.documento = l.documento;
    caixa.forma = l.forma;
    caixa.movimento = movimento;
    caixa.status = QStringLiteral("INCLUSÃO");
    caixa.operador = d_.sessao.atendente();

    // The register event row must never stay without its back-office rows.
    data::Transaction transaction(d_.shared, data::Transaction::Mode::Immediate);
    data::EventosCaixa eventos(d_.shared, d_.clock, d_.host);
    if (tipo == Tipo::Suprimento) {
        evento.status = data::tipo_movimento::Suprimento;
        evento.entrada = valor;
        evento.forma = formaTroco_;
        eventos.grava(evento, d_.sessao.quem());
        // The drawer's supply leaves the back-office book.
        caixa.descricao = QStringLiteral("SUPRIMENTO - ") + l.descricao;
        caixa.saida = valor;
        caixa.id = QStringLiteral("71");
        caixa.origem = QStringLiteral("KV BALCAO");
        // A null contacaixa falls back to 1.
        caixa.caixa = contas.contacaixa.value_or(1);
        lancar_caixa(d_.shared, d_.host, caixa);
    } else {
        evento.status = data::tipo_movimento::Sangria;
        evento.saida = valor;
        evento.forma = l.forma;
        eventos.grava(evento, d_.sessao.quem());
        // What leaves the drawer enters the back-office book...
        caixa.descricao = l.descricao;
        caixa.entrada = valor;
        caixa.id = QStringLiteral("81");
        caixa.origem = QStringLiteral("BALCAO");
        if (tipo == Tipo::Sangria) {
            // A withdrawal goes to contacaixa. An expense goes below to contasangria, with cccaixa
            // as its cost centre.
            caixa.caixa = contas.contacaixa.value_or(1);
            lancar_caixa(d_.shared, d_.host, caixa);
        } else {
            caixa.caixa = contas.contasangria.value_or(1);
            caixa.cc = contas.cccaixa.value_or(0);
            lancar_caixa(d_.shared, d_.host, caixa);
            // ...and an expense leaves it again as the payment.
            LancamentoCaixa pagamento = caixa;
            pagamento.nro = movimento;
            pagamento.entrada = 0;
            pagamento.saida = valor;
            pagamento.id = QStringLiteral("10");
            pagamento.origem = QStringLiteral("DESPESAS");
            pagamento.operador = d_.sessao.quem();
            pagamento.cc = contas.ccdespesas.value_or(0);
            lancar_caixa(d_.shared, d_.host, pagamento);
            // The expense row reuses the movement as nro, movimento and movimentocaixa. Its texts
            // are cut to the `despesas` columns.
            d_.shared.exec(QStringLiteral("insert into despesas (nro,data,descricao,documento,valor,forma,movimento,"
                                          "movimentocaixa,classe,conta,cc) values(?,?,?,?,?,?,?,?,?,?,?)"),
                           {movimento, now.date(), data::fit_to_column("despesas", "descricao", l.descricao),
                            data::fit_to_column("despesas", "documento", l.documento), valor,
                            data::fit_to_column("despesas", "forma", l.forma), movimento, movimento,
                            QStringLiteral("2"), contas.contacaixa.value_or(0), contas.ccdespesas.value_or(0)});
        }
    }
    // The commit comes only after every row, including the `despesas` row for an expense.
    transaction.commit();
}

void MovimentosCaixa::registrar_log(const QString& inicio, const Lancamento& l, const QString& forma, bool comObs)
{
    // The line holds the prefix, the clock's moment, the Dec2 amount, the form and, when asked,
    // the description.
    QString texto = inicio + d_.clock.now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" R$ ") +
                    valor_mostrado(l.valor) + QStringLiteral(" FORMA.:") + forma;
    if (comObs)
        texto += QStringLiteral(" Obs:") + l.descricao;
    d_.log.gravar_log(texto);
}

void MovimentosCaixa::oferecer_comprovante(Tipo tipo, const Lancamento& l)
{
    const QString pergunta = tipo == Tipo::Suprimento ? QStringLiteral("Imprimir comprovante do suprimento ?!")
                                                      : QStringLiteral("Imprimir o comprovante da Sangria ?!");
    // The movement is committed: a proof that fails is told apart and asked
    // again, and never makes the movement look unwritten.
    while (d_.alerts.ask(pergunta)) {
        try {
            imprimir_comprovante(tipo, l);
        } catch (const platform::PrintError& e) {
            d_.alerts.beep();
            d_.alerts.message(e.message());
        } catch (const data::DbError& e) {
            d_.alerts.beep();
            d_.alerts.message(e.message());
        }
    }
}

void MovimentosCaixa::imprimir_comprovante(Tipo tipo, const Lancamento& l)
{
    // Without a pdv row for the shift, the terminal falls back to the host's name and the operator
    // to code 0.
    const std::optional<data::Row> pdv =
        d_.shared.query_row(QStringLiteral("select codigo,terminal from pdv where numero=?"), {turno_});
    DadosComprovante dados;
    dados.momento = d_.clock.now();
    dados.terminal = pdv ? pdv->toString(QStringLiteral("terminal")) : d_.host.computer_name();
    dados.turno = turno_;
    dados.quem = d_.sessao.quem();
    data::OperatorDirectory funcionarios(d_.shared);
    // A supply takes the authoriser's name from the session. The others look it up by code, and an
    // unknown code gives an empty name.
    dados.nome_quem =
        tipo == Tipo::Suprimento ? d_.sessao.nomequem() : funcionarios.nome(dados.quem).value_or(QString());
    dados.operador = pdv ? pdv->toInt(QStringLiteral("codigo")) : 0;
    dados.nome_operador = funcionarios.nome(dados.operador).value_or(QString());
    dados.descricao = l.descricao;
    dados.valor = valor_mostrado(l.valor);
    dados.forma = l.forma;
    // Suprimento uses the supply layout. Sangria and Despesa both use the withdrawal layout.
    d_.printer.imprimir_linhas(impressora_.nome, tipo == Tipo::Suprimento
                                                      ? comprovante_suprimento(dados, impressora_)
                                                      : comprovante_sangria(dados, impressora_));
}

} // namespace kv::cash
