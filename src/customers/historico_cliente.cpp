/*
 * Builds a customer's history as plain text lines: a title block, the sales section with each
 * sale's items and services, then the installments section with received, open, due and overdue
 * sums. Each helper appends to the same list in that order, and money is summed in cents.
 * `pagina_historico` lays the lines on a page under the title. `imprimir_historico_cliente` builds
 * and emits it in one call, doing nothing when the customer does not exist.
 */
#include "customers/historico_cliente.h"

#include "core/rounding.h"
#include "data/row.h"
#include "documents/blocos_pagina.h"
#include "documents/textos_impressos.h"

namespace kv::customers {
namespace {

using documents::data_impressa;
using documents::esquerda;

// Truncating right-justify, so an oversized value cannot push the following columns.
QString direita(const QString& texto, int n) { return texto.rightJustified(n, u' ', true); }
QString valor(double v, int n) { return direita(documents::dinheiro(v), n); }

const QString kRegraVendas = QStringLiteral("====== ========== ======== ============== ============== ==============");
const QString kRegraParcelas =
    QStringLiteral("========== ============= ============== ========== ========== ========== ==============");
const QString kSeparador = QStringLiteral("   ----------------------------");

// An item or a service under its sale: what identifies it, its description,
// quantity and price, and who made or executed it.
QString linha_detalhe(const QString& chave, const data::Row& r, const QString& final)
{
    // Indent of three spaces, the key, description 35, quantity 7, " x ", unit value 10, then the
    // caller's final column.
    return QStringLiteral("   ") + chave + u' ' + esquerda(r.toString(QStringLiteral("descricao")), 35) + u' ' +
           direita(documents::quantidade(r.toDouble(QStringLiteral("qtde"))), 7) + QStringLiteral(" x ") +
           valor(r.toDouble(QStringLiteral("valor")), 10) + u' ' + final;
}

// Items first (deleted ones skipped, in item order), then services. The left joins keep a line
// whose product or employee row is missing, with those columns empty.
void itens_da_venda(data::Connection& shared, qint64 venda, QStringList& linhas)
{
    for (const data::Row& r : shared.query(QStringLiteral("select p.ref,p.descricao,p.marca,i.qtde,i.valor from cupom1 i "
                                                          "left join produtos p on p.codigo=i.codigo "
                                                          "where i.numero=? and i.apagado is not true order by i.item"),
                                           {venda}))
        linhas << linha_detalhe(esquerda(r.toString(QStringLiteral("ref")), 14), r,
                                esquerda(r.toString(QStringLiteral("marca")), 20));
    for (const data::Row& r : shared.query(QStringLiteral("select s.codigo,s.descricao,s.qtde,s.valor,f.nome from cupom3 s "
                                                          "left join funcion f on f.codigo=s.funcion "
                                                          "where s.numero=? order by s.codigo"),
                                           {venda}))
        linhas << linha_detalhe(direita(r.toString(QStringLiteral("codigo")), 6), r,
                                esquerda(r.toString(QStringLiteral("nome")), 25));
}

void vendas(data::Connection& shared, int codigo, QStringList& linhas)
{
    linhas << QStringLiteral("COMPRAS DO CLIENTE") << kRegraVendas
           << QStringLiteral(" Nro.     Data      Hora      Valor R$     Descontos R$    Encargos R$ ") << kRegraVendas;
    qint64 total = 0;
    // Reversed sales are neither listed nor summed.
    for (const data::Row& r : shared.query(QStringLiteral("select numero,data,hora,total,desconto,encargos from cupom "
                                                          "where codigo=? and estornado is not true order by numero"),
                                           {codigo})) {
        const qint64 numero = r.to_int64(QStringLiteral("numero"));
        // Only the sale totals are summed; discounts and charges are printed but not added.
        total += core::to_cents(r.toDouble(QStringLiteral("total")));
        linhas << direita(QString::number(numero), 6) + u' ' + esquerda(data_impressa(r.toDate(QStringLiteral("data"))), 10) +
                      u' ' + esquerda(documents::hora_impressa(r.toTime(QStringLiteral("hora"))), 8) + u' ' +
                      valor(r.toDouble(QStringLiteral("total")), 14) + u' ' +
                      valor(r.toDouble(QStringLiteral("desconto")), 14) + u' ' +
                      valor(r.toDouble(QStringLiteral("encargos")), 14)
               << kSeparador;
        // Each sale's items and services sit between two separators below its line.
        itens_da_venda(shared, numero, linhas);
        linhas << kSeparador;
    }
    linhas << QStringLiteral("====== ========== ======== ==============")
           << QStringLiteral("Valor total das vendas --> ") + documents::dinheiro(double(total) / 100);
}

void parcelas(data::Connection& shared, int codigo, const QDate& hoje, QStringList& linhas)
{
    linhas << QStringLiteral("PARCELAMENTO DAS VOZORI") << kRegraParcelas
           << QStringLiteral("   Data      Documento      Valor R$    Vencimento  Situação   Dt. Pgto.   Vl.Pgto R$  ")
           << kRegraParcelas;
    qint64 recebido = 0, aberto = 0, a_vencer = 0, vencido = 0;
    // Cancelled installments are excluded; the rest run by due date.
    for (const data::Row& r : shared.query(QStringLiteral("select data,documento,valor,vencimento,baixado,dtbaixa,vlpgto "
                                                          "from cr where codigo=? and anulado is not true "
                                                          "order by vencimento,nro"),
                                           {codigo})) {
        const bool quitado = r.toBool(QStringLiteral("baixado"));
        const double v = r.toDouble(QStringLiteral("valor"));
        const double pago = r.toDouble(QStringLiteral("vlpgto"));
        const QDate vencimento = r.toDate(QStringLiteral("vencimento"));
        // A settled installment adds what was paid; an open one adds its value to "open" and to
        // either overdue or to fall due, so open = overdue + to fall due. E.g. an open 100,00 due
        // yesterday adds 10000 cents to both open and overdue.
        if (quitado) {
            recebido += core::to_cents(pago);
        } else {
            aberto += core::to_cents(v);
            (vencimento < hoje ? vencido : a_vencer) += core::to_cents(v);
        }
        linhas << esquerda(data_impressa(r.toDate(QStringLiteral("data"))), 10) + u' ' +
                      esquerda(r.toString(QStringLiteral("documento")), 13) + u' ' + valor(v, 14) + u' ' +
                      esquerda(data_impressa(vencimento), 10) +
                      (quitado ? QStringLiteral(" QUITADO  ") : QStringLiteral(" PENDENTE ")) + u' ' +
                      esquerda(data_impressa(r.toDate(QStringLiteral("dtbaixa"))), 10) + u' ' +
                      (pago > 0 ? valor(pago, 14) : QString(14, u' '));
    }
    // Turns a cents sum back into a 14-column money value.
    const auto soma = [](qint64 centavos) { return valor(double(centavos) / 100, 14); };
    linhas << kRegraParcelas << QStringLiteral("      Valor Recebido  -->") + soma(recebido)
           << QStringLiteral("      Valor em aberto -->") + soma(aberto)
           << QStringLiteral("                    A vencer -->") + soma(a_vencer)
           << QStringLiteral("                    Vencido  -->") + soma(vencido) << kRegraParcelas;
}

} // namespace

std::optional<HistoricoCliente> historico_cliente(data::Connection& shared, int codigo, const QDate& hoje)
{
    const std::optional<data::Row> cliente =
        shared.query_row(QStringLiteral("select nome from cliente where codigo=?"), {codigo});
    // No customer with that code: no history at all, not an empty one.
    if (!cliente)
        return std::nullopt;
    HistoricoCliente h;
    h.titulo = QStringLiteral("HISTÓRICO DE CLIENTE - ") + QString::number(codigo) + u' ' +
               cliente->toString(QStringLiteral("nome"));
    // The underline has 39 characters, the width of the spaced-out title above it.
    h.linhas << QStringLiteral("H I S T O R I C O   D E   C L I E N T E") << QString(39, u'=') << QString();
    vendas(shared, codigo, h.linhas);
    h.linhas << QString() << QString();
    parcelas(shared, codigo, hoje, h.linhas);
    return h;
}

documents::DocumentoPagina pagina_historico(const HistoricoCliente& historico)
{
    documents::DocumentoPagina d;
    d.nome = historico.titulo;
    documents::Banda cabecalho;
    // The title spans 190 units of width; the band is one line of that font plus 2 high.
    cabecalho.texto(0, 0, 190, historico.titulo, documents::arial(12, true));
    cabecalho.altura = documents::altura_linha(documents::arial(12, true)) + 2;
    d.cabecalho = cabecalho;
    // A monospaced font keeps the text columns aligned on the page.
    documents::detalhe_de_linhas(d, historico.linhas, documents::courier(8));
    return d;
}

bool imprimir_historico_cliente(data::Connection& shared, int codigo, const QDate& hoje, documents::SaidaPagina& saida)
{
    const std::optional<HistoricoCliente> historico = historico_cliente(shared, codigo, hoje);
    // Returns false and emits nothing when the customer does not exist.
    if (!historico)
        return false;
    saida.emitir(pagina_historico(*historico));
    return true;
}

} // namespace kv::customers
