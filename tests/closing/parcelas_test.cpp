/*
 * Checks the instalment helpers of kv::closing against a fixed today of 10/03/2026. desdobrar
 * splits an amount into rows spaced by days. desdobrar_plano splits it over a monthly plan whose
 * dates come from primeiro_vencimento_mensal and vencimentos_mensais. parcelas_com_entrada puts a
 * down payment on the first row. Values are compared as two-decimal text and dates as dd/MM/yyyy,
 * so each expectation pins the rounding to the cent and the exact calendar day.
 */
#include "closing/parcelas.h"

#include "core/numbers.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using kv::closing::Parcela;
using kv::closing::PlanoParcelamento;

// Formats each row's valor with NumberRule::Dec2, which the expectations show as "33,34", so a
// comparison fails on a one-cent difference and not on float noise.
QStringList valores(const std::vector<Parcela>& parcelas)
{
    QStringList texts;
    for (const Parcela& p : parcelas)
        texts << kv::core::format_number(p.valor, kv::core::NumberRule::Dec2);
    return texts;
}

QStringList datas(const std::vector<QDate>& vencimentos)
{
    QStringList texts;
    for (const QDate& d : vencimentos)
        texts << d.toString("dd/MM/yyyy");
    return texts;
}

// The third argument goes to inicio_parcelamento_mes_atual. The cases show that 1 pushes the first
// due date into the next month even when the day is still ahead: mensal(4, 10, 1) from 10/03
// starts on 10/04.
PlanoParcelamento mensal(int parcelas, int dia, int inicioProximoMes)
{
    PlanoParcelamento plano;
    plano.parcelas = parcelas;
    plano.tipo = 1;
    plano.vencimento_dia = dia;
    plano.inicio_parcelamento_mes_atual = inicioProximoMes;
    plano.forma = "CREDIARIO";
    return plano;
}

// A fixed date, so no expected date or interest depends on the clock.
const QDate hoje(2026, 3, 10);

TEST(Parcelas, ManualSplitGivesTheLeftOverCentToTheFirstPart)
{
    // Dates are counted in days, not months: 30, 60 and 90 days after 10/03/2026 give 09/04, 09/05
    // and 08/06. 100,00 / 3 leaves one cent over, and this split puts it on the first row.
    const auto linhas = kv::closing::desdobrar(hoje, 3, 30, 30, 0, 0, 100.0, "CREDIARIO");
    EXPECT_EQ(valores(linhas), (QStringList{"33,34", "33,33", "33,33"}));
    EXPECT_EQ(datas({linhas[0].venc, linhas[1].venc, linhas[2].venc}),
              (QStringList{"09/04/2026", "09/05/2026", "08/06/2026"}));
    // vlnominal holds the share before any interest, here equal to valor because no rate is given.
    EXPECT_DOUBLE_EQ(linhas[2].vlnominal, 33.33);
    EXPECT_EQ(linhas[0].forma, "CREDIARIO");
}

TEST(Parcelas, ManualSplitWithInterestSpreadsThreeSixAndNinePercentOfEachThird)
{
    // 33,33 at 3 % a month for 30, 60 and 90 days: 1,00 + 2,00 + 3,00 over three parts.
    const auto linhas = kv::closing::desdobrar(hoje, 3, 30, 30, 0, 3, 100.0, "CREDIARIO");
    EXPECT_EQ(valores(linhas), (QStringList{"35,34", "35,33", "35,33"}));
    // The three rows add to 106,00, which is the 100,00 split plus 2,00 of interest on each row.
    EXPECT_DOUBLE_EQ(kv::closing::soma_parcelas(linhas), 106.0);
    EXPECT_DOUBLE_EQ(linhas[0].vlnominal, 33.33);
}

TEST(Parcelas, PlanSplitGivesTheLeftOverCentToTheLastPart)
{
    const PlanoParcelamento plano = mensal(3, 15, 0);
    // Day 15 is still ahead of 10/03 and the plan starts this month, so the first date is
    // 15/03/2026.
    const QDate r = kv::closing::primeiro_vencimento_mensal(hoje, plano);
    // A 2.0 rate is passed, but aplicar_juro is not set, so the values stay at the bare split.
    const auto linhas = kv::closing::desdobrar_plano(hoje, plano, r, 100.0, 2.0);
    EXPECT_EQ(valores(linhas), (QStringList{"33,33", "33,33", "33,34"}));
    EXPECT_EQ(datas({linhas[0].venc, linhas[1].venc, linhas[2].venc}),
              (QStringList{"15/03/2026", "15/04/2026", "15/05/2026"}));
}

TEST(Parcelas, PlanInterestIsSpreadEvenlyAndAddsUpToTheCent)
{
    PlanoParcelamento plano = mensal(4, 10, 1);
    plano.aplicar_juro = true;
    const QDate r = kv::closing::primeiro_vencimento_mensal(hoje, plano);
    const auto linhas = kv::closing::desdobrar_plano(hoje, plano, r, 400.0, 2.0);
    // 100,00 each for 31, 61, 92 and 122 days at 2 % a month: 20,40 of interest.
    EXPECT_EQ(valores(linhas), (QStringList{"105,10", "105,10", "105,10", "105,10"}));
    // The four terms add to 306 days. 100,00 × 2 % × 306 / 30 gives the 20,40, and an even spread
    // puts 5,10 on each row while vlnominal stays at 100,00.
    EXPECT_DOUBLE_EQ(linhas[3].vlnominal, 100.0);
}

TEST(Parcelas, MonthlyDatesKeepTheDayOrTheMonthsLastDay)
{
    struct Caso {
        const char* nome;
        QDate hoje;
        PlanoParcelamento plano;
        int n;
        QStringList esperado;
    };
    // Day 31 is clamped to the month's last day (28/02, 30/04) but comes back to 31 in the next
    // long month, so each date is taken from the plan's day and not from the previous date. A day
    // already past on 20/03 moves to April, and a start next month from 20/11 crosses into 2027.
    const Caso casos[] = {
        {"day 31 from February", QDate(2026, 2, 5), mensal(6, 31, 0), 6,
         {"28/02/2026", "31/03/2026", "30/04/2026", "31/05/2026", "30/06/2026", "31/07/2026"}},
        {"day already gone this month", QDate(2026, 3, 20), mensal(2, 10, 0), 2, {"10/04/2026", "10/05/2026"}},
        {"next month across the year end", QDate(2026, 11, 20), mensal(3, 5, 1), 3,
         {"05/12/2026", "05/01/2027", "05/02/2027"}},
    };
    for (const Caso& caso : casos) {
        const QDate r = kv::closing::primeiro_vencimento_mensal(caso.hoje, caso.plano);
        EXPECT_EQ(datas(kv::closing::vencimentos_mensais(caso.hoje, caso.plano, r, caso.n)), caso.esperado)
            << caso.nome;
    }
}

TEST(Parcelas, ThirtyMonthlyPartsCrossTwoYearEndsWithNoMonthSkipped)
{
    const PlanoParcelamento plano = mensal(30, 31, 1);
    const QDate inicio(2026, 11, 30);
    const auto vencimentos =
        kv::closing::vencimentos_mensais(inicio, plano, kv::closing::primeiro_vencimento_mensal(inicio, plano), 30);
    // 30 parts from 30/11/2026 starting next month: the first is 31/12/2026, the third clamps to
    // 28/02/2027 and the last is 31/05/2029.
    ASSERT_EQ(vencimentos.size(), 30u);
    EXPECT_EQ(vencimentos.front(), QDate(2026, 12, 31));
    EXPECT_EQ(vencimentos[2], QDate(2027, 2, 28));
    EXPECT_EQ(vencimentos.back(), QDate(2029, 5, 31));
    // Every consecutive pair must be exactly one calendar month apart, so a clamp never skips or
    // repeats a month.
    for (std::size_t i = 1; i < vencimentos.size(); ++i) {
        const int meses = (vencimentos[i].year() - vencimentos[i - 1].year()) * 12 + vencimentos[i].month() -
                          vencimentos[i - 1].month();
        EXPECT_EQ(meses, 1) << i;
    }
}

TEST(Parcelas, ADatePickedByTheOperatorIsKept)
{
    const PlanoParcelamento plano = mensal(2, 32, 0);
    // Day 32 fits no month, yet the explicit first date 05/04 is used, and the second row follows
    // one month later on the same day.
    const auto linhas = kv::closing::desdobrar_plano(hoje, plano, QDate(2026, 4, 5), 50.0, 0);
    EXPECT_EQ(datas({linhas[0].venc, linhas[1].venc}), (QStringList{"05/04/2026", "05/05/2026"}));
    // With day 40 the proposal is 09/04/2026, which is 30 days after hoje.
    EXPECT_EQ(kv::closing::proposta_primeiro_vencimento(hoje, mensal(2, 40, 1)), QDate(2026, 4, 9));
}

TEST(Parcelas, NoInstalmentsOrNoAmountGiveNoRows)
{
    // Zero parts or a zero amount give an empty vector and no zero-valued rows.
    EXPECT_TRUE(kv::closing::desdobrar(hoje, 0, 30, 30, 0, 0, 100.0, "X").empty());
    EXPECT_TRUE(kv::closing::desdobrar(hoje, 2, 30, 30, 0, 0, 0.0, "X").empty());
    EXPECT_TRUE(kv::closing::desdobrar_plano(hoje, mensal(0, 10, 0), hoje, 100.0, 0).empty());
}

TEST(Parcelas, DownPaymentThenTheRestOverTheOtherParts)
{
    const PlanoParcelamento plano = mensal(4, 10, 1);
    const QDate r = kv::closing::primeiro_vencimento_mensal(hoje, plano);
    // The entry aggregate is value, date and payment form. 100,00 down leaves 300,00 over the
    // three other parts, only the entry row carries DINHEIRO, and the next row falls on the plan's
    // first date, 10/04.
    const auto linhas =
        kv::closing::parcelas_com_entrada(hoje, plano, r, {100.0, hoje, "DINHEIRO"}, 400.0, 2.0, false);
    ASSERT_TRUE(linhas);
    EXPECT_EQ(valores(*linhas), (QStringList{"100,00", "100,00", "100,00", "100,00"}));
    EXPECT_EQ((*linhas)[0].forma, "DINHEIRO");
    EXPECT_EQ((*linhas)[1].venc, QDate(2026, 4, 10));

    // With interest on, the entry stays at 100,00 while the remaining parts gain interest, so the
    // total goes above 400,00.
    const auto comJuro =
        kv::closing::parcelas_com_entrada(hoje, plano, r, {100.0, hoje, "DINHEIRO"}, 400.0, 2.0, true);
    ASSERT_TRUE(comJuro);
    EXPECT_EQ((*comJuro)[0].valor, 100.0);
    EXPECT_GT(kv::closing::soma_parcelas(*comJuro), 400.0);

    // One part: the whole sale on the entry row, whatever was typed.
    const auto umaParte =
        kv::closing::parcelas_com_entrada(hoje, mensal(1, 10, 1), r, {60.0, hoje, "DINHEIRO"}, 90.0, 0, false);
    ASSERT_TRUE(umaParte);
    EXPECT_EQ(valores(*umaParte), QStringList{"90,00"});
}

TEST(Parcelas, DownPaymentAboveTheSaleIsRefused)
{
    const PlanoParcelamento plano = mensal(3, 10, 1);
    // Refused: an entry one cent above the sale, a negative entry, and a plan with no parts; each
    // result tests false.
    EXPECT_FALSE(kv::closing::parcelas_com_entrada(hoje, plano, hoje, {100.01, hoje, "D"}, 100.0, 0, false));
    EXPECT_FALSE(kv::closing::parcelas_com_entrada(hoje, plano, hoje, {-1.0, hoje, "D"}, 100.0, 0, false));
    EXPECT_FALSE(kv::closing::parcelas_com_entrada(hoje, mensal(0, 10, 1), hoje, {10.0, hoje, "D"}, 100.0, 0, false));
}

} // namespace
