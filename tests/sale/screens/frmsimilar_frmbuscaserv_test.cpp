// The similarity table and the service search, driven by keys.

#include "sale/screens/frmbuscaserv.h"
#include "sale/screens/frmsimilar.h"
#include "sale/screens/produtos_model.h"
#include "tests/sale/screens/busca_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace kv::test {
namespace {

using sale::ProdutoCadastro;
using sale::Tfrmbuscaserv;
using sale::Tfrmsimilar;

// Fixture for the similarity table, with five products: codes 1 to 3 share the similarity code
// "000010" and codes 4 and 5 have none, so only the first three are similar to one another.
class FrmsimilarTest : public BuscaTest {
protected:
    void SetUp() override
    {
        BuscaTest::SetUp();
        // Only product 1 carries a price, discount and second reference. The test expects a
        // minimum of "45,00" from price 50 and discount 10, which is 50 less 10 percent, and
        // "LX-9" in the references label.
        produto(1, "OD-15", "OLEO DIESEL 15W40",
                {{"similar", "000010"}, {"venda", 50.0}, {"desconto", 10.0}, {"ref2", "LX-9"}, {"produto", "diesel"}});
        produto(2, "OM-5", "OLEO MOTOR 5W30", {{"similar", "000010"}});
        produto(3, "OS-1", "OLEO SINTETICO", {{"similar", "000010"}});
        // With empty extra fields these products have no similarity code, so opening product 4
        // must list nothing.
        produto(4, "PAR-8", "PARAFUSO 8MM", {});
        produto(5, "PAR-9", "PARAFUSO 9MM", {});
    }

    // Dereferences the lookup result directly, so callers pass only codes inserted in SetUp.
    ProdutoCadastro cadastro(int codigo) { return *sale::ProductLookup(db()).por_codigo(codigo); }

    // Shows the window so that key clicks reach it, and replaces lista_ with this window's grid.
    // Each call therefore repoints atual() and the key clicks at the newest window.
    std::unique_ptr<Tfrmsimilar> abrir(int codigo)
    {
        auto janela = std::make_unique<Tfrmsimilar>(contexto(), cadastro(codigo));
        janela->show();
        lista_ = janela->findChild<QTableView*>(QStringLiteral("dbgridsimilar"));
        return janela;
    }
    // Gives 0 when the model returns no product for the current row, as on an empty list. The cast
    // assumes the grid's model is a ProdutosModel.
    int atual() const
    {
        const auto p = static_cast<sale::ProdutosModel*>(lista_->model())->produto(lista_->currentIndex().row());
        return p ? p->codigo : 0;
    }

    QTableView* lista_ = nullptr;
};

// Opening product 1 lists the three similar products with the cursor on the last one, code 3. Up
// moves it to code 2, and Return picks that one.
TEST_P(FrmsimilarTest, OpensOnTheLastSimilarAndGivesThePick)
{
    auto janela = abrir(1);
    EXPECT_EQ(janela->windowTitle(), "Tabela de Similaridade");
    EXPECT_EQ(janela->findChild<QLabel*>("lbminimo")->text(), "45,00");
    EXPECT_EQ(janela->findChild<QLabel*>("lbrefs")->text().simplified(), "LX-9");
    EXPECT_EQ(lista_->model()->rowCount(), 3);
    EXPECT_EQ(atual(), 3);
    QTest::keyClick(lista_, Qt::Key_Up);
    QTest::keyClick(lista_, Qt::Key_Return);
    ASSERT_TRUE(janela->escolhido());
    EXPECT_EQ(janela->escolhido()->codigo, 2);
}

TEST_P(FrmsimilarTest, NothingChosenWhenGoneBackDeletedOrWithoutCode)
{
    {
        auto janela = abrir(1);
        QTest::keyClick(lista_, Qt::Key_Escape);
        EXPECT_EQ(janela->escolhido(), std::nullopt);
    }
    {
        auto janela = abrir(1);
        // The row is marked deleted after the window has read its list. Return then closes the
        // window without a pick, because the choice is rechecked against the database.
        db().exec("update produtos set apagado=? where codigo=3", {true});
        QTest::keyClick(lista_, Qt::Key_Return);
        EXPECT_FALSE(janela->isVisible());
        EXPECT_EQ(janela->escolhido(), std::nullopt) << "deleted since the list was read";
    }
    auto janela = abrir(4);
    EXPECT_EQ(lista_->model()->rowCount(), 0) << "products without a similarity code are not similar";
    QTest::keyClick(lista_, Qt::Key_Return);
    EXPECT_EQ(janela->escolhido(), std::nullopt);
    // The grid layout file is expected in the terminal folder by this point.
    EXPECT_TRUE(QFile::exists(pasta_terminal() + "/gridbuscasimilareskv.cnf"));
}

// Fixture for the service search, with six services all priced 30.
class FrmbuscaservTest : public BuscaTest {
protected:
    void SetUp() override
    {
        BuscaTest::SetUp();
        servico(1, "TROCA DE OLEO", "MECANICA", "MOTOR");
        // These descriptions are chosen so that literal matching shows: "100%" must not match
        // "1000", and "D'AGUA" must not match "DXAGUA".
        servico(2, "TROCA 100%", "MECANICA", "");
        servico(3, "TROCA 1000", "MECANICA", "");
        servico(4, "ALINHAMENTO", "PNEUS", "GEOMETRIA");
        servico(5, "LAVAGEM D'AGUA", "LIMPEZA", "");
        servico(6, "LAVAGEM DXAGUA", "LIMPEZA", "");
    }

    void servico(int codigo, const QString& descricao, const QString& grupo, const QString& subgrupo)
    {
        inserir("servicos", {{"codigo", codigo},
                             {"descricao", descricao},
                             {"valor", 30.0},
                             {"grupo", grupo},
                             {"subgrupo", subgrupo}});
    }

    std::unique_ptr<Tfrmbuscaserv> abrir()
    {
        auto janela = std::make_unique<Tfrmbuscaserv>(contexto());
        janela->show();
        lista_ = janela->findChild<QTableWidget*>(QStringLiteral("dbgridserv"));
        return janela;
    }
    // Codes in display order, read from column 0 of every row.
    QList<int> codigos() const
    {
        QList<int> out;
        for (int i = 0; i < lista_->rowCount(); ++i)
            out << lista_->item(i, 0)->text().toInt();
        return out;
    }
    // Gives 0 when the grid has no current row, which is the case after a filter leaves it empty.
    int atual() const { return lista_->currentRow() < 0 ? 0 : lista_->item(lista_->currentRow(), 0)->text().toInt(); }

    QTableWidget* lista_ = nullptr;
};

TEST_P(FrmbuscaservTest, TypingPositionsOrFiltersByWordsTakenLiterally)
{
    auto janela = abrir();
    // Initial order is by description: ALINHAMENTO, LAVAGEM D'AGUA, LAVAGEM DXAGUA, TROCA 100%,
    // TROCA 1000, TROCA DE OLEO.
    const QList<int> todos{4, 5, 6, 2, 3, 1};
    ASSERT_EQ(codigos(), todos);

    const struct {
        const char* digitado;
        QList<int> lista;
        int atual;
    } casos[] = {
        {"troca", todos, 2},         // the first description beginning with it
        {"troca de", todos, 1},
        {"geom", {4}, 4},            // a word of the subgroup
        {"100%", {2}, 2},            // "%" is not a wildcard: TROCA 1000 stays out
        {"mecanica", {2, 3, 1}, 2},  // a word of the group
        {"mecanica 1000", {}, 0},    // all the words in one of the columns
        {"d'agua", {5}, 5},          // the quote is a character of the word
        {"*lav*", {5, 6}, 5},        // asterisks are dropped
        {"x_", {}, 0},
    };
    // Each case presses F12 first, which the check after the loop shows brings back the full list,
    // and then types the text into the grid. Text matching the start of a description only moves
    // the cursor, while other words filter on description, group or subgroup.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        QTest::keyClick(lista_, Qt::Key_F12);
        QTest::keyClicks(lista_, QString::fromUtf8(caso.digitado));
        EXPECT_EQ(codigos(), caso.lista);
        EXPECT_EQ(atual(), caso.atual);
    }
    QTest::keyClick(lista_, Qt::Key_F12);
    EXPECT_EQ(codigos(), todos);
    // None of the odd inputs, such as quotes, percent signs or underscores, may raise an alert.
    EXPECT_TRUE(alerts_.texts().isEmpty());
}

TEST_P(FrmbuscaservTest, OrderKeysEnterAndEsc)
{
    {
        auto janela = abrir();
        // F7 orders by code and keeps the cursor on the service that was current, code 4, which
        // was first in description order.
        QTest::keyClick(lista_, Qt::Key_F7);
        EXPECT_EQ(codigos(), (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(atual(), 4) << "the order changes under the current service";
        QTest::keyClick(lista_, Qt::Key_F9);
        // After F9 the rows follow group order LIMPEZA, MECANICA, PNEUS.
        EXPECT_EQ(codigos(), (QList<int>{5, 6, 1, 2, 3, 4}));
        // Typed text that starts a description positions the cursor on the first match, here code
        // 5, without filtering.
        QTest::keyClicks(lista_, "LAVAGEM D");
        EXPECT_EQ(atual(), 5);
        QTest::keyClick(lista_, Qt::Key_Return);
        EXPECT_EQ(janela->escolhido(), 5);
    }
    auto janela = abrir();
    QTest::keyClick(lista_, Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->escolhido(), std::nullopt);
    // The service grid keeps its own layout file, separate from the similarity grid's.
    EXPECT_TRUE(QFile::exists(pasta_terminal() + "/gridbuscaservf.cnf"));
}

KV_BOTH_ENGINES(FrmsimilarTest);
KV_BOTH_ENGINES(FrmbuscaservTest);

} // namespace
} // namespace kv::test
