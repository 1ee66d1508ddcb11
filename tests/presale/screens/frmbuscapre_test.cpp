#include "presale/screens/frmbuscapre.h"

#include "../presale_fixture.h"
#include "platform/local_data_folder_files.h"
#include "support/ensure_application.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

using kv::presale::Tfrmbuscapre;

class SemImpressao final : public kv::presale::ImpressaoPreVenda {
public:
    bool oferece(kv::presale::ImpressoPreVenda, bool) const override { return false; }
    void imprimir(kv::presale::ImpressoPreVenda, qint64, bool) override {}
};

// Pre-sales 1234 (JOAO DA SILVA) and 1235 (loaded), operated by ANA, who may
// not touch loaded pre-sales (245) unless a supervisor steps in.
class FrmbuscapreTest : public kv::test::PresaleTest {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void SetUp() override
    {
        PresaleTest::SetUp();
        db().exec("insert into acessos (codigo,acesso) values (7,211)");
        venda.Venda_Codigo_Cliente = "5";
        kv::presale::PreVendas pre(terminal());
        pre.salvar_prevenda(guardar("BALCAO"));
        venda.Venda_Codigo_Cliente.clear();
        pre.salvar_prevenda(guardar());
        db().exec("update pre set status='B' where numero=1235");
        ASSERT_TRUE(login("ANA", "a1"));
    }

    kv::presale::ContextoBuscaPre contexto()
    {
        return {db(), operador(), alerts, clock, arquivos, "CAIXA01", {}, impressao};
    }

    QList<qint64> listados(Tfrmbuscapre& janela)
    {
        QList<qint64> n;
        for (int i = 0; i < janela.dbgrid->rowCount(); ++i)
            n << janela.dbgrid->item(i, 0)->text().toLongLong();
        return n;
    }

    kv::platform::LocalDataFolderFiles arquivos{dir().filePath("dados")};
    SemImpressao impressao;
};

TEST_P(FrmbuscapreTest, TypedTextAndStatusKeysFilterAndEnterChoosesAnOpenOne)
{
    Tfrmbuscapre janela(contexto(), true, false, 0);
    janela.show();
    EXPECT_EQ(listados(janela), QList<qint64>{1234});
    QTest::keyClicks(janela.dbgrid, "jo");
    EXPECT_EQ(janela.edtprocura->text(), "JO");
    EXPECT_EQ(listados(janela), QList<qint64>{1234});
    QTest::keyClick(janela.dbgrid, Qt::Key_X);
    EXPECT_TRUE(listados(janela).isEmpty());
    QTest::keyClick(janela.dbgrid, Qt::Key_Backspace);
    QTest::keyClick(janela.dbgrid, Qt::Key_Backspace);
    QTest::keyClick(janela.dbgrid, Qt::Key_Backspace);
    QTest::keyClick(janela.dbgrid, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(listados(janela), (QList<qint64>{1234, 1235}));
    QTest::keyClick(janela.dbgrid, Qt::Key_F2);
    QTest::keyClick(janela.dbgrid, Qt::Key_Return);
    ASSERT_TRUE(janela.escolhida());
    EXPECT_EQ(janela.escolhida()->numero, 1234);
    EXPECT_FALSE(janela.escolhida()->recarregar);
}

TEST_P(FrmbuscapreTest, ALoadedOneLoadsAgainOnlyWithAccess245)
{
    Tfrmbuscapre janela(contexto(), true, false, 0);
    janela.show();
    QTest::keyClick(janela.dbgrid, Qt::Key_F3);
    ASSERT_EQ(listados(janela), QList<qint64>{1235});
    alerts.answer({true});
    prompt().cancela();
    QTest::keyClick(janela.dbgrid, Qt::Key_Return);
    EXPECT_FALSE(janela.escolhida());
    EXPECT_EQ(alerts.texts().last(), kv::presale::kNaoAutorizado);
}

KV_BOTH_ENGINES(FrmbuscapreTest);

} // namespace
