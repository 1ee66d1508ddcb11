/*
 * Tests the discount conversions and the surcharge on a sale line. The table test feeds each
 * converter a gross amount and one typed figure. It expects the other two figures of Descontos
 * back, rounded to cents. AcrescimoTest seeds two goods lines in the local venda table. It then
 * checks which row acrescentar_ao_item changes and when it refuses.
 */
#include "closing/descontos.h"

#include "tests/closing/dados_fixture.h"

namespace {

using kv::closing::Descontos;

// One conversion case: the converter takes the gross amount first and the typed figure second, and
// esperado holds bruto, percentual, valor and liquido in that order.
struct Conversao {
    const char* nome;
    Descontos (*converter)(double, double);
    double bruto;
    double digitado;
    Descontos esperado;
};

TEST(Descontos, EachFieldGivesTheOtherTwoInCents)
{
    // Worked cases. 15% of 33.33 is 4.9995, which rounds to 5 and leaves 28.33. A value of 50 off
    // 150 is 33.333%, kept as 33.33. With a gross of zero the percent stays 0 and the net goes to
    // -5. A net above the gross gives a negative discount: 110 on 100 is -10 and -10%.
    const Conversao casos[] = {
        {"percentual", kv::closing::descontos_por_percentual, 100, 10, {100, 10, 10, 90}},
        {"percentual zero", kv::closing::descontos_por_percentual, 80, 0, {80, 0, 0, 80}},
        {"percentual em centavos", kv::closing::descontos_por_percentual, 33.33, 15, {33.33, 15, 5, 28.33}},
        {"valor", kv::closing::descontos_por_valor, 200, 30, {200, 15, 30, 170}},
        {"valor sobre bruto zero", kv::closing::descontos_por_valor, 0, 5, {0, 0, 5, -5}},
        {"liquido", kv::closing::descontos_por_liquido, 150, 100, {150, 33.33, 50, 100}},
        {"liquido acima do bruto", kv::closing::descontos_por_liquido, 100, 110, {100, -10, -10, 110}},
    };
    // Each field is compared on its own, and the case name is streamed into the failure so a
    // broken row can be told apart.
    for (const Conversao& caso : casos) {
        const Descontos d = caso.converter(caso.bruto, caso.digitado);
        EXPECT_DOUBLE_EQ(d.bruto, caso.esperado.bruto) << caso.nome;
        EXPECT_DOUBLE_EQ(d.percentual, caso.esperado.percentual) << caso.nome;
        EXPECT_DOUBLE_EQ(d.valor, caso.esperado.valor) << caso.nome;
        EXPECT_DOUBLE_EQ(d.liquido, caso.esperado.liquido) << caso.nome;
    }
}

class AcrescimoTest : public kv::test::DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        // Two goods lines (tipo 0) at 50 each, codes 1 and 2, inserted in that order, so code 2 is
        // the last goods line.
        for (int codigo : {1, 2})
            insertRow(local(), "venda", {{"codigo", codigo}, {"qtde", 1}, {"valor", 50}, {"liquido", 50},
                                         {"liquidou", 50}, {"bruto", 50}, {"tipo", 0}});
    }
};

TEST_P(AcrescimoTest, TheSurchargeGoesOnTheCurrentItemOrTheLastOne)
{
    // A non-zero rowid names the line to change: here the first one, code 1.
    const qint64 primeira = local().scalar("select min(rowid) from venda").toLongLong();
    // The 10 is added to valor, liquido, liquidou and bruto alike, taking each from 50 to 60.
    ASSERT_TRUE(kv::closing::acrescentar_ao_item(local(), primeira, 10));
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=1 and valor=60 and liquido=60 and liquidou=60 "
                             "and bruto=60"),
              1);
    // Rowid 0 picks the last goods line, so code 2 gets the 0.5.
    ASSERT_TRUE(kv::closing::acrescentar_ao_item(local(), 0, 0.5));
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=2 and valor=50.5 and bruto=50.5"), 1);

    local().exec("delete from venda");
    // With no lines left there is no line to carry it, and the call returns false.
    EXPECT_FALSE(kv::closing::acrescentar_ao_item(local(), 0, 10));
}

// Lines that are not goods sold come after the last one: the surcharge
// passes them by, and with no goods sold at all it is refused.
TEST_P(AcrescimoTest, OnlyGoodsSoldCarryTheSurcharge)
{
    // A returned line (tipo 2, negative liquido) and a line of tipo 1, both after the last goods
    // line.
    insertRow(local(), "venda", {{"codigo", 3}, {"qtde", 1}, {"valor", 20}, {"liquido", -20}, {"liquidou", 20},
                                 {"bruto", 20}, {"tipo", 2}, {"devolucao", true}});
    insertRow(local(), "venda", {{"codigo", 4}, {"qtde", 1}, {"valor", 30}, {"liquido", 30}, {"liquidou", 30},
                                 {"bruto", 30}, {"tipo", 1}});
    // With rowid 0 the surcharge skips the two later lines and lands on code 2, giving 55.
    ASSERT_TRUE(kv::closing::acrescentar_ao_item(local(), 0, 5));
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=2 and valor=55 and bruto=55"), 1);
    // Neither 20+5 nor 30+5 appears, so the non-goods lines are untouched.
    EXPECT_EQ(count(local(), "select count(*) from venda where valor in (25, 35)"), 0);
    const qint64 titulo = local().scalar("select rowid from venda where codigo=4").toLongLong();
    // Naming the tipo 1 row directly is refused too, not only passed over.
    EXPECT_FALSE(kv::closing::acrescentar_ao_item(local(), titulo, 5));

    local().exec("delete from venda where tipo=0");
    // Only the non-goods lines remain, so there is no target and nothing changes.
    EXPECT_FALSE(kv::closing::acrescentar_ao_item(local(), 0, 5));
    EXPECT_EQ(count(local(), "select count(*) from venda where valor in (25, 35)"), 0);
}

// The working sale is always on SQLite.
INSTANTIATE_TEST_SUITE_P(Local, AcrescimoTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
