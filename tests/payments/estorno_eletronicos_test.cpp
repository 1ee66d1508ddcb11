/*
 * Tests EstornoEletronicos, which walks the charged lines of the local venda1 table and reverses
 * each one through the matching EstornosPagamento callback. Card lines go through cartao, the
 * GATEWAY line through payer, and PIX through pix. The callbacks record every request and refuse
 * any key listed in recusar. Afterwards the tests check which lines still carry charge data and
 * what the last alert said. KV_BOTH_ENGINES runs every test on each engine.
 */
#include "payments/estorno_eletronicos.h"

#include "cartao_fixture.h"
#include "support/engines.h"

namespace {

using kv::payments::EstornoEletronicos;
using kv::payments::EstornosPagamento;

class EstornoEletronicosTest : public kv::test::CartaoTest {
protected:
    void SetUp() override
    {
        CartaoTest::SetUp();
        // Four lines in all: three charged ones with an NSU, and a cash line with no charge data
        // that the walk must skip.
        local().exec("insert into venda1 (forma,evento,valor,nsu,caut,rede,bandeira_cartao,tipo_integracao) values "
                     "('CARTAO',2,30,'000123','A1','REDE',5,1),('DINHEIRO',0,10,null,null,null,null,null),"
                     "('GATEWAY',8,12.5,'P77','B2','CIELO',1,1)");
        local().exec("insert into venda1 (forma,evento,valor,nsu,e2e,tipo_integracao) values "
                     "('PIX',9,20,'TX1','E2E1',1)");
        // Each callback records its request and succeeds unless its key is in recusar. The pix
        // callback is keyed by e2e and receives the value as text.
        estornos.cartao = [this](const QString& nsu, const QString& aut, const QString& rede, double valor) {
            pedidos << QStringLiteral("cartao %1 %2 %3 %4").arg(nsu, aut, rede).arg(valor);
            return !recusar.contains(nsu);
        };
        estornos.payer = [this](const QString& nsu, const QString& aut, const QString& forma, double valor) {
            pedidos << QStringLiteral("payer %1 %2 %3 %4").arg(nsu, aut, forma).arg(valor);
            return !recusar.contains(nsu);
        };
        estornos.pix = [this](const QString& e2e, const QString& valor) {
            pedidos << QStringLiteral("pix %1 %2").arg(e2e, valor);
            return !recusar.contains(e2e);
        };
    }
    QStringList cobradas()
    {
        QStringList nsus;
        // A line counts as charged while it has an NSU, listed in insertion order.
        for (const kv::data::Row& r : local().query("select nsu from venda1 where nsu is not null order by rowid"))
            nsus << r.toString("nsu");
        return nsus;
    }

    EstornosPagamento estornos;
    QStringList pedidos;
    QStringList recusar;
};

TEST_P(EstornoEletronicosTest, EachChargedLineIsReversedThroughItsInterfaceAndLosesItsCharge)
{
    EXPECT_TRUE(EstornoEletronicos(local(), alerts, estornos).estornar_cobrados());
    // Requests follow row order. The GATEWAY line goes through payer with its form name, and the
    // values print as 30, 12.5 and 20.
    EXPECT_EQ(pedidos, (QStringList{"cartao 000123 A1 REDE 30", "payer P77 B2 GATEWAY 12.5", "pix E2E1 20"}));
    EXPECT_TRUE(cobradas().isEmpty());
    EXPECT_TRUE(local().query("select * from venda1 where e2e is not null or caut is not null or "
                              "bandeira_cartao is not null or tipo_integracao is not null").empty());
    // Reversal clears the charge columns but keeps all four lines.
    EXPECT_EQ(local().scalar("select count(*) from venda1").toInt(), 4);
    // The message counts the three lines that were reversed.
    EXPECT_EQ(alerts.texts().last(), kv::payments::kEstornosConcluidos.arg(3));
}

TEST_P(EstornoEletronicosTest, AFailedReversalStopsTheWalkAndKeepsThatLineChargedSayingSo)
{
    recusar << "P77";
    // The card line is reversed first, the refusal of P77 stops the walk, and TX1 is never tried,
    // which makes two requests.
    EXPECT_FALSE(EstornoEletronicos(local(), alerts, estornos).estornar_cobrados());
    EXPECT_EQ(pedidos.size(), 2);
    EXPECT_EQ(cobradas(), (QStringList{"P77", "TX1"}));
    EXPECT_EQ(local().scalar("select caut from venda1 where nsu='P77'").toString(), "B2");
    // The alert shows the value with a decimal comma, as 12,50.
    EXPECT_EQ(alerts.texts().last(), kv::payments::kEstornoFalhou.arg(QStringLiteral("GATEWAY"),
                                                                      QStringLiteral("12,50"), QStringLiteral("P77")));

    // A terminal without the interface that charged a line cannot reverse it.
    estornos.cartao = nullptr;
    // Gives the card line an NSU again so it is charged. With cartao unset, the walk stops at that
    // line and all three lines stay charged.
    local().exec("update venda1 set nsu='000124' where forma='CARTAO'");
    recusar.clear();
    EXPECT_FALSE(EstornoEletronicos(local(), alerts, estornos).estornar_cobrados());
    EXPECT_EQ(cobradas(), (QStringList{"000124", "P77", "TX1"}));
}

KV_BOTH_ENGINES(EstornoEletronicosTest);

} // namespace
