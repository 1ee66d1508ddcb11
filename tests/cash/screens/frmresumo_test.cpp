/*
 * Tests the shift summary screen Tfrmresumo. It checks the totals and grids built from the seeded
 * shift, F5 printing with and without details, F6 closing after two confirmations, the refusals of
 * F3 and F7, and an empty shift. The fixture logs ANA in after seeding. contexto() builds each
 * screen's context and routes the 80-column print to the recording printer under the name
 * "RECIBOS".
 */
#include "cash/screens/frmresumo.h"

#include "platform/recording_text_printer.h"
#include "ui/funcao_indisponivel.h"

#include "support/ensure_application.h"
#include "tests/cash/cash_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

using kv::cash::Tfrmresumo;

// Shift 1 of CAIXA01, opened by ANA: a cash sale of 100,00 with 20,00 of
// change, a sale of 200,00 on account, a supply of 50,00, a withdrawal of
// 30,00 and a reversal of 40,00, all but the sale on account in cash.
// Receipt 6 was reversed later; two items were taken off sales.
class ResumoTurnoTela : public kv::test::CashTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        CashTest::SetUp();
        create_shop_tables({"cupom1", "produtos"});
        local().exec("insert into path (KV_prevenda) values (false)");
        db().exec("insert into formas (descricao,evento) values ('DINHEIRO',0),('CREDIARIO',1)");
        db().exec("insert into pdv (codigo,terminal,dti,hi,abriu,fechou) values "
                  "(7,'CAIXA01','2026-03-14','08:00:00',true,false)");
        // Statuses used here are 1 sale, 20 change, 30 sale on account, 5 supply, 21 withdrawal
        // and 99 reversal. Only CREDIARIO has evento 1. The change row counts in no total, so
        // DINHEIRO nets 100 + 50 - 30 - 40 = 80.
        db().exec("insert into pdv1 (numero,data,hora,forma,entrada,saida,status,cupom,evento,movimento,operador) "
                  "values (1,'2026-03-14','08:10:00','DINHEIRO',100,0,1,5,0,10,7),"
                  "(1,'2026-03-14','08:10:00','DINHEIRO',0,20,20,5,0,10,7),"
                  "(1,'2026-03-14','08:30:00','CREDIARIO',200,0,30,6,1,11,7),"
                  "(1,'2026-03-14','09:00:00','DINHEIRO',50,0,5,0,0,12,7),"
                  "(1,'2026-03-14','09:10:00','DINHEIRO',0,30,21,0,0,13,7),"
                  "(1,'2026-03-14','09:20:00','DINHEIRO',0,40,99,5,0,14,7)");
        db().exec("insert into produtos (codigo,ref,descricao,un,marca,apagado) values "
                  "(1,'R1','CANETA AZUL','UN','BIC',false),(2,'R2','CADERNO','UN','TILIBRA',false),"
                  "(3,'R3','APAGADO','UN','X',true)");
        // Receipts 6 and 7 are reversed and 5 is not, so the reversal totals are 200 + 12 = 212
        // over two receipts.
        db().exec("insert into cupom (numero,total,estornado,Turno_Numero) values "
                  "(5,100,false,1),(6,200,true,1),(7,12,true,1)");
        // Receipt 6 sells product 3, which is marked as deleted, so only products 1 and 2 reach
        // the returns grid. Product 1 adds up to 2 + 1,5 = 3,5 over the two receipts.
        db().exec("insert into cupom1 (numero,codigo,qtde) values (6,1,2),(6,3,1),(7,1,1.5),(7,2,1)");
        // Two items taken off sales: 1 × 8,50 + 2 × 2,25 = 13,00.
        db().exec("insert into pdv2 (numero,codigo,qtde,valor,data,hora,operador) values "
                  "(1,2,1,8.5,'2026-03-14','08:05:00',7),(1,1,2,2.25,'2026-03-14','08:06:00',7)");
        ASSERT_TRUE(login("ANA", "a1"));
    }

    kv::cash::ContextoResumo contexto()
    {
        // The context targets shift 1, and its two trailing members start empty. Only the
        // 80-column print is filled in here, so a test that needs the sales browser or the page
        // print sets them itself.
        kv::cash::ContextoResumo c{db(), local(), clock, host, alerts, operador(), 1, {}, {}};
        c.impressao.imprimir80 = [this](const QStringList& linhas) { printer.imprimir_linhas("RECIBOS", linhas); };
        return c;
    }

    template <typename T>
    static QString texto(QWidget& tela, const char* nome)
    {
        // The named widget is expected to exist; the result of findChild is used without a check.
        return tela.findChild<T*>(QLatin1String(nome))->text();
    }

    static QList<QStringList> linhas(QWidget& tela, const char* nome)
    {
        auto* grid = tela.findChild<QTableWidget*>(QLatin1String(nome));
        QList<QStringList> rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->columnCount(); ++c)
                row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << row;
        }
        return rows;
    }

    kv::platform::RecordingTextPrinter printer;
};

TEST_P(ResumoTurnoTela, ShowsTheShiftsTotalsAndCancellations)
{
    Tfrmresumo tela(contexto());
    EXPECT_EQ(tela.windowTitle(), "Resumo de terminal");
    EXPECT_EQ(texto<QLabel>(tela, "lbtitulo"), "Resumo e fechamento de Turno");
    EXPECT_EQ(texto<QLabel>(tela, "lbturno"), "1");
    EXPECT_EQ(texto<QLabel>(tela, "lbaberto"), "14/03/2026 08:00:00");
    // DINHEIRO 80,00 excludes the 20,00 of change, and the sale on account appears under its own
    // form.
    EXPECT_EQ(linhas(tela, "gridformas"), (QList<QStringList>{{"DINHEIRO", "80,00"}, {"CREDIARIO", "200,00"}}));
    EXPECT_EQ(linhas(tela, "gridoperacoes"),
              (QList<QStringList>{{"Voridu", "100,00"},
                                  {"Venda a prazo", "200,00"},
                                  {"SUPRIMENTO", "50,00"},
                                  {"SANGRIA", "-30,00"},
                                  {"ESTORNO/CANCELAMENTO", "-40,00"}}));
    // Entries are 100 + 200 + 50 = 350 and exits are 30 + 40 = 70, giving a balance of 280. Sales
    // are 100 + 200 = 300, and the other operations are 50 - 30 - 40 = -20. The items count reads
    // 2,00, the number of pdv2 rows, not their 3 summed units.
    const std::pair<const char*, QString> totais[] = {
        {"lbentradas", "350,00"}, {"lbsaidas", "70,00"},     {"lbsaldo", "280,00"},
        {"lbvoridu", "300,00"},   {"lboutras", "-20,00"},    {"lbreceitasqtde", "2"},
        {"lbreceitasvalor", "212,00"}, {"lbitensqtde", "2,00"}, {"lbitensvalor", "13,00"},
    };
    for (const auto& [nome, valor] : totais)
        EXPECT_EQ(texto<QLabel>(tela, nome), valor) << nome;

    // The change row is listed; the reversal stands out.
    const QList<QStringList> movimentos = linhas(tela, "gridmovimentos");
    ASSERT_EQ(movimentos.size(), 6);
    // Row 1 is the change row, and column 5 holds its description.
    EXPECT_EQ(movimentos[1][5], "Troco");
    auto* grid = tela.findChild<QTableWidget*>("gridmovimentos");
    // Row 5 is the status-99 reversal; the whole row is expected to be painted red.
    EXPECT_EQ(grid->item(5, 0)->background().color(), QColor(Qt::red));
    // Two reversed receipts selling the same product: one row; a product
    // deleted from the catalogue is left out.
    EXPECT_EQ(linhas(tela, "griddevolucoes"),
              (QList<QStringList>{{"1", "R1", "CANETA AZUL", "UN", "BIC", "3,5"},
                                  {"2", "R2", "CADERNO", "UN", "TILIBRA", "1"}}));
    // The screen opens on the first tab; index 2 holds the grid of items taken off sales.
    EXPECT_EQ(tela.findChild<QTabWidget*>()->currentIndex(), 0);
    tela.findChild<QTabWidget*>()->setCurrentIndex(2);
    EXPECT_EQ(linhas(tela, "gridcancelados")[0],
              (QStringList{"14/03/2026", "08:05:00", "CADERNO", "1", "8,50", "7", "ANA"}));
}

TEST_P(ResumoTurnoTela, F5PrintsTheSummaryWithTheDetailsF2Ticks)
{
    Tfrmresumo tela(contexto());
    QTest::keyClick(&tela, Qt::Key_F5);
    ASSERT_EQ(printer.trabalhos().size(), 1);
    const QStringList curto = printer.trabalhos()[0].linhas;
    EXPECT_EQ(curto[3], "Terminal.:CAIXA01");
    // The time shown comes from the fixture's clock, not from the shift's events.
    EXPECT_EQ(curto[4], "Data.....:14/03/2026  Hora.:09:30:15");
    EXPECT_EQ(curto[5], "Operador.:7 ANA");
    // Without details it ends after the per-form section.
    EXPECT_EQ(curto.mid(curto.size() - 4),
              (QStringList{"   DINHEIRO                      80,00", "   CREDIARIO                    200,00",
                           "   ==================== ==============", ""}));

    // F2 only toggles the details box; the next F5 produces a second, longer job.
    QTest::keyClick(&tela, Qt::Key_F2);
    EXPECT_TRUE(tela.findChild<QCheckBox*>("chkdetalhes")->isChecked());
    QTest::keyClick(&tela, Qt::Key_F5);
    ASSERT_EQ(printer.trabalhos().size(), 2);
    const QStringList longo = printer.trabalhos()[1].linhas;
    for (const QString& linha : {QStringLiteral("        Valor total R$ ") + QStringLiteral("        280,00"),
                                 QStringLiteral("CANETA AZUL                          3,5"),
                                 QStringLiteral("  Qtde.Cancelamentos  ->2"),
                                 QStringLiteral("  Vl.Cancelamentos R$ ->") + QStringLiteral("        212,00"),
                                 QStringLiteral("14/03/2026 08:05:00 CADERNO                  1"),
                                 QStringLiteral("  Vl.Cancelamentos R$ ->") + QStringLiteral("         13,00")})
        EXPECT_TRUE(longo.contains(linha)) << linha.toStdString();
    // With details on, the print ends with the value of the items taken off sales.
    EXPECT_EQ(longo.last(), QStringLiteral("  Vl.Cancelamentos R$ ->") + QStringLiteral("         13,00"));
}

TEST_P(ResumoTurnoTela, F6ClosesTheShiftAfterTwoQuestions)
{
    // "No" to closing changes nothing.
    {
        Tfrmresumo tela(contexto());
        // The single answer "no" to the closing question stops before anything is written.
        alerts.answer({false});
        QTest::keyClick(&tela, Qt::Key_F6);
        EXPECT_FALSE(tela.turno_encerrado());
        EXPECT_EQ(count("select count(*) from pdv where fechou=true"), 0);
    }
    // Clearing also drops any queued answers and recorded texts from the first screen.
    alerts.clear();
    // A printer that fails does not keep the shift open.
    printer.falhar(QString("Impressora desligada"));
    Tfrmresumo tela(contexto());
    tela.show();
    // Both answers are yes, to closing and to printing the summary. The printer's failure is shown
    // as a third alert, but the shift still closes and the screen hides.
    alerts.answer({true, true});
    QTest::keyClick(&tela, Qt::Key_F6);
    EXPECT_EQ(alerts.texts(), (QStringList{kv::cash::kDesejaFecharCaixa, kv::cash::kImprimirResumo,
                                           "Impressora desligada"}));
    EXPECT_TRUE(tela.turno_encerrado());
    EXPECT_FALSE(tela.isVisible());
    const auto pdv = db().query_row("select * from pdv where numero=1");
    EXPECT_TRUE(pdv->toBool("fechou"));
    EXPECT_DOUBLE_EQ(pdv->toDouble("entrada"), 350.0);
    EXPECT_DOUBLE_EQ(pdv->toDouble("saida"), 70.0);
    EXPECT_DOUBLE_EQ(pdv->toDouble("saldo"), 280.0);
    // Per form: the cash goes to the cash book; the account sale is not cash.
    EXPECT_EQ(count("select count(*) from caixa where forma='DINHEIRO' and entrada=80"), 1);
    EXPECT_EQ(count("select count(*) from caixa"), 1);
}

TEST_P(ResumoTurnoTela, F3AndF7SayWhatTheyCannotDo)
{
    Tfrmresumo tela(contexto());
    auto* grid = tela.findChild<QTableWidget*>("gridmovimentos");
    // Row 3 is a supply, which has no receipt to open.
    grid->setCurrentCell(3, 0); // the supply
    QTest::keyClick(&tela, Qt::Key_F3);
    grid->setCurrentCell(0, 0); // the cash sale, with no sales browser yet
    QTest::keyClick(&tela, Qt::Key_F3);
    // The setting is read at each key press, so the third F3 on the same sale row now reports the
    // feature as disabled instead of unavailable.
    local().exec("update path set KV_prevenda=true");
    QTest::keyClick(&tela, Qt::Key_F3);
    // F7 has no page print in this context, so it reports the function as unavailable.
    QTest::keyClick(&tela, Qt::Key_F7);
    EXPECT_EQ(alerts.texts(), (QStringList{kv::cash::kNaoProvenienteDeVenda, kv::app::kFuncaoIndisponivel,
                                           kv::cash::kNaoHabilitado, kv::app::kFuncaoIndisponivel}));

    // With the browser and the page print the terminal has them.
    alerts.clear();
    qint64 vista = 0;
    double valorTotal = 0;
    kv::cash::ContextoResumo c = contexto();
    // Setting ver_venda and imprimir_pagina on the copy makes F3 and F7 call them instead of
    // raising alerts.
    c.ver_venda = [&](qint64 cupom) { vista = cupom; };
    c.impressao.imprimir_pagina = [&](const kv::cash::ResumoTurno&, double total) { valorTotal = total; };
    local().exec("update path set KV_prevenda=false");
    Tfrmresumo completa(c);
    // Row 2 is the sale on account, whose receipt number 6 is handed to the browser.
    completa.findChild<QTableWidget*>("gridmovimentos")->setCurrentCell(2, 0);
    QTest::keyClick(&completa, Qt::Key_F3);
    QTest::keyClick(&completa, Qt::Key_F7);
    EXPECT_EQ(vista, 6);
    // The page print receives the shift's balance, 350 - 70 = 280.
    EXPECT_DOUBLE_EQ(valorTotal, 280.0);
    EXPECT_TRUE(alerts.texts().isEmpty());
}

TEST_P(ResumoTurnoTela, AShiftWithoutMovementsShowsZeros)
{
    // Only the shift row stays; the forms grid is then empty and every total reads zero.
    db().exec("delete from pdv1");
    db().exec("delete from cupom");
    db().exec("delete from pdv2");
    Tfrmresumo tela(contexto());
    EXPECT_TRUE(linhas(tela, "gridformas").isEmpty());
    for (const char* nome : {"lbentradas", "lbsaidas", "lbsaldo", "lbreceitasvalor", "lbitensqtde", "lbitensvalor"})
        EXPECT_EQ(texto<QLabel>(tela, nome), "0,00") << nome;
    EXPECT_EQ(texto<QLabel>(tela, "lbreceitasqtde"), "0");
}

KV_BOTH_ENGINES(ResumoTurnoTela);

} // namespace
