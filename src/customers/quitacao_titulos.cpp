/*
 * Composes, for each way of paying a receivable, the statements a later closing runs and the
 * receipt lines that go with them. Money is compared and subtracted in whole cents (`c` and
 * `reais`), so a balance such as 10.10 minus 3.30 comes out at exactly 6.80. Each title update
 * goes through `atualiza_titulo`, whose guard on the row still being open at its read value makes
 * a payment made elsewhere in the meantime fail the closing. Each change is preceded by a history
 * row in `cr1`. Only `quitar_por_conta` reads the connection: for the customer's document, the
 * open titles and a new title number.
 */
#include "customers/quitacao_titulos.h"

#include "core/numbers.h"
#include "core/rounding.h"
#include "core/sql_literal.h"
#include "core/text.h"
#include "data/catalogue/catalogue.h"
#include "data/ledger/contadores.h"

namespace kv::customers {

namespace {

using core::sql_bool;
using core::sql_date;
using core::sql_integer;
using core::sql_number;

// Rounds to whole cents through `core::to_cents`, so the money comparisons and differences below
// run on integers and float error cannot tip them.
qint64 c(double valor)
{
    return core::to_cents(valor);
}

double reais(qint64 centavos)
{
    return double(centavos) / 100.0;
}

QString dinheiro(double valor)
{
    return core::format_number(valor, core::NumberRule::Dec2);
}

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A stored name or description, as the row keeps it.
QString texto(const char* coluna, const QString& valor)
{
    return core::sql_text(data::fit_to_column("cr", coluna, core::remove_acentos(valor)));
}

QDate mais_tarde(const QDate& a, const QDate& b)
{
    return a.isValid() && a > b ? a : b;
}

// A history row in `cr1` for title `nro`, stamped with the moment and operator of `l`. Its empty
// message lets it run without having to change a row.
ComandoQuitacao historico(qint64 nro, const QString& descricao, const LancamentoQuitacao& l)
{
    return {QStringLiteral("insert into cr1 (numero,data,hora,descricao,funcion) values (") + sql_integer(nro) + u',' +
                sql_date(l.agora.date()) + u',' + core::sql_time(l.agora.time()) + u',' +
                core::sql_text(data::fit_to_column("cr1", "descricao", descricao)) + u',' + sql_integer(l.quemfez) +
                QStringLiteral(");"),
            {}};
}

// The update of a title still as it was read: open, with the same nominal
// value. Another terminal's payment since then rolls this one back.
ComandoQuitacao atualiza_titulo(const TituloReceber& t, const QString& colunas)
{
    // The nominal value is matched within half a cent rather than exactly, so a float read back
    // and written out again still matches the stored one.
    return {QStringLiteral("update cr set ") + colunas + QStringLiteral(" where nro=") + sql_integer(t.nro) +
                QStringLiteral(" and baixado is not true and abs(valor-") + sql_number(t.valor) +
                QStringLiteral(")<0.005;"),
            kTituloJaBaixado};
}

// The open title that carries the balance of `t` after `pago` on account.
ComandoQuitacao titulo_do_saldo(const TituloReceber& t, qint64 nro, double saldo, double pago, const QDate& hoje,
                                qint64 movimento)
{
    // The new title copies the old one's customer, charge rules and origin fields. It takes the
    // balance as its value and a due date not before today, and it is open and not cancelled, with
    // `dtbaixa` today, `vlpgto` the part paid and no abatement yet.
    const QStringList valores{sql_integer(nro), sql_integer(t.codigo), texto("nome", t.nome), sql_date(t.data),
                              texto("descricao", t.descricao), core::sql_text(t.documento), sql_number(t.juro),
                              sql_number(t.multa), sql_number(t.jurop), sql_number(t.multap), sql_integer(t.tolerancia),
                              sql_integer(t.movimento),
                              t.dtatualizacao.isValid() ? sql_date(t.dtatualizacao) : QStringLiteral("null"),
                              sql_integer(t.tipo), sql_integer(t.cc), sql_integer(t.id), sql_integer(t.cupom),
                              sql_integer(t.conta), texto("forma_pgto", t.forma_pgto),
                              sql_integer(t.codigo_func_responsavel), sql_number(saldo),
                              sql_date(mais_tarde(t.vencimento, hoje)), sql_integer(movimento), sql_bool(false),
                              sql_bool(false), sql_date(hoje), sql_number(pago), sql_number(0)};
    // The 28 columns must stay in the order of `valores` above.
    return {QStringLiteral("insert into cr (nro,codigo,nome,data,descricao,documento,juro,multa,jurop,multap,tolerancia,"
                           "movimento,dtatualizacao,tipo,cc,id,cupom,conta,forma_pgto,codigo_func_responsavel,valor,"
                           "vencimento,movimentocaixa,baixado,anulado,dtbaixa,vlpgto,vl_abatimento) values (") +
                valores.join(u',') + QStringLiteral(");"),
            {}};
}

} // namespace

Quitacao abater_titulo(const TituloReceber& t, const DocumentoDoCliente& doc, double pago,
                       const LancamentoQuitacao& l)
{
    const QDate hoje = l.agora.date();
    const EncargosTitulo& e = t.encargos;
    // With charges folded in, `vl_total` 105.50 less `pago` 40.00 gives 10550 - 4000 = 6550 cents,
    // so the balance is 65.50.
    const double saldo = reais(c(e.vl_total) - c(pago));
    const QDate vencimento = mais_tarde(t.vencimento, hoje);
    Quitacao q;
    // A correction row is written only when the charges changed the value, compared in cents.
    if (c(e.vl_total) != c(t.valor))
        q.comandos.push_back(historico(t.nro,
                                       QStringLiteral("CORREÇÃO - de R$ ") + dinheiro(t.valor) + QStringLiteral(" p/R$ ") +
                                           dinheiro(e.vl_total) + QStringLiteral(" VENC. ") + data(t.vencimento),
                                       l));
    q.comandos.push_back(historico(t.nro,
                                   QStringLiteral("ABATIMENTO R$ ") + dinheiro(pago) + QStringLiteral(" SALDO R$ ") +
                                       dinheiro(saldo) + QStringLiteral(" PARA VENC. ") + data(vencimento),
                                   l));
    // The title stays open, with the balance as its new nominal value. `vl_abatimento` adds up
    // every partial payment: 20.00 abated before plus 40.00 now gives 60.00.
    q.comandos.push_back(atualiza_titulo(
        t, QStringLiteral("baixado=false,movimentocaixa=") + sql_integer(l.movimento) + QStringLiteral(",vl_abatimento=") +
               sql_number(reais(c(t.vl_abatimento) + c(pago))) + QStringLiteral(",valor=") + sql_number(saldo) +
               QStringLiteral(",dtbaixa=") + sql_date(hoje) + QStringLiteral(",vencimento=") + sql_date(vencimento)));
    // Here the receipt is composed every time; `quitar_titulo` composes it only when asked.
    q.comprovante = recibo_pagamento_titulo(t, doc, hoje, pago, false);
    return q;
}

Quitacao quitar_titulo(const TituloReceber& t, const DocumentoDoCliente& doc, double pago,
                       const LancamentoQuitacao& l, bool comRecibo)
{
    const QDate hoje = l.agora.date();
    Quitacao q;
    q.comandos.push_back(historico(t.nro, QStringLiteral("QUITAÇÃO DO TÍTULO"), l));
    // Only the settlement marks and `vlpgto` change. The nominal value and the abatement stay as
    // they were.
    q.comandos.push_back(atualiza_titulo(t, QStringLiteral("baixado=true,movimentocaixa=") + sql_integer(l.movimento) +
                                                QStringLiteral(",dtbaixa=") + sql_date(hoje) +
                                                QStringLiteral(",vlpgto=") + sql_number(pago)));
    if (comRecibo)
        q.comprovante = recibo_pagamento_titulo(t, doc, hoje, pago, true);
    return q;
}

Quitacao quitar_por_conta(data::Connection& shared, int cliente, double valor, const LancamentoQuitacao& l)
{
    const QDate hoje = l.agora.date();
    const DocumentoDoCliente doc = documento_do_cliente(shared, cliente);
    Quitacao q;
    // What is left of `valor`, in cents, to spread over the titles.
    qint64 resta = c(valor);
    // Titles come in the order `titulos_em_aberto` returns them. Once `resta` reaches zero, the
    // rest are left untouched.
    for (const TituloReceber& t : titulos_em_aberto(shared, cliente, hoje)) {
        if (resta <= 0)
            break;
        const qint64 corrigido = c(t.encargos.vl_total);
        const QString movimentocaixa = QStringLiteral(",movimentocaixa=") + sql_integer(l.movimento);
        // With `valor` 150.00 and titles corrected to 100.00 and 80.00, the first is settled whole
        // and leaves 5000 cents. The second needs 8000, so it takes the partial branch: 50.00 paid
        // and a new title for 30.00.
        if (corrigido <= resta) {
            q.comandos.push_back(historico(
                t.nro, QStringLiteral("QUITAÇÃO PGTO POR CONTA TOTAL R$ ") + dinheiro(reais(corrigido)), l));
            q.comandos.push_back(atualiza_titulo(t, QStringLiteral("baixado=true,dtbaixa=") + sql_date(hoje) +
                                                        QStringLiteral(",vlpgto=") + sql_number(reais(corrigido)) +
                                                        movimentocaixa));
            q.comprovante << comprovante_pagamento(t, doc, hoje, reais(corrigido));
            resta -= corrigido;
            continue;
        }
        const double pago = reais(resta);
        const double saldo = reais(corrigido - resta);
        const QDate vencimento = mais_tarde(t.vencimento, hoje);
        q.comandos.push_back(historico(
            t.nro, QStringLiteral("QUITAÇÃO PGTO POR CONTA TOTAL R$ ") + dinheiro(pago) + QStringLiteral(" - ABATIMENTO"),
            l));
        q.comandos.push_back(historico(t.nro,
                                       QStringLiteral("GERAÇÃO DE TÍTULO SALDO VALOR DE R$ ") + dinheiro(saldo) +
                                           QStringLiteral(" VENC ") + data(vencimento),
                                       l));
        // The partially paid title is closed as well. The part paid goes into `vlpgto` and is
        // added to `vl_abatimento`, and the balance moves to a new title instead of staying on
        // this row.
        q.comandos.push_back(atualiza_titulo(t, QStringLiteral("baixado=true,dtbaixa=") + sql_date(hoje) +
                                                    QStringLiteral(",vlpgto=") + sql_number(pago) +
                                                    QStringLiteral(",vl_abatimento=") +
                                                    sql_number(reais(c(t.vl_abatimento) + resta)) + movimentocaixa));
        // The number comes from the counter here, while the statements are composed, not when the
        // closing runs them.
        const qint64 nro = data::Contadores(shared).proximo_numero(data::Contador::CR);
        q.comandos.push_back(titulo_do_saldo(t, nro, saldo, pago, hoje, l.movimento));
        q.comandos.push_back(historico(nro,
                                       QStringLiteral("SALDO DE PGTO P/CONTA - Vl.Original R$ ") + dinheiro(t.valor) +
                                           QStringLiteral(" Vl.Corrigido R$ ") + dinheiro(t.encargos.vl_total),
                                       l));
        // The partial receipt gets the full date and time, while a whole settlement's receipt gets
        // only the date.
        q.comprovante << comprovante_pagamento_parcial(t, doc, l.agora, pago);
        // Nothing remains, so the loop stops at the next title.
        resta = 0;
    }
    return q;
}

} // namespace kv::customers
