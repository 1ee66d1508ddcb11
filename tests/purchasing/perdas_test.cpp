#include "purchasing/perdas.h"

#include "support/engines.h"
#include "support/terminal_test.h"

namespace {

using kv::purchasing::ResultadoPerdas;

// ANA may write off losses (213), BRUNO may not; two products in stock.
class PerdasTest : public kv::test::TerminalTest {
protected:
    PerdasTest() : TerminalTest(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15))) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        create_shop_tables({"produtos", "prod1", "perdas"});
        db().exec("insert into funcion (codigo,nome,codenome,senha) values (7,'ANA','ANA','a1'),(8,'BRUNO','BRUNO','b2')");
        db().exec("insert into acessos (codigo,acesso) values (7,211),(8,211),(7,213)");
        db().exec("insert into produtos (codigo,descricao,qtde,custo,apagado,data_ultima_venda) values "
                  "(10,'ARROZ 5KG',20,15.5,false,'2026-03-01'),(11,'FEIJAO 1KG',8,6.25,false,'2026-03-01')");
        item(10, "ARROZ 5KG", 2, 22.9, 0);
        item(11, "FEIJAO 1KG", 1.5, 8.4, QVariant());
        item(0, "TAXA DE ENTREGA", 1, 5, 1);  // not goods: no loss
        local().exec("insert into venda1 (forma,valor) values ('DINHEIRO',55)");
    }

    void item(int codigo, const QString& descricao, double qtde, double valor, const QVariant& tipo)
    {
        insertRow(local(), "venda", {{"codigo", codigo}, {"descricao", descricao}, {"un", "UN"}, {"numero", "0001"},
                                     {"qtde", qtde}, {"valor", valor}, {"tipo", tipo}});
    }

    double estoque(int codigo) { return db().scalar("select qtde from produtos where codigo=?", {codigo}).toDouble(); }
    int linhas(kv::data::Connection& c, const char* tabela)
    {
        return c.scalar(QStringLiteral("select count(*) from %1").arg(tabela)).toInt();
    }
};

TEST_P(PerdasTest, EveryItemOfGoodsIsWrittenOffAndTheListEmptied)
{
    ASSERT_TRUE(login("ANA", "a1"));
    const auto r = kv::purchasing::lancar_perdas(db(), local(), operador(), clock.now());

    EXPECT_EQ(r.resultado, ResultadoPerdas::Lancadas);
    EXPECT_EQ(r.itens, 2);
    EXPECT_DOUBLE_EQ(estoque(10), 18);
    EXPECT_DOUBLE_EQ(estoque(11), 6.5);
    EXPECT_EQ(db().scalar("select data_ultima_venda from produtos where codigo=10").toDate(), QDate(2026, 3, 1));
    const auto perda = db().query_row("select * from perdas where codigo=11");
    ASSERT_TRUE(perda);
    EXPECT_DOUBLE_EQ(perda->toDouble("estoque"), 8);
    EXPECT_DOUBLE_EQ(perda->toDouble("estoqueatual"), 6.5);
    EXPECT_DOUBLE_EQ(perda->toDouble("custo"), 6.25);
    EXPECT_DOUBLE_EQ(perda->toDouble("venda"), 8.4);
    EXPECT_EQ(perda->toInt("funcion"), 7);
    EXPECT_EQ(perda->toString("similar"), "0001");
    EXPECT_EQ(perda->toDate("dt_lcto"), QDate(2026, 3, 14));
    EXPECT_EQ(linhas(local(), "venda"), 0);
    EXPECT_EQ(linhas(local(), "venda1"), 0);
}

TEST_P(PerdasTest, AListFromAServiceOrderOrARefusedAccessWritesNothing)
{
    local().exec("update venda set osnro=45 where codigo=10");
    ASSERT_TRUE(login("ANA", "a1"));
    auto r = kv::purchasing::lancar_perdas(db(), local(), operador(), clock.now());
    EXPECT_EQ(r.resultado, ResultadoPerdas::DadosDeOs);
    EXPECT_EQ(r.os, 45);

    local().exec("update venda set osnro=null");
    ASSERT_TRUE(login("BRUNO", "b2"));
    prompt().cancela();
    r = kv::purchasing::lancar_perdas(db(), local(), operador(), clock.now());
    EXPECT_EQ(r.resultado, ResultadoPerdas::NaoAutorizado);

    EXPECT_EQ(linhas(db(), "perdas"), 0);
    EXPECT_DOUBLE_EQ(estoque(10), 20);
    EXPECT_EQ(linhas(local(), "venda"), 3);
}

TEST_P(PerdasTest, AFailureHalfWayLeavesNoLossAndNoStockMoved)
{
    if (GetParam() != kv::data::Engine::SQLite)
        GTEST_SKIP() << "the failure is made by a SQLite trigger";
    db().exec("create trigger perdas_recusadas before insert on perdas when new.codigo=11 "
              "begin select raise(abort,'perda recusada'); end");
    ASSERT_TRUE(login("ANA", "a1"));
    EXPECT_ANY_THROW(kv::purchasing::lancar_perdas(db(), local(), operador(), clock.now()));
    EXPECT_EQ(linhas(db(), "perdas"), 0);
    EXPECT_DOUBLE_EQ(estoque(10), 20);
    EXPECT_EQ(linhas(local(), "venda"), 3);
}

KV_BOTH_ENGINES(PerdasTest);

}  // namespace
