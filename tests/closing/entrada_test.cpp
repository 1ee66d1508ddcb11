/*
 * Tests the down payment helpers. entrada_proposta splits a sale total into equal parts.
 * plano_da_entrada and ler_planos read the desdobra instalment plans. lancar_parcelas_entrada
 * turns a list of Parcela rows into local payment lines, with each form's evento from the formas
 * table. EntradaTest seeds two plans and two forms before each case.
 */
#include "closing/entrada.h"

#include "tests/closing/dados_fixture.h"

namespace {

TEST(EntradaProposta, TheSaleOverThePartsOrAllOfItForOnePart)
{
    EXPECT_DOUBLE_EQ(kv::closing::entrada_proposta(400, 4), 100);
    // 100 over 3 is 33.333…, kept to the cent as 33.33.
    EXPECT_DOUBLE_EQ(kv::closing::entrada_proposta(100, 3), 33.33);
    EXPECT_DOUBLE_EQ(kv::closing::entrada_proposta(250, 1), 250);
    // Zero parts must not divide: the whole total comes back, as with one part.
    EXPECT_DOUBLE_EQ(kv::closing::entrada_proposta(250, 0), 250);
}

class EntradaTest : public kv::test::DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        // Plan 3 has every option set, so each flag read back can be checked; plan 5 leaves them
        // at their defaults.
        insertRow(db(), "desdobra", {{"codigo", 3}, {"descricao", "3X COM ENTRADA"}, {"parcelas", 3},
                                     {"forma", "CREDIARIO"}, {"tipo", 1}, {"vencimento_dia", 10},
                                     {"inicio_parcelamento_mes_atual", 1}, {"aplicar_juro", true},
                                     {"com_entrada", true}});
        insertRow(db(), "desdobra", {{"codigo", 5}, {"descricao", "5X"}, {"parcelas", 5}, {"tipo", 1}});
        // DINHEIRO has evento 0 and CREDIARIO evento 1; no form named SEM CADASTRO exists.
        insertRow(db(), "formas", {{"descricao", "DINHEIRO"}, {"evento", 0}, {"atalho", "D"}});
        insertRow(db(), "formas", {{"descricao", "CREDIARIO"}, {"evento", 1}});
    }
};

TEST_P(EntradaTest, PlanByCodeElseTheFirstOne)
{
    const auto plano = kv::closing::plano_da_entrada(db(), 3);
    ASSERT_TRUE(plano);
    EXPECT_EQ(plano->parcelas, 3);
    EXPECT_TRUE(plano->com_entrada);
    EXPECT_TRUE(plano->aplicar_juro);
    EXPECT_EQ(plano->inicio_parcelamento_mes_atual, 1);
    // An unknown code falls back to the first plan, here code 3.
    EXPECT_EQ(kv::closing::plano_da_entrada(db(), 99)->codigo, 3);
    EXPECT_EQ(kv::closing::ler_planos(db()).size(), 2u);
    db().exec("delete from desdobra");
    // With no plans at all the result is empty rather than a fallback.
    EXPECT_FALSE(kv::closing::plano_da_entrada(db(), 3));
}

TEST_P(EntradaTest, EachRowBecomesALineOfItsFormsAction)
{
    const std::vector<kv::closing::Parcela> parcelas{{QDate(2026, 3, 20), 100, 100, "DINHEIRO"},
                                                     {QDate(2026, 4, 10), 150, 150, "CREDIARIO"},
                                                     {QDate(2026, 5, 10), 150, 150, "SEM CADASTRO"}};
    kv::closing::lancar_parcelas_entrada(local(), db(), parcelas);
    EXPECT_EQ(count(local(), "select count(*) from venda2"), 3);
    // The cash line is marked paid (pgto=1) and keeps its due date.
    EXPECT_EQ(count(local(), "select count(*) from venda1 where forma='DINHEIRO' and evento=0 and pgto=1 and "
                             "valor=100 and venc='2026-03-20'"),
              1);
    // Both 150 lines count here, so the unregistered SEM CADASTRO form is written like CREDIARIO:
    // evento 1, unpaid, with a payment booklet.
    EXPECT_EQ(count(local(), "select count(*) from venda1 where evento=1 and pgto=0 and imprimecarne=1 and valor=150"),
              2);
}

KV_BOTH_ENGINES(EntradaTest);

} // namespace
