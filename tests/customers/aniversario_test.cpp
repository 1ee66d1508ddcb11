/*
 * Checks regra_aniversario, which picks a birthday notice title from the birth date, today's date
 * and a mode number, and the text that prints a birth date. It also checks aviso_aniversario,
 * which loads a stored customer and applies the mode that le_alerta_aniver reads from the
 * terminal's path table, on both database engines.
 */
#include "customers/aviso_aniversario.h"

#include "tests/customers/customers_fixture.h"

#include <optional>

namespace {

using namespace kv::customers;

// Mode 1 matches only the day itself and mode 2 reaches six days ahead. Mode 3 reaches at least 14
// days ahead and mode 4 reaches 30 days but not 31. A birthday already past gives nothing. A 29
// February birthday counts on the 28th in common years only. Mode 5 always answers, even without a
// birth date, and modes 0 and 6 never do.
TEST(RegraAniversario, WindowsOfEachModeAcrossMonthsYearsAndLeapDays)
{
    const struct {
        QDate nascimento;
        QDate hoje;
        int modo;
        std::optional<QString> titulo;
    } casos[] = {
        {{1980, 3, 10}, {2026, 3, 10}, 1, kAniversarioHoje},
        {{1980, 3, 11}, {2026, 3, 10}, 1, std::nullopt},
        {{1980, 3, 10}, {2026, 3, 10}, 3, kAniversarioHoje},     // today comes first
        {{1980, 3, 16}, {2026, 3, 10}, 2, kAniversarioProximo},  // the 6th day ahead
        {{1980, 3, 17}, {2026, 3, 10}, 2, std::nullopt},
        {{1990, 1, 3}, {2026, 12, 28}, 2, kAniversarioProximo},  // over the year end
        {{1990, 1, 4}, {2026, 12, 28}, 2, std::nullopt},
        {{1990, 12, 27}, {2026, 12, 28}, 4, std::nullopt},       // just past
        {{1975, 2, 8}, {2026, 1, 25}, 3, kAniversarioProximo},   // over a month end
        {{1975, 3, 2}, {2027, 1, 31}, 4, kAniversarioProximo},   // past the whole of February
        {{1975, 3, 3}, {2027, 1, 31}, 4, std::nullopt},
        {{2000, 2, 29}, {2027, 2, 28}, 1, kAniversarioHoje},     // kept on the 28th in other years
        {{2000, 2, 29}, {2028, 2, 28}, 1, std::nullopt},
        {{2000, 2, 29}, {2028, 2, 29}, 1, kAniversarioHoje},
        {{2000, 2, 29}, {2027, 2, 20}, 3, kAniversarioProximo},
        {{}, {2026, 3, 10}, 2, std::nullopt},                     // no birth date
        {{}, {2026, 3, 10}, 5, kAniversarioSempre},
        {{1980, 3, 10}, {2026, 3, 10}, 0, std::nullopt},
        {{1980, 3, 10}, {2026, 3, 10}, 6, std::nullopt},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(regra_aniversario(caso.nascimento, caso.hoje, caso.modo), caso.titulo)
            << caso.nascimento.toString(Qt::ISODate).toStdString() << " on "
            << caso.hoje.toString(Qt::ISODate).toStdString() << " mode " << caso.modo;
}

TEST(RegraAniversario, BirthDateLine)
{
    EXPECT_EQ(texto_data_nascimento({1980, 3, 5}), "Data de nascimento é: 05/03/1980");
}

// The clock, the databases and add_cliente come from CustomersTest, and the macro at the end runs
// every test on both engines.
class AvisoAniversarioTest : public kv::test::CustomersTest {};

TEST_P(AvisoAniversarioTest, NoticeOfAStoredCustomerInTheTerminalsMode)
{
    // A birthday a few days after the fixture's today: mode 2 finds it ahead, and mode 1, for
    // today only, does not.
    add_cliente(5, "ANIVERSARIANTE", {{"dtnascim", QDate(1980, 3, 14)}});
    // The mode is kept in the local database, not in db(), and is read back before it is used.
    local().exec("insert into path (alerta_aniver) values (2)");
    const int modo = le_alerta_aniver(local());
    EXPECT_EQ(modo, 2);
    const auto aviso = aviso_aniversario(db(), 5, clock.today(), modo);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->titulo, kAniversarioProximo);
    EXPECT_EQ(aviso->codigo, 5);
    EXPECT_EQ(aviso->nome, "ANIVERSARIANTE");
    EXPECT_EQ(aviso->dtnascim, QDate(1980, 3, 14));
    EXPECT_FALSE(aviso_aniversario(db(), 5, clock.today(), 1));
    // An unknown customer code gives no notice even in mode 5, which otherwise always answers.
    EXPECT_FALSE(aviso_aniversario(db(), 404, clock.today(), 5));
}

KV_BOTH_ENGINES(AvisoAniversarioTest);

} // namespace
