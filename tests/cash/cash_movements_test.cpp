/*
 * Tests the cash register's supply (suprimento), withdrawal (sangria) and expense (despesa)
 * movements on both database engines. A supply or a withdrawal writes one event in pdv1 and one
 * row in caixa, and an expense writes two caixa rows plus one in despesas, all under the movement
 * number that follows the counter in sistema (100 becomes 101). Questions are answered by the
 * scripted alerts in the order they are asked, and the supervisor password window by prompt(). A
 * proof is printed on RecordingTextPrinter after each yes to the print question, and a line goes
 * to the daily log.
 */
#include "cash/movimentos_caixa.h"

#include "data/db_error.h"
#include "platform/recording_text_printer.h"

#include "tests/cash/cash_database.h"

#include <functional>

using kv::cash::Lancamento;
using kv::cash::MovimentosCaixa;

namespace {

// ANA is logged in on CAIXA01 with shift 1 open; the change form is
// DINHEIRO; the movement counter stands at 100.
class CashMovementsTest : public kv::test::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // The open pdv row for operator 7 on CAIXA01 puts ANA's shift in place before she logs in.
        db().exec("insert into pdv (codigo,terminal,abriu,fechou) values (7,'CAIXA01',true,false)");
        ASSERT_TRUE(login("ANA", "a1"));
    }

    MovimentosCaixa movimentos(const QString& formaTroco = "DINHEIRO")
    {
        // A fresh object each call, on shift 1, with the printer name and the tags that wrap the
        // proof's title line.
        return MovimentosCaixa({db(), clock, host, alerts, log, operador(), printer}, 1, formaTroco,
                               {"RECIBOS", "<E>", "</E>"});
    }

    // A supply or a withdrawal adds two to this count, one row in each table.
    int rows() { return count("select count(*) from pdv1") + count("select count(*) from caixa"); }

    kv::platform::RecordingTextPrinter printer;
};

// Exactly 1000.00 asks nothing, so its single false answers the print question; 1000.01 asks
// first, and a no stops it; a yes with the password window cancelled stops with the access 217
// message; a yes with BRUNO's password writes the movement.
TEST_P(CashMovementsTest, SupplyAboveOneThousandAsksAndNeedsASupervisor)
{
    struct Case {
        double valor;
        std::vector<bool> answers;  // the question, then no more prints
        bool supervisor;            // BRUNO types his password, or the window is cancelled
        bool written;
        QStringList texts;
    };
    const QString pergunta = "O valor do suprimento é acima de R$ 1.000,00. Deseja continuar ?!";
    const QString imprimir = "Imprimir comprovante do suprimento ?!";
    const Case cases[] = {
        {1000.00, {false}, false, true, {imprimir}},
        {1000.01, {false}, false, false, {pergunta}},
        {1000.01, {true}, false, false, {pergunta, "Usuário não aurtorizado a realizar a operação! (217)"}},
        {1000.01, {true, false}, true, true, {pergunta, imprimir}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        alerts.clear();
        for (bool answer : c.answers)
            alerts.answer({answer});
        // Only the case with the cancelled window scripts a cancel: the supervisor case also
        // expects two texts, but it takes the first branch.
        if (c.supervisor)
            prompt().digita("BRUNO", "b2");
        else if (c.texts.size() == 2)
            prompt().cancela();
        const int before = rows();
        EXPECT_EQ(movimentos().suprimento({c.valor, "DINHEIRO", "TROCO", ""}), c.written);
        EXPECT_EQ(alerts.texts(), c.texts);
        EXPECT_EQ(rows() - before, c.written ? 2 : 0);
        // No scripted password answer may be left over once a case is done.
        EXPECT_EQ(prompt().pendentes(), 0);
    }
    // The supervisor who passed signs the event.
    EXPECT_EQ(count("select operador from pdv1 where entrada>1000"), 8);
    // One 211 request, then a 217 request for each of the two cases that answered yes to the
    // question.
    EXPECT_EQ(prompt().pedidos(), (QList<int>{211, 217, 217}));
}

TEST_P(CashMovementsTest, SupplyEntersTheDrawerAsChangeAndLeavesTheBookInTheTypedForm)
{
    // 250.5 is under the limit, so the answers are: yes to print, yes to print again, then no.
    alerts.answer({true, true, false});
    ASSERT_TRUE(movimentos().suprimento({250.5, "CHEQUE", "REFORCO", "DOC1"}));

    const auto evento = db().query_row("select * from pdv1");
    EXPECT_EQ(evento->toInt("numero"), 1);
    EXPECT_EQ(evento->toInt("status"), 5);
    // The register event is recorded under the change form DINHEIRO, while the book row below
    // keeps the typed CHEQUE.
    EXPECT_EQ(evento->toString("forma"), "DINHEIRO");
    EXPECT_EQ(evento->toDouble("entrada"), 250.5);
    EXPECT_EQ(evento->toString("coo"), "DOC1");
    EXPECT_EQ(evento->toString("descricao"), "REFORCO");
    EXPECT_EQ(evento->toInt("movimento"), 101);
    EXPECT_EQ(evento->toInt("operador"), 7);

    const auto caixa = db().query_row("select * from caixa");
    EXPECT_EQ(caixa->toString("descricao"), "SUPRIMENTO - REFORCO");
    EXPECT_EQ(caixa->toString("documento"), "DOC1");
    EXPECT_EQ(caixa->toString("forma"), "CHEQUE");
    // The amount enters the drawer in pdv1 and leaves the book in caixa, on account 3, the
    // contacaixa of sistema.
    EXPECT_EQ(caixa->toDouble("saida"), 250.5);
    EXPECT_EQ(caixa->toDouble("entrada"), 0.0);
    EXPECT_EQ(caixa->toInt("movimento"), 101);
    EXPECT_EQ(caixa->toInt("movimentocaixa"), 101);
    EXPECT_EQ(caixa->toString("id"), "71");
    EXPECT_EQ(caixa->toString("origem"), "KV BALCAO");
    EXPECT_EQ(caixa->toInt("caixa"), 3);
    EXPECT_EQ(caixa->toInt("operador"), 7);

    EXPECT_EQ(log_texts().last(), "SUPRIMENTO REALIZADO EM 14/03/2026 09:30:15 R$ 250,50 FORMA.:DINHEIRO");

    // Two yes answers, two proofs.
    ASSERT_EQ(printer.trabalhos().size(), 2);
    EXPECT_EQ(printer.trabalhos()[0].impressora, "RECIBOS");
    const QStringList esperado{
        QString(40, '-'), "<E> S U P R I M E N T O</E>", QString(40, '-'), "Aut. por..:7 ANA", "Operador..:7 ANA",
        "Terminal..:CAIXA01 Turno Nr.: 1", "Data......:14/03/2026", "Hora......:09:30:15", "Descricao.:REFORCO",
        "Valor R$..:250,50", "Forma.....:CHEQUE", QString(40, '-'), "", "", QString(35, '_'),
        "Assinatura do responsavel", "", QString(35, '_'), "Assinatura do Operador"};
    EXPECT_EQ(printer.trabalhos()[1].linhas, esperado);
}

TEST_P(CashMovementsTest, WithdrawalLeavesTheDrawerAndEntersTheBook)
{
    // Yes to print once, then no: one proof.
    alerts.answer({true, false});
    ASSERT_TRUE(movimentos().sangria({80, "DINHEIRO", "COFRE", ""}));
    const auto evento = db().query_row("select * from pdv1");
    EXPECT_EQ(evento->toInt("status"), 21);
    EXPECT_EQ(evento->toDouble("saida"), 80.0);
    const auto caixa = db().query_row("select * from caixa");
    EXPECT_EQ(caixa->toDouble("entrada"), 80.0);
    EXPECT_EQ(caixa->toString("id"), "81");
    EXPECT_EQ(caixa->toString("origem"), "BALCAO");
    EXPECT_EQ(caixa->toString("descricao"), "COFRE");
    EXPECT_EQ(log_texts().last(), "SANGRIA REALIZADA EM 14/03/2026 09:30:15 R$ 80,00 FORMA.:DINHEIRO Obs:COFRE");
    ASSERT_EQ(printer.trabalhos().size(), 1);
    // The lines after the leading dash rule; the title is wrapped in the tags given to the
    // constructor.
    EXPECT_EQ(printer.trabalhos()[0].linhas.mid(1, 5),
              (QStringList{"<E>    S A N G R I A   </E>", QString(40, '-'), "Terminal..:CAIXA01 Turno Nr.:1",
                           "Aut. por..:7 ANA", "Operador..:7 ANA"}));
}

// The transfer row enters account 4 (contasangria) with cost centre 6 (cccaixa) and no nro; the
// payment row leaves under DESPESAS with nro 101 and cost centre 7 (ccdespesas); the despesas row
// repeats movement 101 on account 3.
TEST_P(CashMovementsTest, ExpenseWritesTransferPaymentAndExpenseUnderOneMovement)
{
    alerts.answer({false});
    ASSERT_TRUE(movimentos().despesa({45.9, "DINHEIRO", "CAFE", "NF 88"}));
    EXPECT_EQ(count("select count(*) from pdv1 where status=21 and movimento=101 and saida=45.9"), 1);
    const auto caixa = db().query("select * from caixa order by id desc");
    ASSERT_EQ(caixa.size(), 2u);
    EXPECT_EQ(caixa[0].toString("id"), "81");
    EXPECT_EQ(caixa[0].toDouble("entrada"), 45.9);
    EXPECT_EQ(caixa[0].toInt("caixa"), 4);
    EXPECT_EQ(caixa[0].toInt("cc"), 6);
    EXPECT_TRUE(caixa[0].isNull("nro"));
    EXPECT_EQ(caixa[1].toString("id"), "10");
    EXPECT_EQ(caixa[1].toDouble("saida"), 45.9);
    EXPECT_EQ(caixa[1].toString("origem"), "DESPESAS");
    EXPECT_EQ(caixa[1].toInt("nro"), 101);
    EXPECT_EQ(caixa[1].toInt("cc"), 7);
    for (const auto& row : caixa) {
        EXPECT_EQ(row.toInt("movimento"), 101);
        EXPECT_EQ(row.toString("documento"), "NF 88");
    }
    const auto despesa = db().query_row("select * from despesas");
    EXPECT_EQ(despesa->toInt("nro"), 101);
    EXPECT_EQ(despesa->toInt("movimentocaixa"), 101);
    EXPECT_EQ(despesa->toDouble("valor"), 45.9);
    EXPECT_EQ(despesa->toString("classe"), "2");
    EXPECT_EQ(despesa->toInt("conta"), 3);
    EXPECT_EQ(despesa->toInt("cc"), 7);
    EXPECT_EQ(log_texts().last(), "DESPESA REALIZADA EM 14/03/2026 09:30:15 R$ 45,90 FORMA.:DINHEIRO Obs:CAFE");
}

// A zero value or a blank form stops a supply; a withdrawal of 0.004, under a cent, and an expense
// that lacks its document, description or form stop with the shared message. Each gives one beep,
// writes nothing and leaves the counter at 100.
TEST_P(CashMovementsTest, MissingDataStopsWithItsMessage)
{
    struct Case {
        const char* comando;
        Lancamento lancamento;
        QString mensagem;
    };
    const QString falta = "Falta dados para efetivar o lançamento !";
    const Case cases[] = {
        {"suprimento", {0, "DINHEIRO", "", ""}, "Não foi especificado valor para o suprimento !"},
        {"suprimento", {10, " ", "", ""}, "Não foi especificado valor para o suprimento !"},
        {"sangria", {0.004, "DINHEIRO", "", ""}, falta},
        {"despesa", {10, "DINHEIRO", "CAFE", ""}, falta},
        {"despesa", {10, "DINHEIRO", "", "NF 1"}, falta},
        {"despesa", {10, "", "CAFE", "NF 1"}, falta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comando);
        alerts.clear();
        MovimentosCaixa m = movimentos();
        const QString comando = c.comando;
        const bool escrito = comando == "suprimento" ? m.suprimento(c.lancamento)
                             : comando == "sangria"  ? m.sangria(c.lancamento)
                                                     : m.despesa(c.lancamento);
        EXPECT_FALSE(escrito);
        EXPECT_EQ(alerts.texts(), QStringList{c.mensagem});
        EXPECT_EQ(alerts.beeps(), 1);
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(count("select movimento from sistema"), 100);
}

TEST_P(CashMovementsTest, SupplyIsRefusedWhileTheTerminalHasNoChangeForm)
{
    // Recorded under an empty form, the closing per form would never hand
    // the supply over.
    EXPECT_FALSE(movimentos("").suprimento({50, "DINHEIRO", "TROCO", ""}));
    EXPECT_EQ(alerts.texts(), QStringList{kv::cash::kSemFormaTroco});
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(count("select movimento from sistema"), 100);
}

TEST_P(CashMovementsTest, ProofThatFailsIsReportedOnItsOwnAndTheMovementStands)
{
    struct Case {
        const char* falha;
        std::function<void()> provocar;
        QString mensagem;
    };
    const QString imprimir = "Imprimir o comprovante da Sangria ?!";
    const Case cases[] = {
        {"printer", [&] { printer.falhar(QString("Impressora desligada")); }, "Impressora desligada"},
        {"database", [&] { db().exec("drop table funcion"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.falha);
        alerts.clear();
        c.provocar();
        const int before = rows();
        // Yes to the first print question and no when it is asked again after the failure.
        alerts.answer({true, false});
        EXPECT_TRUE(movimentos().sangria({80, "DINHEIRO", "COFRE", ""}));
        EXPECT_EQ(rows() - before, 2);
        ASSERT_EQ(alerts.texts().size(), 3);
        EXPECT_EQ(alerts.texts()[0], imprimir);
        // The database case checks only that its failure puts a text between the two questions.
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(alerts.texts()[1], c.mensagem);
        EXPECT_EQ(alerts.texts()[2], imprimir);
        // In both cases the movement is stored and no print job is recorded.
        EXPECT_TRUE(printer.trabalhos().isEmpty());
    }
}

TEST_P(CashMovementsTest, BackOfficeFailureTakesTheRegisterEventBackWithIt)
{
    // The trigger refuses the first insert into despesas, which comes after the pdv1 and caixa
    // rows of the same expense.
    fail_inserts_from("despesas", 1);
    EXPECT_THROW(movimentos().despesa({10, "DINHEIRO", "CAFE", "NF 1"}), kv::data::DbError);
    // The DbError leaves no pdv1 or caixa row and no log line, so the expense is written all
    // together or not at all.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(count("select count(*) from despesas"), 0);
    EXPECT_TRUE(log_texts().isEmpty());
}

TEST_P(CashMovementsTest, TypedTextsAreStoredAsTyped)
{
    const QString descricao = "D'AGUA'); DELETE FROM caixa; --";
    const QString documento = "NF 'X' \"1\"";
    alerts.answer({false});
    ASSERT_TRUE(movimentos().despesa({12, "DINHEIRO", descricao, documento}));
    // Quotes and SQL in the typed texts come back unchanged when matched with bound parameters: in
    // both caixa rows and in the despesas row.
    EXPECT_EQ(count("select count(*) from caixa where descricao=? and documento=?", {descricao, documento}), 2);
    EXPECT_EQ(count("select count(*) from despesas where descricao=? and documento=?", {descricao, documento}), 1);
}

// Instantiates every TEST_P above once per database engine.
KV_BOTH_ENGINES(CashMovementsTest);

} // namespace
