#include "presale/screens/frmfimcompra.h"

#include "../presale_fixture.h"
#include "core/check_digits.h"
#include "support/ensure_application.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using kv::presale::Tfrmfimcompra;

// Pre-sale 1234 of the example sale; ANA's badge holds access 216, BRUNO's
// does not.
class FrmfimcompraTest : public kv::test::PresaleTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        PresaleTest::SetUp();
        db().exec("update funcion set id=? where codigo=7", {cracha(7)});
        db().exec("insert into funcion (codigo,nome,codenome,senha,id) values (8,'BRUNO','BRUNO','b2',?)", {cracha(8)});
        db().exec("insert into acessos (codigo,acesso) values (7,216),(8,211)");
        kv::presale::PreVendas(terminal()).salvar_prevenda(guardar());
        conferencia.emplace(local(), db());
    }

    void ler(Tfrmfimcompra& janela, const QString& codigo)
    {
        janela.edtidentificador->setFocus();
        janela.edtidentificador->setText(codigo);
        QTest::keyClick(janela.edtidentificador, Qt::Key_Return);
    }

    std::optional<kv::presale::ConferenciaPreVenda> conferencia;
};

TEST_P(FrmfimcompraTest, ABadgeWithoutAccessOrGoodsThatDoNotMatchKeepOkHidden)
{
    Tfrmfimcompra janela(*conferencia, alerts, clock);
    janela.show();
    ler(janela, cracha(8));
    EXPECT_EQ(alerts.texts().last(), kv::presale::kConferenteNaoEncontrado);

    local().exec("update venda set qtde=1 where codigo=10");  // one unit short
    ler(janela, "5200000012347");
    ler(janela, cracha(7));
    EXPECT_TRUE(janela.pnitens->isVisible());
    EXPECT_FALSE(janela.btok->isVisible());
    ler(janela, "");  // Enter on the empty field: "ENTER - Ok"
    EXPECT_EQ(alerts.texts().last(), kv::presale::kConferenciaPendente);
    EXPECT_FALSE(db().scalar("select conferencia_aprovada from pre where numero=1234").toBool());
    EXPECT_EQ(janela.result(), 0);
}

TEST_P(FrmfimcompraTest, MatchingGoodsAndAQualifiedBadgeApproveAtOnce)
{
    Tfrmfimcompra janela(*conferencia, alerts, clock);
    janela.show();
    ler(janela, cracha(7));
    ler(janela, "5200000012347");
    EXPECT_EQ(janela.result(), int(QDialog::Accepted));
    EXPECT_TRUE(db().scalar("select conferencia_aprovada from pre where numero=1234").toBool());
    EXPECT_EQ(db().scalar("select conferente from pre where numero=1234").toInt(), 7);
    EXPECT_EQ(linhas(local(), "venda"), 0);
}

KV_BOTH_ENGINES(FrmfimcompraTest);

} // namespace
