#include "documents/screens/frmtipoimpresso.h"

#include "support/ensure_application.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kv::documents {
namespace {

class FrmtipoimpressoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kv::test::ensure_application(); }

    void open(Tfrmtipoimpresso& janela)
    {
        janela.show();
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
};

TEST_F(FrmtipoimpressoTest, ShowsItsCaptionsAndHasNoCloseBox)
{
    Tfrmtipoimpresso janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Seleção do tipo de impressão"));
    EXPECT_EQ(janela.bt80mm->text(), QStringLiteral("1 - Mini impressora 80mm"));
    EXPECT_EQ(janela.btwindows->text(), QStringLiteral("3 - Impressora do windows"));
    EXPECT_EQ(janela.btvoltar->text(), QStringLiteral("ESC - Voltar"));
    EXPECT_FALSE(janela.windowFlags() & Qt::WindowCloseButtonHint);
    open(janela);
    EXPECT_FALSE(janela.close());
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.tipo(), Tfrmtipoimpresso::kNada);
}

TEST_F(FrmtipoimpressoTest, KeysChooseTheKindAndOthersDoNothing)
{
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificador;
        int tipo;
    } casos[] = {
        {Qt::Key_1, Qt::KeypadModifier, Tfrmtipoimpresso::kTexto80mm},
        {Qt::Key_3, Qt::KeypadModifier, Tfrmtipoimpresso::kGrafico},
        {Qt::Key_1, Qt::NoModifier, Tfrmtipoimpresso::kTexto80mm},
        {Qt::Key_3, Qt::NoModifier, Tfrmtipoimpresso::kGrafico},
        {Qt::Key_Escape, Qt::NoModifier, Tfrmtipoimpresso::kNada},
    };
    for (const auto& caso : casos) {
        Tfrmtipoimpresso janela;
        open(janela);
        for (const Qt::Key ignorada : {Qt::Key_2, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A}) {
            QTest::keyClick(&janela, ignorada);
            ASSERT_TRUE(janela.isVisible()) << ignorada;
        }
        QTest::keyClick(&janela, caso.tecla, caso.modificador);
        EXPECT_FALSE(janela.isVisible()) << caso.tecla;
        EXPECT_EQ(janela.tipo(), caso.tipo) << caso.tecla;
    }
}

} // namespace
} // namespace kv::documents
