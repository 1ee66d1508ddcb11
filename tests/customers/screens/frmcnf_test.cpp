/*
 * Drives the customer's receivables window by keys on its grid: marking titles, receiving them
 * through the pagar hook, printing, searching names and loading marked titles into the sale. SetUp
 * puts three titles for customer 5 in cr: one overdue, one not yet due and one settled. It also
 * wires the context hooks to record payments, loaded titles and printed lines. A second case
 * checks the refusals for a pre-sale terminal and for a settled title.
 */
#include "customers/screens/frmcnf.h"

#include "tests/customers/screens/customer_windows_fixture.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

using kv::customers::Tfrmcnf;
namespace tipo = kv::sale::tipo_operacao;

class FrmcnfTest : public kv::test::CustomerWindowsTest {
protected:
    void SetUp() override
    {
        CustomerWindowsTest::SetUp();
        const QDate hoje = clock.today();
        db().exec("insert into sistema (codigo,tolerancia) values (1,0)");
        // JOSE DA SILVA owes 104,00 today on the first and 50,00 not yet due.
        titulo(1, 100, hoje.addDays(-20), false);
        titulo(2, 50, hoje.addDays(10), false);
        // Title 3 is settled and stays off the default list.
        titulo(3, 70, hoje.addDays(-40), true);
        // The three hooks are left empty here and filled in just below; prevenda starts false.
        ctx_.emplace(kv::customers::ContextoRecebimento{db(), operador(), alerts, clock, false, {}, {}, {}, {}});
        ctx_->pagar = [this](const kv::sale::ArgumentosPagamento& args) {
            pagos.push_back(args);
            return true;
        };
        ctx_->carregar_na_venda = [this](const std::vector<kv::customers::TituloReceber>& titulos) {
            for (const auto& t : titulos)
                carregados << t.nro;
        };
        ctx_->imprimir = [this](const QStringList& linhas) { impressos << linhas; };
    }

    void titulo(qint64 nro, double valor, const QDate& vencimento, bool baixado)
    {
        insertRow(db(), "cr", {{"nro", nro}, {"codigo", 5}, {"nome", "JOSE DA SILVA"}, {"valor", valor},
                               {"vencimento", vencimento}, {"jurop", 3}, {"multap", 2}, {"baixado", baixado},
                               {"documento", QStringLiteral("DOC%1").arg(nro)}});
    }

    // Keys go to the grid, where the window handles its shortcuts.
    static void tecla(Tfrmcnf& tela, int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(tela.findChild<QTableWidget*>("dbgrid"), Qt::Key(key), mod);
    }

    std::optional<kv::customers::ContextoRecebimento> ctx_;
    std::vector<kv::sale::ArgumentosPagamento> pagos;
    QList<qint64> carregados;
    QList<QStringList> impressos;
};

TEST_P(FrmcnfTest, MainKeysMarkReceiveAndLoadTheCustomersTitles)
{
    Tfrmcnf tela(*ctx_, 5, "JOSE DA SILVA");
    // Only the two open titles appear, totalling 104 plus 50.
    ASSERT_EQ(tela.titulos().size(), 2u);
    EXPECT_DOUBLE_EQ(tela.totais().total_geral, 154.0);

    // Ctrl+B marks the current title, Ctrl+A marks all of them and Ctrl+U clears the marks. Marks
    // live only in the window and never in cr.marca.
    tecla(tela, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(tela.marcados(), QSet<qint64>{1});
    EXPECT_DOUBLE_EQ(tela.totais().selecionado, 104.0);
    EXPECT_EQ(db().scalar("select count(*) from cr where marca is true").toInt(), 0);
    tecla(tela, Qt::Key_A, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(tela.totais().selecionado, 154.0);
    tecla(tela, Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(tela.marcados().isEmpty());

    // F6 settles the current title with a receipt for its 104 and F2 abates it. F7 pays on account
    // the customer's whole open 154.
    tecla(tela, Qt::Key_F6);
    tecla(tela, Qt::Key_F2);
    tecla(tela, Qt::Key_F7);
    ASSERT_EQ(pagos.size(), 3u);
    EXPECT_EQ(pagos[0].tipo_operacao, tipo::QuitacaoTituloComRecibo);
    EXPECT_DOUBLE_EQ(pagos[0].valor_operacao, 104.0);
    EXPECT_EQ(pagos[0].alvo.titulo, 1);
    EXPECT_EQ(pagos[1].tipo_operacao, tipo::AbatimentoTitulo);
    EXPECT_EQ(pagos[2].tipo_operacao, tipo::PagamentoPorConta);
    EXPECT_DOUBLE_EQ(pagos[2].valor_operacao, 154.0);
    EXPECT_EQ(pagos[2].alvo.cliente_titulos, 5);

    // F5 prints one job, and its first line is the header.
    tecla(tela, Qt::Key_F5);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].first(), "            TITULO / PARCELA            ");

    // Typed text searches the names: literally.
    tecla(tela, Qt::Key_Percent);
    EXPECT_TRUE(tela.titulos().empty());
    // Erasing the text brings both titles back.
    tecla(tela, Qt::Key_Backspace);
    EXPECT_EQ(tela.titulos().size(), 2u);

    // Title 1 is marked and the question answered yes, so F3 loads it into the sale and accepts
    // the window.
    tecla(tela, Qt::Key_B, Qt::ControlModifier);
    alerts.answer({true});
    tecla(tela, Qt::Key_F3);
    EXPECT_EQ(carregados, QList<qint64>{1});
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(alerts.texts(), QStringList{kv::customers::kPerguntaBaixarMarcados});
}

TEST_P(FrmcnfTest, APreSaleTerminalAndASettledTitleAreRefused)
{
    // On a pre-sale terminal, abrir refuses with an alert.
    ctx_->prevenda = true;
    Tfrmcnf::abrir(nullptr, *ctx_, 5, "JOSE DA SILVA");
    EXPECT_EQ(alerts.texts(), QStringList{kv::customers::kCnfNaoHabilitado});
    alerts.clear();

    Tfrmcnf tela(*ctx_, 5, "JOSE DA SILVA");
    tela.findChild<QComboBox*>()->setCurrentIndex(1);  // "Recebidas"
    // After Ctrl+C the list holds only the settled title, and F6 on it is refused without calling
    // pagar.
    tecla(tela, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(tela.titulos().size(), 1u);
    tecla(tela, Qt::Key_F6);
    EXPECT_TRUE(pagos.empty());
    EXPECT_EQ(alerts.texts(), QStringList{"Este título já foi baixado. Operação não permitida !!"});
}

INSTANTIATE_TEST_SUITE_P(Sqlite, FrmcnfTest, ::testing::Values(kv::data::Engine::SQLite), kv::test::engine_name);

} // namespace
