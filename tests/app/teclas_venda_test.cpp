// The key table of the sale screen and where its controls stand.

#include "app/princ/layout_tela.h"
#include "app/princ/teclas_venda.h"

#include <gtest/gtest.h>

namespace kv::app {
namespace {

// Each row is one key and its modifiers, followed by the command expected with focus on the code
// field, on another field and on the grid, in that order; the fourth argument false keeps every
// row in full mode.
TEST(TeclasVenda, SameKeyByFocusedField)
{
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        ComandoTecla codigo, campo, grade;
    };
    using C = ComandoTecla;
    const Caso casos[] = {
        {Qt::Key_Return, {}, C::ResolverCodigo, C::AvancarCampo, C::EditarLinha},
        {Qt::Key_Escape, {}, C::FocoGrade, C::FocoGrade, C::LimparItem},
        {Qt::Key_Delete, {}, C::Campo, C::Campo, C::ExcluirLinha},
        {Qt::Key_F3, {}, C::Indisponivel, C::BalancaCampo, C::Nenhum},
        {Qt::Key_F4, {}, C::Conferencia, C::Nenhum, C::Nenhum},
        {Qt::Key_F7, {}, C::Orcamentos, C::Nenhum, C::Nenhum},
        {Qt::Key_F8, {}, C::Indisponivel, C::Orcamentos, C::Orcamentos},
        {Qt::Key_F9, {}, C::PreVendas, C::PreVendas, C::PreVendas},
        {Qt::Key_PageDown, {}, C::Nenhum, C::Indisponivel, C::Nenhum},
        {Qt::Key_F10, {}, C::ConsultaPreco, C::Nenhum, C::Nenhum},
        {Qt::Key_F12, {}, C::Vendedor, C::Nenhum, C::RepetirVenda},
        {Qt::Key_L, Qt::ControlModifier, C::LimparVenda, C::Nenhum, C::Nenhum},
        {Qt::Key_Up, {}, C::CampoAnterior, C::CampoAnterior, C::Campo},
        {Qt::Key_A, {}, C::Campo, C::Campo, C::Campo},
    };
    for (const Caso& c : casos) {
        // The key number goes into the trace, so a failed expectation names the row it came from.
        SCOPED_TRACE(c.tecla);
        EXPECT_EQ(comando_da_tecla(c.tecla, c.mod, FocoTecla::Codigo, false), c.codigo);
        EXPECT_EQ(comando_da_tecla(c.tecla, c.mod, FocoTecla::Campo, false), c.campo);
        EXPECT_EQ(comando_da_tecla(c.tecla, c.mod, FocoTecla::Grade, false), c.grade);
    }
    // Quick mode alone turns Return on the grid from EditarLinha into LimparItem.
    EXPECT_EQ(comando_da_tecla(Qt::Key_Return, {}, FocoTecla::Grade, true), C::LimparItem) << "quick mode";
}

// The two sizes show the controls anchored to the right and bottom edges: from 1024x700 to
// 1600x900, edtref moves from (20, 397) to (596, 597), that is by 1600-1024 = 576 across and
// 900-700 = 200 down.
TEST(LayoutTela, FromTheRightAndBottomEdges)
{
    const LayoutTela pequena = calcula_layout(1024, 700, false, true);
    EXPECT_EQ(pequena.controles["edtref"].topLeft(), QPoint(20, 397));
    EXPECT_EQ(pequena.controles["edtdescricao"].topLeft(), QPoint(229, 397));
    EXPECT_EQ(pequena.controles["edtsubtotal"].topLeft(), QPoint(809, 451));
    EXPECT_EQ(pequena.controles["dbgridprod"].left(), 296) << "never left of 296";
    // QRect::right() is left + width - 1, so the grid stops 28 px short of the right edge: 995 on
    // a 1024-wide screen.
    EXPECT_EQ(pequena.controles["dbgridprod"].right(), 1024 - 28 - 1);
    // The grid's height is the screen height less 458, which is 242 at 700 high.
    EXPECT_EQ(pequena.controles["dbgridprod"].height(), 700 - 458);
    // The payment field starts 250 px from the right edge: 774 at 1024.
    EXPECT_EQ(pequena.rodape["edtpgto"].left(), 1024 - 250);

    const LayoutTela grande = calcula_layout(1600, 900, false, true);
    EXPECT_EQ(grande.controles["edtref"].topLeft(), QPoint(596, 597));
    EXPECT_EQ(grande.controles["dbgridprod"].left(), 596);
    EXPECT_EQ(calcula_layout(1600, 900, true, true).controles["dbgridprod"].left(), 10) << "with the logo";
    // With no tele-delivery panel beside it, the grid takes the whole width.
    const LayoutTela semPainel = calcula_layout(1600, 900, false, false);
    // Without the panel the grid starts at 10 at any width, the same place the third flag gives it
    // at 1600.
    EXPECT_EQ(semPainel.controles["dbgridprod"].left(), 10);
    EXPECT_EQ(semPainel.controles["dbgridprod"].right(), 1600 - 28 - 1);
}

} // namespace
} // namespace kv::app
