#include "fiscal/nfe/totals.h"

#include <gtest/gtest.h>

namespace kv::fiscal {
namespace {

Det item(double vProd, double vDesc = 0, double vOutro = 0)
{
    Det det;
    det.prod.vProd = vProd;
    det.prod.vDesc = vDesc;
    det.prod.vOutro = vOutro;
    return det;
}

TEST(Totals, ItemValuesRoundToCentsBeforeSumming)
{
    // Three lines of 0.125 print as 0.12 each; the total must be 0.36, not 0.38.
    const Total t = sum_totals({item(0.125), item(0.125), item(0.125, 0.015, 1.005)});
    EXPECT_DOUBLE_EQ(t.icmsTot.vProd, 0.36);
    EXPECT_DOUBLE_EQ(t.icmsTot.vDesc, 0.02);
    EXPECT_DOUBLE_EQ(t.icmsTot.vOutro, 1.00);
    EXPECT_DOUBLE_EQ(t.icmsTot.vNF, 1.34);
    EXPECT_FALSE(t.icmsTot.vTotTrib);
    EXPECT_FALSE(t.ibsCbsTot);
    EXPECT_FALSE(t.vNFTot);
}

TEST(Totals, OwnOperationIcmsAndReformTaxesAddUp)
{
    Det taxed = item(100);
    taxed.imposto.icms.CST = QStringLiteral("00");
    taxed.imposto.icms.vBC = 100;
    taxed.imposto.icms.vICMS = 18;
    taxed.imposto.vTotTrib = 31.45;
    Det withheld = item(50);
    withheld.imposto.icms.CST = QStringLiteral("60");
    withheld.imposto.icms.vBC = 50;  // not an own-operation base: stays out of vBC
    GrupoIbsCbs g;
    g.vBC = 150;
    g.ibsUF.valor = 0.15;
    g.ibsUF.vDevTrib = 0.01;
    g.ibsMun.valor = 0.005;  // half a cent: rounds (NBR 5891) to nothing in the item and the total alike
    g.cbs.valor = 1.35;
    withheld.imposto.ibscbs = IbsCbs{QStringLiteral("000"), QStringLiteral("000001"), g};
    ImpostoSeletivo is;
    is.vIS = 2.50;
    withheld.imposto.is = is;

    const Total t = sum_totals({taxed, withheld});
    EXPECT_DOUBLE_EQ(t.icmsTot.vBC, 100);
    EXPECT_DOUBLE_EQ(t.icmsTot.vICMS, 18);
    EXPECT_DOUBLE_EQ(*t.icmsTot.vTotTrib, 31.45);
    EXPECT_DOUBLE_EQ(t.icmsTot.vNF, 150);
    ASSERT_TRUE(t.ibsCbsTot);
    EXPECT_DOUBLE_EQ(t.ibsCbsTot->vBCIBSCBS, 150);
    EXPECT_DOUBLE_EQ(t.ibsCbsTot->ibsUF.vDevTrib, 0.01);
    EXPECT_DOUBLE_EQ(t.ibsCbsTot->vIBS, 0.15);
    EXPECT_DOUBLE_EQ(t.ibsCbsTot->cbs.valor, 1.35);
    EXPECT_DOUBLE_EQ(*t.vIS, 2.50);
    EXPECT_DOUBLE_EQ(*t.vNFTot, 154.00);
    EXPECT_DOUBLE_EQ(valor_ibs(g), t.ibsCbsTot->vIBS);
}

// An item under IBS/CBS without rates (immune, not taxed) still makes the
// document carry the group's total, at zero.
TEST(Totals, IbsCbsTotalFollowsTheGroupEvenWithoutRates)
{
    Det immune = item(20);
    immune.imposto.ibscbs = IbsCbs{QStringLiteral("410"), QStringLiteral("410001"), std::nullopt};
    const Total t = sum_totals({item(10), immune});
    ASSERT_TRUE(t.ibsCbsTot);
    EXPECT_DOUBLE_EQ(t.ibsCbsTot->vBCIBSCBS, 0);
    EXPECT_DOUBLE_EQ(t.ibsCbsTot->vIBS, 0);
    EXPECT_DOUBLE_EQ(t.ibsCbsTot->cbs.valor, 0);
    EXPECT_DOUBLE_EQ(*t.vNFTot, 30);
    EXPECT_FALSE(sum_totals({item(10)}).ibsCbsTot);
}

}  // namespace
}  // namespace kv::fiscal
