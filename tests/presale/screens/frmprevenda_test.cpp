#include "presale/screens/frmfimo.h"
#include "presale/screens/frmprevenda.h"

#include "documents/documentos_da_venda.h"
#include "platform/scripted_alerts.h"
#include "support/ensure_application.h"
#include "ui/funcao_indisponivel.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::presale {
namespace {

// Prints only the ticket, and records what it printed.
class ImpressaoGravada final : public ImpressaoPreVenda {
public:
    bool oferece(ImpressoPreVenda impresso, bool) const override
    {
        return impresso == ImpressoPreVenda::Ticket80mm || impresso == ImpressoPreVenda::GraficoPrimeiroModelo;
    }
    void imprimir(ImpressoPreVenda impresso, qint64 numero, bool orcamento) override
    {
        impressos.push_back({impresso, numero, orcamento});
    }
    struct Impresso {
        ImpressoPreVenda impresso;
        qint64 numero;
        bool orcamento;
        bool operator==(const Impresso&) const = default;
    };
    std::vector<Impresso> impressos;
};

class FrmprevendaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }
    ImpressaoGravada impressao;
    platform::ScriptedAlerts alerts;
};

TEST_F(FrmprevendaTest, DigitKeysPressTheChoicesAndWhatIsNotPrintedHereSaysSo)
{
    Tfrmprevenda janela(1234, impressao, alerts);
    EXPECT_EQ(janela.windowTitle(), "Pré Venda");
    EXPECT_EQ(janela.botao("btticket")->text(), "5 - TICKET 80 mm");
    EXPECT_FALSE(janela.botao("bt80mm")->isEnabled());
    QTest::keyClick(&janela, Qt::Key_5);
    QTest::keyClick(&janela, Qt::Key_2);
    EXPECT_EQ(impressao.impressos, (std::vector<ImpressaoGravada::Impresso>{{ImpressoPreVenda::Ticket80mm, 1234, false}}));
    EXPECT_EQ(alerts.texts(), QStringList{app::kFuncaoIndisponivel});

    // With no pre-sale stored, the 80-mm prints refuse.
    alerts.clear();
    Tfrmprevenda semNumero(0, impressao, alerts);
    QTest::keyClick(&semNumero, Qt::Key_5);
    EXPECT_EQ(alerts.texts(), QStringList{kSemPreVendaParaImprimir});
    EXPECT_EQ(impressao.impressos.size(), 1u);
}

TEST_F(FrmprevendaTest, TheQuoteWindowInReturnsModeRefusesTheGraphicPrint)
{
    Tfrmfimo orcamento(1235, false, impressao, alerts);
    EXPECT_EQ(orcamento.windowTitle(), "Orçamento");
    QTest::keyClick(&orcamento, Qt::Key_1);
    ASSERT_EQ(impressao.impressos.size(), 1u);
    EXPECT_TRUE(impressao.impressos[0].orcamento);

    Tfrmfimo devolucao(1235, true, impressao, alerts);
    EXPECT_EQ(devolucao.windowTitle(), "Devolução");
    QTest::keyClick(&devolucao, Qt::Key_1);
    EXPECT_EQ(alerts.texts(), QStringList{kRecursoIndisponivelNoModo});
    EXPECT_EQ(impressao.impressos.size(), 1u);
}

} // namespace
} // namespace kv::presale
