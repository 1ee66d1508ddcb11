/*
 * Checks the receivables rules, first the late charges on one title and then, per engine, open
 * balances, the title filter, marks held on screen and the totals. The fixture stores five titles
 * for two customers in "cr" and a zero tolerance in "sistema". Each test reads these back through
 * filtrar_titulos, saldo_em_aberto or totalizar, always passing kHoje as today, so due dates and
 * days late stay fixed.
 */
#include "customers/filtro_titulos.h"
#include "customers/encargos_titulo.h"
#include "customers/titulo_receber.h"

#include "tests/customers/customers_fixture.h"

namespace {

using namespace kv::customers;

// Fixed "today": every due date below is an offset from it, so no result depends on the clock.
const QDate kHoje(2026, 3, 10);

TEST(EncargosTitulo, ChargesOfTheDayByDaysLateAndTolerance)
{
    struct Caso {
        const char* nome;
        int diasAtraso;  // negative: not yet due
        int tolerancia;
        double juro, multa, total;
    };
    // 100,00 at 3 % a month and a 2 % fine.
    const Caso casos[] = {
        {"20 dias, tolerancia 0", 20, 0, 2.00, 2.00, 104.00},
        {"10 dias, tolerancia 15", 10, 15, 0, 0, 100.00},
        {"15 dias, tolerancia 15: os 15 dias contam", 15, 15, 1.50, 2.00, 103.50},
        {"vence hoje, tolerancia 0: so a multa", 0, 0, 0, 2.00, 102.00},
        {"ainda nao vencido, tolerancia 0", -5, 0, 0, 0, 100.00},
    };
    // The expected figures fit 3 % pro rata over a thirty-day month, e.g. 100 × 0.03 × 20 / 30 =
    // 2.00 interest. The 2 % fine starts on the due day unless the days late stay under the
    // tolerance: 10 of 15 give nothing, while 15 of 15 give 1.50 + 2.00.
    for (const Caso& c : casos) {
        // The due date sits diasAtraso days before today, so a negative value puts it in the
        // future, and dias_atraso is expected clamped at zero.
        const EncargosTitulo e = encargos_do_dia(100, 3, 2, kHoje.addDays(-c.diasAtraso), kHoje, c.tolerancia);
        EXPECT_DOUBLE_EQ(e.vl_juro, c.juro) << c.nome;
        EXPECT_DOUBLE_EQ(e.vl_multa, c.multa) << c.nome;
        EXPECT_DOUBLE_EQ(e.vl_total, c.total) << c.nome;
        EXPECT_EQ(e.dias_atraso, std::max(0, c.diasAtraso)) << c.nome;
    }
}

class TitulosReceberTest : public kv::test::CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // Tolerance 0 in the system row, so titles owe charges from the due day on.
        db().exec("insert into sistema (codigo,tolerancia) values (1,0)");
        add_cliente(2, "JOAO DA SILVA");
        add_cliente(3, "DESCONTO 50% LTDA");
        // Joao: 100,00 twenty days late at 3 %/2 % (104,00 today), 50,00 due
        // in ten days, one settled and one cancelled.
        titulo(1, 2, "JOAO DA SILVA", "5140000001015", kHoje.addDays(-20), 100, {{"jurop", 3}, {"multap", 2}});
        titulo(2, 2, "JOAO DA SILVA", "5140000001023", kHoje.addDays(10), 50);
        // Title 3 is settled and title 4 cancelled; they show which lists and sums leave such
        // titles out.
        titulo(3, 2, "JOAO DA SILVA", "5140000001031", kHoje.addDays(-40), 70, {{"baixado", true}});
        titulo(4, 2, "JOAO DA SILVA", "5140000001049", kHoje.addDays(-5), 30, {{"anulado", true}});
        // Title 5 has no rates, so it stays at 10,00 though 35 days late. Its customer name holds
        // "%" and its document "_", both wildcards in SQL LIKE.
        titulo(5, 3, "DESCONTO 50% LTDA", "X_1", kHoje.addDays(-35), 10);
    }

    void titulo(qint64 nro, int codigo, const QString& nome, const QString& documento, const QDate& vencimento,
                double valor, QVariantMap extra = {})
    {
        // The fixed fields go in after the caller's extras, and insert replaces an existing key,
        // so extras can add columns but never override these; the issue date, sixty days back,
        // precedes every due date.
        extra.insert("nro", nro);
        extra.insert("codigo", codigo);
        extra.insert("nome", nome);
        extra.insert("documento", documento);
        extra.insert("vencimento", vencimento);
        extra.insert("data", kHoje.addDays(-60));
        extra.insert("valor", valor);
        insertRow(db(), "cr", extra);
    }

    QList<qint64> nros(const FiltroTitulos& filtro, const QSet<qint64>& marcados = {})
    {
        QList<qint64> lista;
        // Keeps filtrar_titulos' order, so the expected lists also check the sorting.
        for (const TituloReceber& t : filtrar_titulos(db(), filtro, kHoje, marcados))
            lista << t.nro;
        return lista;
    }
};

TEST_P(TitulosReceberTest, OpenBalanceIsTheCorrectedValueOfTheOpenTitles)
{
    // 104,00 corrected for title 1 plus 50,00 not yet due; the settled and cancelled titles add
    // nothing, and a customer with no titles gives zero.
    EXPECT_DOUBLE_EQ(saldo_em_aberto(db(), 2, kHoje), 154.00);
    EXPECT_DOUBLE_EQ(saldo_em_aberto(db(), 3, kHoje), 10.00);
    EXPECT_DOUBLE_EQ(saldo_em_aberto(db(), 99, kHoje), 0.00);
}

TEST_P(TitulosReceberTest, TypedFiltersAreMatchedLiterally)
{
    FiltroTitulos f;
    f.situacao = FiltroTitulos::Situacao::Tudo;
    f.dataDe = FiltroTitulos::DataDe::Sem;
    // Due dates of -40, -35, -20 and +10 days give 3, 5, 1, 2; title 4 is absent even under Tudo.
    EXPECT_EQ(nros(f), (QList<qint64>{3, 5, 1, 2}));  // by due date, cancelled never

    f.procurar = "50%";
    // Only title 5's name holds a literal "%", so typed text is not used as a LIKE pattern; the
    // quote-laden text below likewise finds nothing.
    EXPECT_EQ(nros(f), QList<qint64>{5});
    f.procurar = "%";
    EXPECT_EQ(nros(f), QList<qint64>{5});
    f.procurar = "' or 1=1 --";
    EXPECT_TRUE(nros(f).isEmpty());
    f.procurar = "silva joao";  // every word, in any order
    EXPECT_EQ(nros(f), (QList<qint64>{3, 1, 2}));
    f.procurar.clear();

    f.documento = "X_";
    // The results fit a literal prefix match: "_" finds nothing though "X_1" contains one, and
    // "514000000102" finds title 2 but not title 1.
    EXPECT_EQ(nros(f), QList<qint64>{5});
    f.documento = "_";
    EXPECT_TRUE(nros(f).isEmpty());
    f.documento = "514000000102";
    EXPECT_EQ(nros(f), QList<qint64>{2});
    f.documento.clear();

    f.situacao = FiltroTitulos::Situacao::Pendentes;
    f.dataDe = FiltroTitulos::DataDe::Vencimento;
    // Pending titles due in the last thirty days leave only title 1: title 5 falls before the
    // range, title 2 after it, and title 3 is settled.
    f.de = kHoje.addDays(-30);
    f.ate = kHoje;
    EXPECT_EQ(nros(f), QList<qint64>{1});
}

TEST_P(TitulosReceberTest, MarksAreTheScreensAndTotalsCountOnlyOpenTitles)
{
    FiltroTitulos f;
    f.cliente = 2;
    f.situacao = FiltroTitulos::Situacao::Tudo;
    const QSet<qint64> marcados{1, 3};
    f.marcacao = FiltroTitulos::Marcacao::Marcados;
    // Marks come only from the set passed in; the count below shows that none is written to the
    // marca column.
    EXPECT_EQ(nros(f, marcados), (QList<qint64>{3, 1}));
    f.marcacao = FiltroTitulos::Marcacao::Desmarcados;
    EXPECT_EQ(nros(f, marcados), QList<qint64>{2});
    EXPECT_EQ(db().scalar("select count(*) from cr where marca is true").toInt(), 0);

    f.marcacao = FiltroTitulos::Marcacao::Tudo;
    const TotaisTitulos t = totalizar(filtrar_titulos(db(), f, kHoje, marcados), kHoje, marcados);
    EXPECT_DOUBLE_EQ(t.nominal, 150.00);  // the settled 70,00 owes nothing
    EXPECT_DOUBLE_EQ(t.vencido_mais_30, 0.00);
    // Title 1, 20 days late, falls in the up-to-30 band; title 3 would be over 30 but is settled.
    // selecionado sums marked titles at corrected value, which is 104,00 for title 1 alone.
    EXPECT_DOUBLE_EQ(t.vencido_ate_30, 100.00);
    EXPECT_DOUBLE_EQ(t.a_vencer, 50.00);
    EXPECT_DOUBLE_EQ(t.juros, 2.00);
    EXPECT_DOUBLE_EQ(t.multas, 2.00);
    EXPECT_DOUBLE_EQ(t.total_geral, 154.00);
    EXPECT_DOUBLE_EQ(t.selecionado, 104.00);  // the settled marked title is not payable
}

TEST(FiltroTitulos, InvalidDatesBecomeTheCurrentMonth)
{
    FiltroTitulos f;
    f.de = QDate();
    f.ate = QDate(2026, 2, 30);
    // A null date and 30 February, which QDate treats as invalid, become the first and last days
    // of today's month.
    corrige_datas(f, kHoje);
    EXPECT_EQ(f.de, QDate(2026, 3, 1));
    EXPECT_EQ(f.ate, QDate(2026, 3, 31));
}

// Instantiates the TEST_P cases once per engine.
KV_BOTH_ENGINES(TitulosReceberTest);

} // namespace
