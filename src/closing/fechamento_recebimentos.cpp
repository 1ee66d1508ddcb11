// What a receipt or advance pays, before its payment lines: the agreement
// account's credits, a service order's advances, the titles settled or
// partly paid.

#include "closing/composicao_fechamento.h"
#include "closing/fechamento_literais.h"
#include "core/rounding.h"

namespace kv::closing {

using namespace literal;
namespace tipo = sale::tipo_operacao;

namespace {

// Question returned with the receipt of a settled or partly paid title; the next one goes with a
// payment on account.
inline const QString kPerguntaRecibo = QStringLiteral("Imprimir comprovante de pagamento ?!");
inline const QString kPerguntaComprovante = QStringLiteral("Imprimir comprovante ?!");

} // namespace

// Dispatches on the operation kind. Agreement and service-order kinds write their own rows from
// the payment lines and return nothing. The title kinds and the payment on account return the
// receipt text with its question, or nothing when there is none. Whatever the kind, the payment
// lines are then handed to pagamentos().
std::optional<ComprovanteRecebimento> ComposicaoFechamento::compoe_recebimento(
    const std::vector<LinhaPagamento>& pagamentos)
{
    std::optional<ComprovanteRecebimento> comprovante;
    switch (c_.pagamento.tipo_operacao) {
    case tipo::PagamentoConvenio:
    case tipo::AbatimentoConvenio: recebimento_convenio(pagamentos); break;
    case tipo::AdiantamentoOS: adiantamento_os(pagamentos); break;
    case tipo::AbatimentoTitulo:
    case tipo::QuitacaoTitulo:
    case tipo::QuitacaoTituloComRecibo:
    case tipo::PagamentoPorConta: comprovante = recebimento_titulos(); break;
    default: break;  // 3: nothing before the payment lines
    }
    // Runs for every kind and after the kind's own statements, so those statements are appended
    // first.
    this->pagamentos(pagamentos);
    return comprovante;
}

// Writes one `ficha` credit per payment line, with its saldo as both credit and net credit, and
// with the closing's movimento in both movement columns. Only PagamentoConvenio then marks rows as
// settled.
void ComposicaoFechamento::recebimento_convenio(const std::vector<LinhaPagamento>& pagamentos)
{
    const sale::AlvoOperacao& alvo = c_.pagamento.alvo;
    const QString cliente = sql_integer(alvo.cliente_convenio);
    // With no valid launch date on the target, the credits are dated today.
    const QDate data = alvo.data_lancamento_convenio.isValid() ? alvo.data_lancamento_convenio : c_.agora.date();
    const QString movimento = sql_integer(c_.movimento);
    for (const LinhaPagamento& p : pagamentos)
        append(insert(QStringLiteral("insert into ficha (codigo,data,hora,qtde,descricao,credito,credito_liquido,"
                                     "movimento,movimentocaixa,funcion,lctomanual,tipo_lancamento) values ("),
                      {cliente, sql_date(data), sql_time(c_.agora.time()), sql_number(1),
                       texto("ficha", "descricao", QStringLiteral("RECEBIMENTO ") + p.forma), sql_number(p.saldo),
                       sql_number(p.saldo), movimento, movimento, sql_integer(c_.turno.turno_quemabriu),
                       sql_bool(false), sql_integer(4)}));
    // AbatimentoConvenio stops here: the credits are recorded and no row is marked baixado.
    if (c_.pagamento.tipo_operacao != tipo::PagamentoConvenio)
        return;
    // The period's open rows of that customer, from values only (the caller
    // hands dates, never a condition), and the credits just written, which
    // paid them.
    QString periodo = QStringLiteral("1=1");
    // Each bound is optional. With neither set, periodo stays "1=1" and every open row of the
    // customer is settled. With only the end date set, it becomes "1=1 and data<=" followed by
    // that date.
    if (alvo.quitar_convenio_de.isValid())
        periodo += QStringLiteral(" and data>=") + sql_date(alvo.quitar_convenio_de);
    if (alvo.quitar_convenio_ate.isValid())
        periodo += QStringLiteral(" and data<=") + sql_date(alvo.quitar_convenio_ate);
    // The `movimentocaixa` test also catches the credits just inserted when their date lies
    // outside the period. "is not true" takes rows whose baixado is false or null.
    append(QStringLiteral("update ficha set baixado=true where codigo=") + cliente +
           QStringLiteral(" and baixado is not true and ((") + periodo + QStringLiteral(") or movimentocaixa=") +
           movimento + QStringLiteral(");"));
}

// Writes one `os10` row per payment line, for the target's order number, with the line's saldo and
// form. The same date goes into both data and data_lcto.
void ComposicaoFechamento::adiantamento_os(const std::vector<LinhaPagamento>& pagamentos)
{
    const QString os = sql_integer(c_.pagamento.alvo.numero_os);
    const QString data = sql_date(c_.agora.date());
    const QString hora = sql_time(c_.agora.time());
    for (const LinhaPagamento& p : pagamentos)
        append(insert(QStringLiteral("insert into os10 (numero,data,descricao,valor,forma,movimento,funcion,data_lcto,"
                                     "hora_lcto) values("),
                      {os, data, core::sql_text(QStringLiteral("ADIANTAMENTO POR KV")), sql_number(p.saldo),
                       texto("os10", "forma", p.forma), sql_integer(c_.movimento),
                       sql_integer(c_.operadores.atendente), data, hora}));
}

// A payment on account goes straight to quitar_por_conta. Any other kind reads the title and
// either partly pays it or settles it.
std::optional<ComprovanteRecebimento> ComposicaoFechamento::recebimento_titulos()
{
    const ValoresPagamento& v = c_.pagamento;
    const customers::LancamentoQuitacao lancamento{c_.movimento, c_.agora, c_.operadores.quemfez};
    // The amount is the screen's total, not a sum of the payment lines.
    const double pago = v.edtvltotal;
    if (v.tipo_operacao == tipo::PagamentoPorConta) {
        const customers::Quitacao q = customers::quitar_por_conta(shared_, v.alvo.cliente_titulos, pago, lancamento);
        quitacao(q);
        // An empty receipt text means no receipt is offered.
        if (q.comprovante.isEmpty())
            return std::nullopt;
        return ComprovanteRecebimento{kPerguntaComprovante, q.comprovante};
    }
    // Checked before the numbers were taken (recusa_recebimento).
    const customers::TituloReceber t = customers::ler_titulo(shared_, v.alvo.titulo, c_.agora.date()).value();
    const customers::DocumentoDoCliente doc = customers::documento_do_cliente(shared_, t.codigo);
    // A partial payment of the whole corrected value settles the title.
    const bool parcial = v.tipo_operacao == tipo::AbatimentoTitulo &&
                         core::to_cents(pago) < core::to_cents(t.encargos.vl_total);
    // True for AbatimentoTitulo and QuitacaoTituloComRecibo, so only QuitacaoTitulo returns no
    // receipt.
    const bool comRecibo = v.tipo_operacao != tipo::QuitacaoTitulo;
    const customers::Quitacao q = parcial ? customers::abater_titulo(t, doc, pago, lancamento)
                                          : customers::quitar_titulo(t, doc, pago, lancamento, comRecibo);
    quitacao(q);
    if (!comRecibo)
        return std::nullopt;
    return ComprovanteRecebimento{kPerguntaRecibo, q.comprovante};
}

// Commands with an empty seNenhumaLinha are appended as they are. The others go through
// exige_alteracao together with that text.
void ComposicaoFechamento::quitacao(const customers::Quitacao& q)
{
    for (const customers::ComandoQuitacao& comando : q.comandos) {
        if (comando.seNenhumaLinha.isEmpty())
            append(comando.sql);
        else
            exige_alteracao(comando.sql, comando.seNenhumaLinha);
    }
}

} // namespace kv::closing
