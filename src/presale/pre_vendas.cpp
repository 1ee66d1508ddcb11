/*
 * Copies the working sale from the local tables into the shared `pre`, `pre1` and `pre2` tables in
 * three ways: as a new pre-sale, as items added to an open pre-sale, or as a quote. The two
 * pre-sale paths write their statements as literals into a batch file under the terminal's "temp"
 * folder and hand it to the closing journal, which runs it on the shared connection; the quote
 * path executes bound and literal statements directly inside one immediate transaction. All three
 * take their header values from `cabecalho` and their item and payment inserts from the
 * `linhas_pre_venda` writers, and each number comes from the movement counter.
 */
#include "presale/pre_vendas.h"

#include "closing/journal.h"
#include "core/numbers.h"
#include "core/sql_literal.h"
#include "data/ledger/contadores.h"
#include "data/ledger/movimento_estoque.h"
#include "data/transaction.h"
#include "presale/codigos_pre_venda.h"
#include "presale/linhas_pre_venda.h"

#include <QDir>
#include <QFile>

namespace kv::presale {

namespace {

// Name written into the sale state when `cliente()` falls back to customer 1.
const QString kConsumidor = QStringLiteral("CONSUMIDOR");
// Paired with the lock and the totals update in `acrescentar_prevenda`: it is the text reported
// when either matches no row because the record's status is no longer empty.
const QString kPreVendaFechada =
    QStringLiteral("A pré venda não está mais aberta para receber ítens !");

// Statements that must change their row, or the journal is rolled back.
using Exigidos = QHash<QString, QString>;

// Runs the journal in one transaction; the executed file is removed.
void executa_e_apaga(data::Connection& shared, data::BatchFile& lote, const Exigidos& exigidos)
{
    // The file is closed before it runs; `exigidos` pairs each statement that must change its row
    // with the message given when it does not.
    closing::fecha_journal(lote);
    closing::executa_journal(shared, closing::Journal{lote.path(), exigidos});
    // If `executa_journal` throws, this line is not reached and the journal file stays on disk.
    QFile::remove(lote.path());
}

// Literals rather than binds, because the statement is stored as journal text; each value is
// rendered by `literal_coluna` for the column it fills, and the columns keep the order of
// `valores`. Example: {{"numero",5},{"id","X"}} gives "insert into pre (numero,id) values(…,…)"
// with the two literals in that order.
QString literal_insert(const char* tabela, const QList<QPair<QString, QVariant>>& valores)
{
    QStringList colunas, literais;
    for (const auto& [coluna, valor] : valores) {
        colunas << coluna;
        literais << literal_coluna(tabela, coluna, valor);
    }
    return QStringLiteral("insert into %1 (%2) values(%3)")
        .arg(QLatin1String(tabela), colunas.join(QLatin1Char(',')), literais.join(QLatin1Char(',')));
}

// A gross of zero or less gives 0 instead of a division. Example: 15 of 200 gives 15 / 200 * 100 =
// 7.5.
double percentual(double descontos, double bruto)
{
    return bruto > 0 ? descontos / bruto * 100 : 0;
}

// The general discount (the payment screen's plus the items') as a share of
// the gross total.
double percentual_geral(const VendaParaGuardar& venda)
{
    // Example: arredondamento 5 and item discounts 10 on a gross of 200 give 15 / 200 * 100 = 7.5.
    return percentual(venda.arredondamento + venda.totais.desconto, venda.totais.bruto);
}

} // namespace

QString pergunta_pre_venda_existente(const PreVendaAberta& aberta)
{
    // The net value is shown with two decimals.
    return QStringLiteral("Pré venda existente. ") + aberta.nome + QStringLiteral(" : Valor R$ ") +
           core::format_number(aberta.vlliquido, core::NumberRule::Dec2) +
           QStringLiteral(". Adicionar ítens ?!");
}

void limpar_venda(data::Connection& local)
{
    // The commit is reached only after all three deletes ran.
    data::Transaction transaction(local, data::Transaction::Mode::Immediate);
    for (const char* tabela : {"venda", "venda1", "venda2"})
        local.exec(QStringLiteral("delete from ") + QLatin1String(tabela));
    transaction.commit();
}

std::optional<PreVendaAberta> PreVendas::buscar_prevenda(const QString& id)
{
    // The id is bound, and only records whose status is null or empty qualify; ordering by
    // `numero` makes the first row read the lowest-numbered match. The left join keeps a record
    // whose customer row is missing, with an empty name.
    const auto row = t_.shared.query_row(
        QStringLiteral("select pre.numero,pre.vlliquido,cliente.nome from pre left join cliente on "
                       "cliente.codigo=pre.codigo where pre.id=? and (pre.status is null or pre.status='') "
                       "order by pre.numero"),
        {id});
    if (!row)
        return std::nullopt;
    return PreVendaAberta{row->to_int64("numero"), row->toString("nome"), row->toDouble("vlliquido")};
}

int PreVendas::cliente()
{
    // A code above zero is kept. Otherwise the sale state itself is changed to customer 1 with the
    // consumer name, so the screen's sale shows it afterwards.
    if (t_.venda.codigo_cliente() > 0)
        return t_.venda.codigo_cliente();
    t_.venda.Venda_Codigo_Cliente = QStringLiteral("1");
    t_.venda.nomeCliente = kConsumidor;
    return 1;
}

QList<QPair<QString, QVariant>> PreVendas::cabecalho(qint64 numero, const QString& id, const QString& identificador,
                                                     const VendaParaGuardar& venda)
{
    const sale::TotaisVenda& tot = venda.totais;
    // Example: aPagar 100 with arredondamento 5 gives 95, written both as `vlpgto` and as
    // `vl_liquido_geral`.
    const double vlpgto = tot.aPagar - venda.arredondamento;
    const double descontosGeral = venda.arredondamento + tot.desconto;
    const QDateTime agora = t_.clock.now();
    const sale::EstadoVenda& e = t_.venda;
    QList<QPair<QString, QVariant>> c = {
        {"numero", numero},
        {"id", id.isEmpty() ? identificador : id},
        {"identificador", identificador},
        {"data", agora.date()},
        {"hora", agora.time()},
        {"codigo", cliente()},
        {"atendente", t_.operador.atendente()},
        {"vendedor", t_.operador.vendedor()},
        {"enderecoentrega", e.enderecoentrega},
        {"bairroentrega", e.bairroentrega},
        {"cidadeentrega", e.cidadeentrega},
        {"obsentrega", e.obsentrega},
    };
    // Four id slots, each stored with its configured description; both `Venda_ID` and
    // `descricaoIds` must hold at least four entries.
    for (int i = 0; i < 4; ++i) {
        c.append({QStringLiteral("id%1").arg(i + 1), e.Venda_ID[i]});
        c.append({QStringLiteral("descricao_id%1").arg(i + 1), t_.config.descricaoIds[i]});
    }
    c += QList<QPair<QString, QVariant>>{
        {"vlbruto", tot.bruto},
        {"vldescontos", tot.desconto},
        {"vlminimo", tot.minimo},
        {"vldevolucao", tot.devolucao},
        {"vlcr", tot.cr},
        {"servicos", tot.mo},
        {"despesas", tot.despesas},
        {"arredondamento", venda.arredondamento},
        {"encargos", venda.encargos},
        {"vlliquido", tot.aPagar},
        {"vlpgto", vlpgto},
        {"vl_liquido_geral", vlpgto},
        {"vl_descontos_geral", descontosGeral},
        {"percentual_desconto_geral", percentual_geral(venda)},
        {"formas", venda.comPagamentos},
    };
    return c;
}

void PreVendas::reserva_estoque(data::BatchFile& lote)
{
    // Without the reservation setting nothing is appended and stock is untouched.
    if (!t_.config.baixarEstoque)
        return;
    data::MovimentoEstoque estoque(t_.shared);
    const QDate hoje = t_.clock.now().date();
    // flagData 2: a reservation is no sale; the last-sale date stays.
    for (const data::Row& item : t_.local.query(QStringLiteral(
             "select codigo,qtde from venda where codigo>0 and devolucao is not true order by rowid")))
        estoque.movimenta_lote(item.to_int64("codigo"), data::TipoMovimentoEstoque::Venda, lote, hoje,
                               item.toDouble("qtde"), 2);
}

qint64 PreVendas::salvar_prevenda(const VendaParaGuardar& venda)
{
    // The number is taken before the journal is written, because the header, the item lines and
    // the batch file name all carry it.
    const qint64 numero = data::Contadores(t_.shared).movimento();
    const QString identificador = identificador_pre_venda(numero);
    const auto cab = cabecalho(numero, venda.id, identificador, venda);
    const double p = percentual_geral(venda);

    QDir(t_.pastaTerminal).mkpath(QStringLiteral("temp"));
    data::BatchFile lote(t_.pastaTerminal + QStringLiteral("/temp"), data::pre_batch_name(numero));
    lote.append(literal_insert("pre", cab));
    // Items get the general percentage as a number literal; 0 in the second field means nothing is
    // read from a stored record.
    for (const QString& insert : inserts_itens(t_.local, numero, {core::sql_number(p), 0}, t_.config.baixarEstoque))
        lote.append(insert);
    // Clears any payment lines stored under this number; it is written even when the sale brings
    // none, so the record then ends with no lines.
    lote.append(QStringLiteral("delete from pre2 where nropre=") + core::sql_integer(numero));
    if (venda.comPagamentos)
        for (const QString& insert : inserts_pagamentos(t_.local, numero))
            lote.append(insert);
    // Appended last, so the stock movement runs in the same journal as the record it reserves for.
    reserva_estoque(lote);
    // No statement is required to change a row here, since every line inserts or deletes.
    executa_e_apaga(t_.shared, lote, {});
    return numero;
}

void PreVendas::acrescentar_prevenda(qint64 numero, const VendaParaGuardar& venda)
{
    const sale::TotaisVenda& tot = venda.totais;
    const QString n = core::sql_integer(numero);
    // Shared by the lock and the totals update, so both match the row only while its status is
    // still null or empty.
    const QString aberta = QStringLiteral(" where numero=") + n + QStringLiteral(" and (status is null or status='')");
    // Taking the row's lock first: what the items read of the record and
    // the increments below see no other terminal's change in between.
    const QString trava = QStringLiteral("update pre set status=status") + aberta;

    const double vlpgto = tot.aPagar - venda.arredondamento;
    const double descontosGeral = venda.arredondamento + tot.desconto;
    // A null column counts as 0. Example: mais("vlbruto", 50) yields
    // "vlbruto=coalesce(vlbruto,0)+50", with 50 written by `sql_number`.
    const auto mais = [](const char* coluna, double valor) {
        return QStringLiteral("%1=coalesce(%1,0)+%2").arg(QLatin1String(coluna), core::sql_number(valor));
    };
    QStringList incrementos = {mais("vlbruto", tot.bruto),
                               mais("vldescontos", tot.desconto),
                               mais("vlminimo", tot.minimo),
                               mais("vldevolucao", tot.devolucao),
                               mais("vlcr", tot.cr),
                               mais("arredondamento", venda.arredondamento),
                               mais("servicos", tot.mo),
                               mais("encargos", venda.encargos),
                               mais("despesas", tot.despesas),
                               mais("vlliquido", tot.aPagar),
                               mais("vlpgto", vlpgto),
                               mais("vl_descontos_geral", descontosGeral),
                               mais("vl_liquido_geral", vlpgto)};
    // Every right-hand side reads the row as it was before this update.
    incrementos << QStringLiteral("percentual_desconto_geral=case when coalesce(vlbruto,0)+%1>0 then "
                                  "(coalesce(vl_descontos_geral,0)+%2)/(coalesce(vlbruto,0)+%1)*100 else 0 end")
                       .arg(core::sql_number(tot.bruto), core::sql_number(descontosGeral));
    // Without payment lines the stored `formas` value is left as it was.
    if (venda.comPagamentos)
        incrementos << QStringLiteral("formas=true");
    // One statement carries every increment plus the recomputed percentage. Example: stored
    // vlbruto 200 and vl_descontos_geral 10, with a sale gross of 100 and general discounts of 5,
    // give (10+5)/(200+100)*100 = 5.
    const QString atualiza = QStringLiteral("update pre set ") + incrementos.join(QLatin1Char(',')) + aberta;

    QDir(t_.pastaTerminal).mkpath(QStringLiteral("temp"));
    data::BatchFile lote(t_.pastaTerminal + QStringLiteral("/temp"), data::pre_batch_name(numero));
    // The lock goes first so that everything after it works on a row that was still open when the
    // journal started.
    lote.append(trava);
    // The items sit between the lock and `atualiza`; placed after the update, they would read the
    // new percentage instead of the record's old one.
    for (const QString& insert : inserts_itens(t_.local, numero, {QString(), numero}, t_.config.baixarEstoque))
        lote.append(insert);
    lote.append(atualiza);
    // The lines stored with the record stay unless this sale brings its own.
    if (venda.comPagamentos) {
        // Stored lines are replaced only here, when the sale brings its own.
        lote.append(QStringLiteral("delete from pre2 where nropre=") + n);
        for (const QString& insert : inserts_pagamentos(t_.local, numero))
            lote.append(insert);
    }
    reserva_estoque(lote);
    // Both the lock and the update must match the open row; if the record was closed meanwhile,
    // the journal fails with `kPreVendaFechada`.
    executa_e_apaga(t_.shared, lote, {{trava, kPreVendaFechada}, {atualiza, kPreVendaFechada}});
}

qint64 PreVendas::salvar_orcamento(const VendaParaGuardar& venda)
{
    const qint64 numero = data::Contadores(t_.shared).movimento();
    const QString identificador = identificador_orcamento(numero);
    auto cab = cabecalho(numero, venda.id, identificador, venda);
    const double p = percentual_geral(venda);
    // The quote's status and observation follow the shared header columns.
    cab.append({"status", QStringLiteral("O")});
    cab.append({"obs", venda.obs});

    // One placeholder and one bound value per column, in the header's order.
    QStringList colunas, marcas;
    QVariantList valores;
    for (const auto& [coluna, valor] : cab) {
        colunas << coluna;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // No journal file: the quote is written straight to the shared connection inside this
    // transaction.
    data::Transaction transaction(t_.shared, data::Transaction::Mode::Immediate);
    // The operator's id and observation are bound; the rest are the
    // terminal's own values.
    t_.shared.exec(QStringLiteral("insert into pre (%1) values(%2)")
                       .arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                   valores);
    // `false` and the absence of `reserva_estoque` keep a quote from touching stock.
    for (const QString& insert : inserts_itens(t_.local, numero, {core::sql_number(p), 0}, false))
        t_.shared.exec(insert);
    // Unlike a pre-sale, no delete from `pre2` comes first; lines are inserted only when the sale
    // brings them.
    if (venda.comPagamentos)
        for (const QString& insert : inserts_pagamentos(t_.local, numero))
            t_.shared.exec(insert);
    // The commit follows the header, the items and any payment lines.
    transaction.commit();
    return numero;
}

} // namespace kv::presale
