/*
 * Runs the dialect helpers against real tables on both engines. matching() asks match_text for a
 * condition on descricao, runs it with the single value it returns as the bind, and lists the
 * matching descriptions ordered by id. Each case therefore compares against insertion order. The
 * other tests cover null handling in boolean conditions and identifier quoting.
 */
#include "data/dialect.h"

#include "support/engine_test.h"

using kv::data::LikeMatch;

namespace {

class DialectTest : public kv::test::EngineTest {
protected:
    QStringList matching(const QString& typed, LikeMatch match)
    {
        QStringList out;
        const auto condition = db().dialect().match_text("descricao", typed, match);
        for (const auto& row : db().query("select descricao from produtos where " + condition.sql + " order by id",
                                          {condition.value}))
            out << row.toString("descricao");
        return out;
    }
};

KV_BOTH_ENGINES(DialectTest);

// These cases show %, _, backslash, *, ? and brackets in typed text matching only themselves. Case
// and accents are ignored on both sides, and empty text with Contains matches every row.
TEST_P(DialectTest, LikeIgnoresCaseAndAccentsAndTakesWildcardsLiterally)
{
    db().exec("create table produtos (id integer, descricao varchar(60))");
    const QStringList descriptions = {"DESCONTO 50%", "50 UNIDADES", "5000", "Café Moído", "CAFE MOIDO",
                                      "cafÉ", "A_B", "AXB", "C:\\X", "CX", "AÇÚCAR", "A*B?[C]", "A*BX[C]"};
    for (int i = 0; i < descriptions.size(); ++i)
        db().exec("insert into produtos values (?, ?)", {i, descriptions[i]});

    struct Case {
        QString typed;
        LikeMatch match;
        QStringList expected;
    };
    const Case cases[] = {
        {"50%", LikeMatch::Contains, {"DESCONTO 50%"}},
        {"50", LikeMatch::StartsWith, {"50 UNIDADES", "5000"}},
        {"a_b", LikeMatch::Contains, {"A_B"}},
        {"c:\\", LikeMatch::StartsWith, {"C:\\X"}},
        {"café", LikeMatch::StartsWith, {"Café Moído", "CAFE MOIDO", "cafÉ"}},
        {"MOIDO", LikeMatch::Contains, {"Café Moído", "CAFE MOIDO"}},
        {"acucar", LikeMatch::StartsWith, {"AÇÚCAR"}},
        {"a*b?[c]", LikeMatch::Contains, {"A*B?[C]"}},
        {"*", LikeMatch::Contains, {"A*B?[C]", "A*BX[C]"}},
        {"", LikeMatch::Contains, descriptions},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matching(c.typed, c.match), c.expected) << c.typed.toStdString();
}

// is_not_true must include the null row 3, which a plain comparison with true would drop because
// SQL treats null as unknown.
TEST_P(DialectTest, BooleanTestsCountNullAsFalse)
{
    db().exec("create table produtos (codigo integer, apagado boolean)");
    db().exec("insert into produtos values (1, ?), (2, ?), (3, null)", {true, false});
    const auto codes = [&](const QString& where) {
        QList<int> out;
        for (const auto& row : db().query("select codigo from produtos where " + where + " order by codigo"))
            out << row.toInt("codigo");
        return out;
    };
    EXPECT_EQ(codes(kv::data::is_not_true("apagado")), QList<int>({2, 3}));
    EXPECT_EQ(codes(kv::data::isTrue("apagado")), QList<int>({1}));
}

// Quoted Dados at creation and quoted dados in the insert must name the same column, so quote
// gives both spellings one identifier. Reads then find USER and to regardless of case.
TEST_P(DialectTest, ReservedWordsAreQuoted)
{
    const auto& d = db().dialect();
    EXPECT_EQ(d.engine(), GetParam());
    db().exec("create table path (" + d.quote("user") + " varchar(30), " + d.quote("similar") + " integer, "
              + d.quote("TO") + " integer, " + d.quote("Dados") + " varchar(200))");
    db().exec("insert into path (" + d.quote("user") + ", " + d.quote("similar") + ", " + d.quote("TO") + ", "
              + d.quote("dados") + ") values (?, ?, ?, ?)",
              {"caixa", 1, 2, "x"});
    const auto row = db().query_row("select " + d.quote("user") + ", " + d.quote("TO") + " from path");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toString("USER"), "caixa");
    EXPECT_EQ(row->toInt("to"), 2);
}

} // namespace
