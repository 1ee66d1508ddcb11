/*
 * Checks that the birthday notice built by aviso_aniversario for a customer born on 3 January
 * shows its title, code, name and formatted birth date, and that Esc closes it.
 */
#include "customers/screens/frmavisoaniver.h"

#include "tests/customers/screens/customer_windows_fixture.h"

#include <QLabel>

namespace {

using namespace kv::customers;
using kv::test::quando_abrir;

class AvisoAniversarioJanelaTest : public kv::test::CustomerWindowsTest {};

TEST_P(AvisoAniversarioJanelaTest, ShowsHeadlineCustomerAndBirthDateAndClosesWithEsc)
{
    add_cliente(9, "ANIVERSARIANTE", {{"dtnascim", QDate(1990, 1, 3)}});
    // Dec 28 with the 6-day window reaches the 3rd of January.
    const auto aviso = aviso_aniversario(db(), 9, {2026, 12, 28}, 2);
    // The notice is optional, and the window needs a real one, so the case stops here rather than
    // dereferencing an empty result.
    ASSERT_TRUE(aviso);
    bool visto = false;
    quando_abrir("frmavisoaniver", [&](QWidget* janela) {
        visto = true;
        EXPECT_EQ(janela->windowTitle(), "Atenção Aniversário Próximo");
        EXPECT_EQ(janela->findChild<QLabel*>("lbtitulo")->text(), "Aniversário do Cliente está próximo");
        EXPECT_EQ(janela->findChild<QLabel*>("lbcodigo")->text(), "9");
        EXPECT_EQ(janela->findChild<QLabel*>("lbnome")->text(), "ANIVERSARIANTE");
        EXPECT_EQ(janela->findChild<QLabel*>("lbnascimento")->text(), "Data de nascimento é: 03/01/1990");
        QTest::keyClick(janela, Qt::Key_Escape);
    });
    // mostrar returns only after the window has closed, so visto tells whether the handler ran at
    // all.
    Tfrmavisoaniver::mostrar(nullptr, *aviso);
    EXPECT_TRUE(visto);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, AvisoAniversarioJanelaTest, ::testing::Values(kv::data::Engine::SQLite),
                         kv::test::engine_name);

} // namespace
