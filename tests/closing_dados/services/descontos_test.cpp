/*
 * Checks the discount conversions and the confirmation that moves a changed net value onto the
 * sale. The table test feeds each converter a gross value and one typed field, then compares all
 * four resulting fields. The fixture cases seed two working items of 50,00 and call
 * confirmar_descontos with the screen's values, which it updates in place.
 */
#include "closing/descontos.h"

#include "tests/closing_dados/dados_fixture.h"

namespace {

using kv::closing::Descontos;

// One case: a converter, the gross value, the figure typed in its field, and the whole expected
// result.
struct Conversao {
    const char* nome;
    Descontos (*converter)(double, double);
    double bruto;
    double digitado;
    Descontos esperado;
};

TEST(Descontos, EachFieldGivesTheOtherTwoInCents)
{
    // Worked: 15% of 33,33 is 4,9995, kept as 5,00, so the net is 28,33. 30,00 off 200,00 is 15%.
    // A net of 100,00 on 150,00 is 50,00 off, or 33,33%. On a zero gross the percentage stays 0
    // and the net goes negative; a net above the gross gives a negative discount.
    const Conversao casos[] = {
        {"percentual", kv::closing::descontos_por_percentual, 100, 10, {100, 10, 10, 90}},
        {"percentual zero", kv::closing::descontos_por_percentual, 80, 0, {80, 0, 0, 80}},
        {"percentual em centavos", kv::closing::descontos_por_percentual, 33.33, 15, {33.33, 15, 5, 28.33}},
        {"valor", kv::closing::descontos_por_valor, 200, 30, {200, 15, 30, 170}},
        {"valor sobre bruto zero", kv::closing::descontos_por_valor, 0, 5, {0, 0, 5, -5}},
        {"liquido", kv::closing::descontos_por_liquido, 150, 100, {150, 33.33, 50, 100}},
        {"liquido acima do bruto", kv::closing::descontos_por_liquido, 100, 110, {100, -10, -10, 110}},
    };
    for (const Conversao& caso : casos) {
        const Descontos d = caso.converter(caso.bruto, caso.digitado);
        EXPECT_DOUBLE_EQ(d.bruto, caso.esperado.bruto) << caso.nome;
        EXPECT_DOUBLE_EQ(d.percentual, caso.esperado.percentual) << caso.nome;
        EXPECT_DOUBLE_EQ(d.valor, caso.esperado.valor) << caso.nome;
        EXPECT_DOUBLE_EQ(d.liquido, caso.esperado.liquido) << caso.nome;
    }
}

class ConfirmarDescontosTest : public kv::test::DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        // Two items of 50,00 each, matching the screen's gross of 100,00.
        for (int codigo : {1, 2})
            insertRow(local(), "venda", {{"codigo", codigo}, {"qtde", 1}, {"valor", 50}, {"liquido", 50},
                                         {"liquidou", 50}, {"bruto", 50}});
    }

    kv::closing::ValoresDescontos tela{100, 0, 0, 100, 0};
};

TEST_P(ConfirmarDescontosTest, AHigherNetRaisesTheCurrentItemAndTheOperation)
{
    const qint64 primeira = local().scalar("select min(rowid) from venda").toLongLong();
    // A net of 110 against 100 is a 10,00 surcharge, added in full to the given row across its
    // four value columns.
    ASSERT_TRUE(kv::closing::confirmar_descontos(local(), primeira, 110, tela));
    EXPECT_DOUBLE_EQ(tela.acrescimo, 10);
    EXPECT_DOUBLE_EQ(tela.valor_operacao, 110);
    EXPECT_TRUE(tela.junta_descontos);
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=1 and valor=60 and liquido=60 and liquidou=60 "
                             "and bruto=60"),
              1);
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=2 and valor=50"), 1);

    // Without a current row the last line carries it.
    kv::closing::ValoresDescontos outra{100, 0, 0, 100, 0};
    // Row 0 names no item, so the 0,50 lands on the last one, code 2.
    ASSERT_TRUE(kv::closing::confirmar_descontos(local(), 0, 100.5, outra));
    EXPECT_EQ(count(local(), "select count(*) from venda where codigo=2 and valor=50.5"), 1);
}

TEST_P(ConfirmarDescontosTest, ALowerNetIsADiscountOnTheScreenAndTouchesNoItem)
{
    // With 4,00 of interest on screen, the net shown is the gross plus the interest.
    tela.edtvljuros = 4;
    tela.edtliquido = 104;
    // A net of 90 on a gross of 100 is a 10,00 discount, or 10%; the new net adds the 4,00
    // interest back, giving 94,00.
    ASSERT_TRUE(kv::closing::confirmar_descontos(local(), 0, 90, tela));
    EXPECT_DOUBLE_EQ(tela.edtdesconto, 10);
    EXPECT_DOUBLE_EQ(tela.edtvldesconto, 10);
    EXPECT_DOUBLE_EQ(tela.edtliquido, 94);
    EXPECT_DOUBLE_EQ(tela.acrescimo, 0);
    EXPECT_EQ(count(local(), "select count(*) from venda where valor=50"), 2);
}

TEST_P(ConfirmarDescontosTest, ASurchargeWithNoItemChangesNothing)
{
    local().exec("delete from venda");
    // With no row to carry it, the surcharge is refused and the screen's values stay as they were.
    EXPECT_FALSE(kv::closing::confirmar_descontos(local(), 0, 120, tela));
    EXPECT_DOUBLE_EQ(tela.acrescimo, 0);
    EXPECT_FALSE(tela.junta_descontos);
}

// The working sale is always on SQLite.
INSTANTIATE_TEST_SUITE_P(Local, ConfirmarDescontosTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engineName);

} // namespace
