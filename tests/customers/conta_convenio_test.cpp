/*
 * Runs the agreement-account operations against the fixture's shop on both engines. It covers
 * totals and their filter, the grid names and the per-document summary, summarising open rows into
 * one balance, discounts and item returns. It also covers deletions and their effects on stock,
 * returns, losses and cash, manual entries with a log file, and the debtors list. Questions are
 * answered from a queue filled by alerts.answer, and authorisation is set up beforehand with
 * supervisor_autoriza or ninguem_autoriza. Each outcome is checked both in the return value and in
 * the last alert text.
 */
#include "customers/devedores.h"
#include "customers/exclusao_lancamento.h"
#include "customers/lancamento_ficha.h"
#include "customers/lancamento_manual.h"
#include "customers/operacoes_conta.h"
#include "customers/totais_convenio.h"

#include "tests/customers/conta_convenio_fixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace kv::customers;

class ContaConvenio : public kv::test::ContaConvenioTest {
protected:
    // Helpers that reread the database after each operation. linha dereferences the optional, so
    // the id it gets must exist.
    TotaisConvenio totais(const FiltroConvenio& f = filtro()) { return totais_convenio(db(), f); }
    double liquido() { return totais().liquido; }
    int linhas_ficha() { return db().scalar("select count(*) from ficha").toInt(); }
    LancamentoFicha linha(qint64 id) { return *lancamento_ficha(db(), id); }
    double estoque() { return db().scalar("select qtde from produtos where codigo=10").toDouble(); }
};

// The fixture holds two purchases of 50 and a payment of 30, so the net is 70.
TEST_P(ContaConvenio, TheTotalsOfTheAccount)
{
    TotaisConvenio t = totais();
    EXPECT_DOUBLE_EQ(t.compras, 100);
    EXPECT_DOUBLE_EQ(t.pagamentos, 30);
    EXPECT_DOUBLE_EQ(t.liquido, 70);

    // A returned cheque is owed again; a return, a debit adjustment and a
    // loose discount count as their kinds say.
    lancar(2, QDate(2026, 3, 3), "CHEQUE DEVOLVIDO", 40, 0, 1);
    lancar(2, QDate(2026, 3, 3), "DEVOLUCAO", 0, 10, 2);
    lancar(2, QDate(2026, 3, 3), "AJUSTE", 5, 0, 5);
    lancar(2, QDate(2026, 3, 3), "DESCONTO", 0, 2, 6);
    t = totais();
    EXPECT_DOUBLE_EQ(t.cheques_estornos, 40);
    EXPECT_DOUBLE_EQ(t.devolucoes, 10);
    EXPECT_DOUBLE_EQ(t.ajustes, 5);
    EXPECT_DOUBLE_EQ(t.desconto, 2);
    // The net adds debits, adjustments and returned cheques and subtracts returns, discounts and
    // payments: 145 - 42 = 103.
    EXPECT_DOUBLE_EQ(t.liquido, 100 + 5 + 40 - (10 + 2 + 30));

    // The filter: another customer, a period, a status, an identifier
    // matched as typed.
    lancar(3, QDate(2026, 3, 3), "OUTRO", 99, 0, 0, {{"idconvenio", "A%"}});
    lancar(3, QDate(2026, 3, 3), "OUTRO", 11, 0, 0, {{"idconvenio", "AB"}});
    EXPECT_DOUBLE_EQ(totais(filtro(3)).compras, 110);
    FiltroConvenio f = filtro(3);
    f.idconvenio = "A%";
    EXPECT_DOUBLE_EQ(totais(f).compras, 99);
    f.idconvenio = "x' or '1'='1";
    EXPECT_DOUBLE_EQ(totais(f).compras, 0);
    f = filtro();
    // An end date on the day of the sales leaves out the payment of the next day, so the net is
    // 100.
    f.fim = QDate(2026, 3, 1);
    EXPECT_DOUBLE_EQ(totais(f).liquido, 100);
    // No row is settled yet, so the settled listing totals zero.
    EXPECT_DOUBLE_EQ(totais(filtro(2, SituacaoConta::Quitado)).liquido, 0);
}

// With one more row that has no kind and its own document, the listing holds four rows: two sale
// debits, the payment and the loose row. The summary has three lines: document 77 with both
// debits, 100 in all, then payments with 30, then loose rows.
TEST_P(ContaConvenio, TheGridNamesAndThePerDocumentSummary)
{
    lancar(2, QDate(2026, 3, 3), "AVULSO", 0, 5, QVariant(), {{"documento", "X1"}});
    const std::vector<LancamentoFicha> rows = lancamentos_ficha(db(), filtro());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(nome_tipo_lancamento(rows[0].tipo), "Voridu");
    EXPECT_EQ(nome_tipo_lancamento(rows[2].tipo), "Pagamentos");
    EXPECT_EQ(nome_tipo_lancamento(rows[3].tipo), "Indefinido");
    const std::vector<ResumoDocumento> resumo = resumo_por_documento(rows);
    ASSERT_EQ(resumo.size(), 3u);
    EXPECT_EQ(resumo[0].documento, "77");
    EXPECT_EQ(resumo[0].descricao, "VOZORI");
    EXPECT_DOUBLE_EQ(resumo[0].debito, 100);
    EXPECT_EQ(resumo[1].descricao, "PAGAMENTOS");
    EXPECT_DOUBLE_EQ(resumo[1].credito, 30);
    EXPECT_EQ(resumo[2].descricao, "LANCAMENTOS AVULSOS");
}

TEST_P(ContaConvenio, SummarisingSettlesTheOpenRowsIntoOneBalance)
{
    struct Caso {
        double pagamento;
        double debito, credito;
    };
    // A payment of 30 leaves a debit balance of 70, and one of 120 leaves a credit balance of 20.
    for (const Caso c : {Caso{30, 70, 0}, Caso{120, 0, 20}}) {
        SCOPED_TRACE(c.pagamento);
        // Each round starts from an empty account, so the summary row of the previous round does
        // not count.
        db().exec("delete from ficha");
        venda_convenio(QDate(2026, 3, 1));
        venda_convenio(QDate(2026, 3, 1));
        lancar(2, QDate(2026, 3, 2), "PAGAMENTO", 0, c.pagamento, 4);
        // A row settled before stays out of the balance.
        lancar(2, QDate(2026, 3, 2), "ANTIGA", 500, 0, 0, {{"baixado", true}});
        // lancar always writes baixado as false, so this row is settled by an update afterwards.
        db().exec("update ficha set baixado=true where descricao='ANTIGA'");
        // Queues a yes for the confirmation question.
        alerts.answer({true});
        ASSERT_TRUE(resumir_lancamentos(ctx(), filtro(), 9));
        EXPECT_EQ(alerts.texts().last(), kPerguntaResumir);
        const std::vector<LancamentoFicha> abertos = lancamentos_ficha(db(), filtro());
        ASSERT_EQ(abertos.size(), 1u);
        const LancamentoFicha& s = abertos[0];
        EXPECT_EQ(s.descricao, "SALDO ANTERIOR");
        EXPECT_DOUBLE_EQ(s.debito, c.debito);
        EXPECT_DOUBLE_EQ(s.debito_liquido, c.debito);
        EXPECT_DOUBLE_EQ(s.credito, c.credito);
        EXPECT_DOUBLE_EQ(s.credito_liquido, c.credito);
        // The balance row is a manual row of kind 5 in the name of the operator passed in, and it
        // gets a movement number.
        EXPECT_EQ(s.tipo, 5);
        EXPECT_TRUE(s.lctomanual);
        EXPECT_EQ(s.funcion, 9);
        EXPECT_GT(s.movimento, 0);
        EXPECT_DOUBLE_EQ(liquido(), c.debito - c.credito);
    }
    // Only a listing of open rows may be summarised.
    const int antes = linhas_ficha();
    // A listing of every row is refused before any question. The call after it is refused by the
    // queued no. Neither call adds or removes rows.
    EXPECT_FALSE(resumir_lancamentos(ctx(), filtro(2, SituacaoConta::Tudo), 9));
    EXPECT_EQ(alerts.texts().last(), kSelecaoNaoPermiteOperacao);
    alerts.answer({false});
    EXPECT_FALSE(resumir_lancamentos(ctx(), filtro(), 9));
    EXPECT_EQ(linhas_ficha(), antes);
}

// A 10 % discount takes the product debit from 100 to 90 and the product return credit from 40 to
// 36. The kind 5 adjustment, which has no product, stays at 100.
TEST_P(ContaConvenio, ADiscountReducesTheNetValueOfProductRowsOnly)
{
    db().exec("delete from ficha");
    const qint64 debito = lancar(2, QDate(2026, 3, 1), "TV", 100, 0, 0, {{"produto", 10}});
    const qint64 credito = lancar(2, QDate(2026, 3, 1), "DEVOL", 0, 40, 2, {{"produto", 10}});
    const qint64 avulso = lancar(2, QDate(2026, 3, 1), "AJUSTE", 100, 0, 5);
    supervisor_autoriza();
    alerts.answer({true});
    ASSERT_TRUE(aplicar_desconto(ctx(), filtro(), 10));
    EXPECT_EQ(alerts.texts().last(), kPerguntaDesconto);
    EXPECT_DOUBLE_EQ(linha(debito).debito_liquido, 90);
    EXPECT_DOUBLE_EQ(linha(debito).desconto, 10);
    EXPECT_DOUBLE_EQ(linha(credito).credito_liquido, 36);
    EXPECT_DOUBLE_EQ(linha(avulso).debito_liquido, 100);
    EXPECT_DOUBLE_EQ(linha(avulso).desconto, 0);

    // Without authorisation nothing changes, and a settled listing is refused no matter who
    // authorises.
    ninguem_autoriza();
    EXPECT_FALSE(aplicar_desconto(ctx(), filtro(), 50));
    EXPECT_EQ(alerts.texts().last(), kNaoAutorizado5002);
    EXPECT_FALSE(aplicar_desconto(ctx(), filtro(2, SituacaoConta::Quitado), 50));
    EXPECT_EQ(alerts.texts().last(), kSelecaoNaoPermiteOperacao);
    EXPECT_DOUBLE_EQ(linha(debito).debito_liquido, 90);
}

// The sale row carries a 10 % discount. Returning it credits 50 gross and 45 net, which brings the
// net balance to 0, and puts one unit back in stock, from 5 to 6.
TEST_P(ContaConvenio, AnItemReturnsOnceAndNeverFromAReturnRow)
{
    db().exec("delete from ficha");
    const qint64 item = venda_convenio(QDate(2026, 3, 1), 10);
    supervisor_autoriza();
    ASSERT_TRUE(devolver_item(ctx(), linha(item), 6));
    EXPECT_EQ(alerts.texts().last(), kItemDevolvido);
    EXPECT_DOUBLE_EQ(estoque(), 6);  // the goods are back
    // The devolve row keeps the stock before and after, the sale price, seller 4 from sale 77, the
    // attendant passed in and the sale number.
    const kv::data::Row d = *db().query_row("select * from devolve");
    EXPECT_EQ(d.toInt("codigo"), 10);
    EXPECT_DOUBLE_EQ(d.toDouble("estoque"), 5);
    EXPECT_DOUBLE_EQ(d.toDouble("estoqueatual"), 6);
    EXPECT_DOUBLE_EQ(d.toDouble("venda"), 50);
    EXPECT_EQ(d.toInt("funcion"), 4);
    EXPECT_EQ(d.toInt("codigo_atendente"), 6);
    EXPECT_EQ(d.toInt("nrvenda"), 77);
    const std::vector<LancamentoFicha> rows = lancamentos_ficha(db(), filtro());
    ASSERT_EQ(rows.size(), 2u);
    const LancamentoFicha& credito = rows[1];
    EXPECT_DOUBLE_EQ(credito.credito, 50);
    EXPECT_DOUBLE_EQ(credito.credito_liquido, 45);
    // The credit row points back to the devolve row through its number.
    EXPECT_EQ(credito.devolucao, d.toInt("numero"));
    EXPECT_EQ(credito.tipo, 2);
    EXPECT_EQ(credito.descricao, "DEVOLUCAO PRODUTO CAN");
    EXPECT_DOUBLE_EQ(liquido(), 0);

    // Neither again, nor from the return row itself.
    for (const LancamentoFicha& l : rows) {
        supervisor_autoriza();
        EXPECT_FALSE(devolver_item(ctx(), l, 6));
    }
    EXPECT_EQ(alerts.texts().mid(alerts.texts().size() - 2),
              (QStringList{kItemJaDevolvido, kItemNaoDevolvivel}));
    EXPECT_EQ(db().scalar("select count(*) from devolve").toInt(), 1);
    EXPECT_DOUBLE_EQ(estoque(), 6);

    // A sale that is gone returns nothing.
    const qint64 orfao = lancar(2, QDate(2026, 3, 1), "X", 10, 0, 0, {{"qtde", 1.0}, {"produto", 10}, {"venda", 78}});
    // Points at sale 78, which has no header in cupom.
    supervisor_autoriza();
    EXPECT_FALSE(devolver_item(ctx(), linha(orfao), 6));
    EXPECT_EQ(alerts.texts().last(), kVendaNaoEncontrada);
}

// Of the three rows in the fixture, only the chosen debit goes, and the stock does not move.
TEST_P(ContaConvenio, DeletingASalesDebitRowDeletesThatRowAlone)
{
    const qint64 id = lancamentos_ficha(db(), filtro())[0].id_lcto;
    supervisor_autoriza();
    alerts.answer({true});
    ASSERT_TRUE(apagar_lancamento(ctx(), linha(id), SituacaoConta::EmAberto));
    EXPECT_EQ(alerts.texts().last(), kPerguntaExcluirVenda);
    EXPECT_EQ(linhas_ficha(), 2);
    EXPECT_FALSE(lancamento_ficha(db(), id));
    EXPECT_DOUBLE_EQ(estoque(), 5);

    const qint64 outra = lancamentos_ficha(db(), filtro())[0].id_lcto;
    // A listing of every row is refused, and so is a missing authorisation. Neither removes a row.
    EXPECT_FALSE(apagar_lancamento(ctx(), linha(outra), SituacaoConta::Tudo));
    EXPECT_EQ(alerts.texts().last(), kSelecaoNaoPermiteOperacao);
    ninguem_autoriza();
    EXPECT_FALSE(apagar_lancamento(ctx(), linha(outra), SituacaoConta::EmAberto));
    EXPECT_EQ(alerts.texts().last(), kNaoAutorizado5001);
    EXPECT_EQ(linhas_ficha(), 2);
}

// Deleting the return credit takes the stock from 6 back to 5 and removes its devolve row. It also
// removes the loss row with that return number but not the other one, and the balance returns to
// 70.
TEST_P(ContaConvenio, DeletingAReturnUndoesIt)
{
    const qint64 item = lancamentos_ficha(db(), filtro())[0].id_lcto;
    supervisor_autoriza();
    ASSERT_TRUE(devolver_item(ctx(), linha(item), 6));
    const qint64 devolucao = db().scalar("select max(ID_Lcto) from ficha").toLongLong();
    const int numero = linha(devolucao).devolucao;
    insertRow(db(), "perdas", {{"codigo", 10}, {"devolucao", numero}});
    insertRow(db(), "perdas", {{"codigo", 10}, {"devolucao", numero + 1}});
    supervisor_autoriza();
    alerts.answer({true});
    ASSERT_TRUE(apagar_lancamento(ctx(), linha(devolucao), SituacaoConta::EmAberto));
    EXPECT_EQ(alerts.texts().last(), kPerguntaExcluir);
    EXPECT_DOUBLE_EQ(estoque(), 5);
    EXPECT_EQ(db().scalar("select count(*) from devolve").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from perdas").toInt(), 1);
    EXPECT_DOUBLE_EQ(liquido(), 70);
}

TEST_P(ContaConvenio, AManualEntryIsWrittenEditedAndDeletedWithItsLog)
{
    // The 10 acts as a percent discount on the amount, so a debit of 20 nets 18 here and a credit
    // of 10 later nets 9.
    LancamentoEditado novo{QDate(2026, 3, 5), "AJUSTE D'AGUA", "D1", 20, 0, 10, "ID-1", 5};
    const qint64 id = incluir_lancamento(ctx(), 2, novo);
    LancamentoFicha l = linha(id);
    EXPECT_EQ(l.descricao, "AJUSTE D AGUA");  // cleaned as every stored text
    EXPECT_DOUBLE_EQ(l.debito_liquido, 18);
    EXPECT_EQ(l.tipo, 5);
    EXPECT_TRUE(l.lctomanual);
    // The balance grows by the gross 20, from 70 to 90.
    EXPECT_DOUBLE_EQ(liquido(), 90);

    novo.debito = 0;
    novo.credito = 10;
    novo.tipo = 4;
    // The edit keeps the same id and rewrites the amounts and the kind in place.
    alterar_lancamento(ctx(), 2, id, novo);
    l = linha(id);
    EXPECT_DOUBLE_EQ(l.credito_liquido, 9);
    EXPECT_DOUBLE_EQ(l.debito, 0);
    EXPECT_EQ(l.tipo, 4);

    // A cash row of the entry's movement goes with it; one of another
    // movement stays.
    insertRow(db(), "caixa", {{"movimento", double(l.movimento)}, {"entrada", 10.0}});
    insertRow(db(), "caixa", {{"movimento", 500.0}, {"entrada", 10.0}});
    supervisor_autoriza();
    alerts.answer({true});
    ASSERT_TRUE(apagar_lancamento(ctx(), l, SituacaoConta::EmAberto));
    EXPECT_EQ(db().scalar("select count(*) from caixa").toInt(), 1);
    EXPECT_FALSE(lancamento_ficha(db(), id));
    const QStringList logs = QDir(pasta_dados() + "/logs").entryList(QDir::Files);
    // The log file name carries the row id and the clock's date and time. Its text names the row,
    // the customer, the operator and the computer.
    ASSERT_EQ(logs, QStringList{QString("ficha-apagar-%1-2026-03-10-14-30-00.txt").arg(id)});
    QFile log(pasta_dados() + "/logs/" + logs[0]);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .startsWith(QString("Lançamento do convênio AJUSTE D AGUA cliente 2 com o numero %1 foi apagado "
                                        "operação efetuada pelo usuario SUPERVISOR a partir do computador= CAIXA01")
                                    .arg(id)));

    // A manual row without a movement number never reaches other cash rows.
    const qint64 sem = lancar(2, QDate(2026, 3, 5), "SEM MOV", 1, 0, 5, {{"lctomanual", true}});
    insertRow(db(), "caixa", {{"entrada", 1.0}});
    insertRow(db(), "caixa", {{"entrada", 1.0}, {"movimento", 0}});
    supervisor_autoriza();
    alerts.answer({true});
    ASSERT_TRUE(apagar_lancamento(ctx(), linha(sem), SituacaoConta::EmAberto));
    // Neither the cash row without a movement nor the one with movement 0 is deleted.
    EXPECT_EQ(db().scalar("select count(*) from caixa").toInt(), 3);
}

// Maria's 150 with 10 % off loses 15 and, after paying 20, she owes 115, which is 15 over her
// limit of 100. João has no limit, so any debt counts as over. The total is 70 + 115 = 185, set
// against limits that add up to 100, which leaves -85.
TEST_P(ContaConvenio, TheDebtorsListAgainstTheirLimits)
{
    lancar(3, QDate(2026, 3, 3), "TV", 150, 0, 0, {{"desconto", 10.0}});
    lancar(3, QDate(2026, 3, 3), "PAGO", 0, 20, 4);
    const ListagemDevedores l = listagem_devedores(db());
    ASSERT_EQ(l.devedores.size(), 2u);
    const Devedor& joao = l.devedores[0];
    EXPECT_EQ(joao.nome, "JOAO DA SILVA");
    EXPECT_DOUBLE_EQ(joao.liquido(), 70);
    EXPECT_TRUE(joao.estourado());  // no limit at all
    const Devedor& maria = l.devedores[1];
    EXPECT_DOUBLE_EQ(maria.desconto, 15);  // each row's own discount
    EXPECT_DOUBLE_EQ(maria.liquido(), 115);
    EXPECT_DOUBLE_EQ(maria.saldo_limite(), -15);
    EXPECT_TRUE(maria.estourado());
    EXPECT_DOUBLE_EQ(l.total, 185);
    EXPECT_DOUBLE_EQ(l.limite, 100);
    EXPECT_DOUBLE_EQ(l.saldo(), -85);
    // Raising Maria's limit to 200 clears her over-limit flag.
    db().exec("update cliente set limite=200 where codigo=3");
    EXPECT_FALSE(listagem_devedores(db()).devedores[1].estourado());
}

KV_BOTH_ENGINES(ContaConvenio);

} // namespace
