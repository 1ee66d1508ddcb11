/*
 * Tests the listing of closed shifts against a filter of period, operator, terminal prefix, store
 * and register, on both database engines. The fixture seeds six shifts, and the helper reduces
 * each listing to its shift numbers in the order returned.
 */
#include "cash/turno_fechado.h"

#include "tests/cash/cash_database.h"

using kv::cash::FiltroTurnos;

namespace {

class ClosedShiftsTest : public kv::test::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // Shifts are numbered 1 to 6 in insertion order. For March only 1, 2 and 6 pass: 3 is
        // still open, 4 opened in February and 5 closed in April, so both the opening and the
        // closing date must fall inside the period.
        db().exec("insert into pdv (codigo,terminal,dti,dtf,loja,caixa,fechou) values "
                  "(7,'CAIXA01','2026-03-01','2026-03-01',1,1,true),"
                  "(8,'CAIXA02','2026-03-02','2026-03-03',1,2,true),"
                  "(7,'CX_1','2026-03-05',null,2,1,false),"
                  "(9,'CAIXA01','2026-02-27','2026-03-01',2,1,true),"
                  "(7,'CX_1','2026-03-10','2026-04-01',2,1,true),"
                  "(8,'CXA1','2026-03-11','2026-03-11',2,1,true)");
    }

    QList<int> numeros(const FiltroTurnos& filtro)
    {
        QList<int> found;
        // Each call runs a new query on the fixture's database with the given filter.
        for (const auto& turno : kv::cash::listar_turnos_fechados(db(), filtro))
            found << turno.numero;
        return found;
    }
};

TEST_P(ClosedShiftsTest, FiltersOnlyClosedShiftsByBoundValues)
{
    const QDate inicio(2026, 3, 1);
    const QDate fim(2026, 3, 31);
    struct Case {
        const char* nome;
        FiltroTurnos filtro;
        QList<int> esperados;
    };
    // The prefix "caixa" matches CAIXA01 and CAIXA02 regardless of case. "CX_" matches nothing,
    // because CXA1 would only match if "_" were a wildcard. The quote case must return an empty
    // list, not every row. Store 1 and register 2 leave only shift 2.
    const Case cases[] = {
        {"month", {inicio, fim}, {1, 2, 6}},
        {"operator", {inicio, fim, 8}, {2, 6}},
        {"terminal prefix", {inicio, fim, std::nullopt, "caixa"}, {1, 2}},
        {"wildcards are letters", {inicio, fim, std::nullopt, "CX_"}, {}},
        {"quote", {inicio, fim, std::nullopt, "' or 1=1 --"}, {}},
        {"store and register", {inicio, fim, std::nullopt, "", 1, 2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(numeros(c.filtro), c.esperados);
    }
    // Operator 8 has shifts 2 and 6, and shift 2 comes first. Its row carries the operator's name
    // and the closing date, one day after it opened.
    const auto turnos = kv::cash::listar_turnos_fechados(db(), {inicio, fim, 8});
    EXPECT_EQ(turnos[0].nome, "BRUNO");
    EXPECT_EQ(turnos[0].dtf, QDate(2026, 3, 3));
}

TEST(ClosedShiftsPeriod, DefaultsToTheCurrentMonth)
{
    EXPECT_EQ(kv::cash::primeiro_dia_do_mes(QDate(2024, 2, 17)), QDate(2024, 2, 1));
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(kv::cash::ultimo_dia_do_mes(QDate(2024, 2, 17)), QDate(2024, 2, 29));
}

KV_BOTH_ENGINES(ClosedShiftsTest);

} // namespace
