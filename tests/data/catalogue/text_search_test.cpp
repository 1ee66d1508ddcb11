/*
 * Tests product_text_search against a five-product produtos table on each engine, running the
 * WHERE clause and bound values it returns. Each typed word must match as the prefix of some word
 * in the description, brand, reference or produto. SQL and search operators must count as plain
 * text, results must follow later inserts, updates and deletes, and the search must be answered
 * from an index. A last test checks that a prefix lookup across five reference columns avoids a
 * full scan.
 */
#include "test_database.h"

#include "data/catalogue/catalogue.h"
#include "data/catalogue/text_search.h"

#include <gtest/gtest.h>

namespace kv::data {
namespace {

class ProductTextSearch : public test::CatalogueEngineTest {
protected:
    void SetUp() override
    {
        CatalogueEngineTest::SetUp();
        db->create(*find_table("produtos"));
        add(1, "PARAFUSO SEXTAVADO 1/4", "GERDAU", "PS-14");
        add(2, "PARAFUSO PHILLIPS", "GERDAU", "PP-10");
        add(3, "PORCA SEXTAVADA", "CISER", "PC-1");
        // An accented description, a "%" in the next description and a quote in a reference give
        // the operator and escaping cases below something to match.
        add(4, "ÓLEO 5W-30", "LUBRAX", "OL530");
        add(5, "CAMISETA 100% ALGODAO", "HERING", "CM'01");
    }

    void add(int codigo, const QString& descricao, const QString& marca, const QString& ref)
    {
        db->exec("INSERT INTO produtos (codigo, descricao, marca, ref, qtde) VALUES (?, ?, ?, ?, 0)",
                 {codigo, descricao, marca, ref});
    }

    QVariantList search(const QString& typed)
    {
        // where and values are built for the engine in use; the values are bound, not spliced into
        // the SQL.
        const TextSearch s = product_text_search(typed, GetParam());
        return db->column("SELECT codigo FROM produtos WHERE " + s.where + " ORDER BY codigo", s.values);
    }
};

TEST_P(ProductTextSearch, EveryTypedWordIsAPrefixOfSomeWord)
{
    struct Case {
        const char* typed;
        QVariantList found;
    };
    // Each case lists the typed text and the codigo values found, ascending; "ps" finds only 1,
    // since "PP-10" and "PC-1" have no word starting with "ps".
    const Case cases[] = {
        {"par sext", {1}},
        {"PARAFUSO", {1, 2}},
        {"sext", {1, 3}},
        {"sextavado parafuso", {1}},
        {"gerdau phil", {2}},          // brand
        {"ps", {1}},                   // reference "PS-14"
        {"oleo 5w", {4}},              // accents ignored on both sides
        {"óleo 30", {4}},
        {"arafuso", {}},               // prefixes only
        {"par porca", {}},             // all words must match
        {"100%", {5}},                 // "%" is no wildcard
        {"%", {}},
        {"par_", {1, 2}},              // nor is "_"
        {"par\" OR \"porca", {}},      // quotes and OR are not operators
        {"porca OR", {}},
        {"-sext", {1, 3}},             // "-" is no negation
        {"NOT par", {}},
        {"cm'01", {5}},
        {"'); DROP TABLE produtos; --", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search(QString::fromUtf8(c.typed)), c.found) << c.typed;
    // The injection-shaped case left all five rows in place.
    EXPECT_EQ(db->column("SELECT count(*) FROM produtos").value(0).toInt(), 5);
}

TEST_P(ProductTextSearch, FollowsInsertsUpdatesAndDeletes)
{
    db->exec("UPDATE produtos SET descricao = 'ARRUELA LISA' WHERE codigo = 1");
    EXPECT_EQ(search("par sext"), QVariantList{});
    EXPECT_EQ(search("arruela"), QVariantList{1});

    // Stock changes on every sale leave the searched text alone.
    db->exec("UPDATE produtos SET qtde = qtde - 1");
    EXPECT_EQ(search("arruela"), QVariantList{1});

    // produto is searched too: "voy" is the prefix of a word there.
    db->exec("UPDATE produtos SET produto = 'APLICACAO GOL VOYAGE' WHERE codigo = 2");
    EXPECT_EQ(search("voy"), QVariantList{2});

    db->exec("DELETE FROM produtos WHERE codigo = 3");
    EXPECT_EQ(search("sext"), QVariantList{});

    add(6, "PARAFUSO SEXTAVADO 3/8", "CISER", "PS-38");
    // Only 6, since row 1's description was replaced above; "ciser" likewise finds 6 alone because
    // row 3 was deleted.
    EXPECT_EQ(search("par sext"), QVariantList{6});
    EXPECT_EQ(search("ciser"), QVariantList{6});
}

TEST_P(ProductTextSearch, IsAnsweredFromAnIndex)
{
    const TextSearch s = product_text_search("par sext", GetParam());
    const QString plan = db->query_plan("SELECT codigo FROM produtos WHERE " + s.where, s.values);
    // On SQLite the match goes through a virtual table index, and on PostgreSQL through
    // produtos_texto, with sequential scans turned off by query_plan.
    const char* index = GetParam() == Engine::SQLite ? "VIRTUAL TABLE INDEX" : "produtos_texto";
    EXPECT_TRUE(plan.contains(index)) << plan.toStdString();
}

// Codes that are no barcode are looked up as a reference prefix in five
// columns at once.
TEST_P(ProductTextSearch, ReferencePrefixLookupIsAnsweredFromIndexes)
{
    const QString sql = "SELECT codigo FROM produtos WHERE ref LIKE ? OR ref1 LIKE ?"
                        " OR ref2 LIKE ? OR ref3 LIKE ? OR ref4 LIKE ?";
    // Five copies of "PS%", one per column; only "PS-14" matches.
    const QVariantList values(5, "PS%");
    EXPECT_EQ(db->column(sql, values), QVariantList{1});
    const QString plan = db->query_plan(sql, values);
    // query_plan turns sequential scans off on PostgreSQL, so a "Seq Scan" still in the plan means
    // no index could serve some column.
    const char* fullScan = GetParam() == Engine::SQLite ? "SCAN produtos" : "Seq Scan";
    EXPECT_FALSE(plan.contains(fullScan)) << plan.toStdString();
}

// Instantiates these tests once per engine.
KV_BOTH_ENGINES(ProductTextSearch);

} // namespace
} // namespace kv::data
