#include "shop_database.h"

#include "data/catalogue/text_search.h"
#include "data/db_error.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/product_import.h"

namespace kv::admin {
namespace {

using Import = test::BothEngines;

TEST_P(Import, GoodRowsCommitBadRowsAreReportedByLine)
{
    shop->init_shop();
    data::Connection db = shop->open();
    const QByteArray csv =
        "REF;Descricao;venda;qtde;balanca;data_ultima_compra\n"
        "A1;CAFÉ TORRADO 500G;21,90;10;N;01/12/2026\n"
        "A2;\"ARROZ \"\"TIPO 1\"\"; 5KG\";29.90;3;S;\n"
        "A3;FEIJAO;abc;1;N;\n"                     // not a number
        "A4;OLEO;7,49;1\n"                         // a field short
        "\n"
        "A5;" + QByteArray(80, 'X') + ";1.234,50;;sim;2026-11-30\n"  // description cut to 60
        "A6;SAL;2,79;1;talvez;\n";                 // not a boolean
    const ImportReport report = import_products(db, csv);

    EXPECT_EQ(report.imported, 3);
    ASSERT_EQ(report.problems.size(), 3);
    EXPECT_TRUE(report.problems[0].startsWith("Linha 4:")) << report.problems[0].toStdString();
    EXPECT_TRUE(report.problems[1].startsWith("Linha 5:")) << report.problems[1].toStdString();
    EXPECT_TRUE(report.problems[2].startsWith("Linha 8:")) << report.problems[2].toStdString();

    const data::Rows rows = db.query("select ref, descricao, venda, qtde, balanca, data_ultima_compra "
                                     "from produtos order by ref");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].toString("descricao"), "CAFE TORRADO 500G");
    EXPECT_DOUBLE_EQ(rows[0].toDouble("venda"), 21.9);
    EXPECT_EQ(rows[0].toDate("data_ultima_compra"), QDate(2026, 12, 1));
    EXPECT_EQ(rows[1].toString("descricao"), "ARROZ  TIPO 1 ; 5KG");  // quotes blanked, separator kept
    EXPECT_TRUE(rows[1].toBool("balanca"));
    EXPECT_TRUE(rows[1].isNull("data_ultima_compra"));
    EXPECT_EQ(rows[2].toString("descricao"), QString(60, 'X'));
    EXPECT_DOUBLE_EQ(rows[2].toDouble("venda"), 1234.5);
    EXPECT_TRUE(rows[2].isNull("qtde"));
}

TEST_P(Import, ControlCharactersInAFieldSkipTheRow)
{
    shop->init_shop();
    data::Connection db = shop->open();
    const QByteArray csv = "ref;descricao;venda\n"
                           "A1;\"LEITE\nINTEGRAL\";4,50\n"
                           "A2;LEITE\tDESNATADO;4,20\n"
                           "A3;\"LEITE\r\";4,10\n"
                           "A4;LEITE EM PO;19,90\n";
    const ImportReport report = import_products(db, csv);
    EXPECT_EQ(report.imported, 1);
    ASSERT_EQ(report.problems.size(), 3);
    for (const QString& problem : report.problems)
        EXPECT_TRUE(problem.contains("\"descricao\" tem tabulação, quebra de linha")) << problem.toStdString();
    EXPECT_EQ(db.scalar("select descricao from produtos").toString(), "LEITE EM PO");
}

TEST_P(Import, AnUnknownColumnImportsNothing)
{
    shop->init_shop();
    data::Connection db = shop->open();
    try {
        import_products(db, "ref;descricao;preco_venda\nA1;CAFE;10\n");
        FAIL() << "unknown column accepted";
    } catch (const AdminError& e) {
        EXPECT_TRUE(e.message().contains("preco_venda")) << e.message().toStdString();
    }
    EXPECT_THROW(import_products(db, "ref;ref\nA;B\n"), AdminError);
    EXPECT_THROW(import_products(db, ""), AdminError);
    EXPECT_EQ(db.scalar("select count(*) from produtos").toInt(), 0);
}

TEST_P(Import, GivenCodesAreKeptAndNewOnesFollowThem)
{
    shop->init_shop();
    data::Connection db = shop->open();
    import_products(db, "codigo,descricao\n500,PREGO\n");
    db.exec("insert into produtos (descricao) values ('PARAFUSO')");
    EXPECT_EQ(db.scalar("select codigo from produtos where descricao='PARAFUSO'").toInt(), 501);
}

QVariantList found(data::Connection& db, const QString& typed)
{
    const data::TextSearch search = data::product_text_search(typed, db.engine());
    QVariantList codes;
    for (const data::Row& row : db.query("select codigo from produtos where " + search.where + " order by codigo",
                                         search.values))
        codes << row.value(0).toInt();
    return codes;
}

// A large load builds the search index once at its end instead of row by
// row; a small one into a larger shop keeps it row by row. Either way every
// product is found, and single edits afterwards still reach the index.
TEST_P(Import, ImportedProductsAreFoundAndLaterEditsStillReachTheSearch)
{
    shop->init_shop();
    data::Connection db = shop->open();
    import_products(db, "codigo;descricao;marca\n1;CAFE TORRADO;SERRA\n2;ARROZ BRANCO;PAMPA\n3;FEIJAO PRETO;PAMPA\n");
    import_products(db, "codigo;descricao\n4;CAFE SOLUVEL\n");
    EXPECT_EQ(found(db, "caf"), QVariantList({1, 4}));
    EXPECT_EQ(found(db, "pampa"), QVariantList({2, 3}));

    db.exec("update produtos set descricao='ERVA MATE' where codigo=1");
    db.exec("insert into produtos (codigo, descricao) values (5, 'CAFE EM GRAOS')");
    db.exec("delete from produtos where codigo=4");
    EXPECT_EQ(found(db, "caf"), QVariantList({5}));
    EXPECT_EQ(found(db, "erva"), QVariantList({1}));
}

TEST_P(Import, AFailedImportLeavesTheShopAndItsSearchAsTheyWere)
{
    shop->init_shop();
    data::Connection db = shop->open();
    import_products(db, "codigo;descricao\n1;PREGO\n");
    // Code 2 twice: the database refuses the second, after the index was set aside.
    EXPECT_THROW(import_products(db, "codigo;descricao\n2;PARAFUSO\n2;PORCA\n3;ARRUELA\n"), data::DbError);
    EXPECT_EQ(db.scalar("select count(*) from produtos").toInt(), 1);
    EXPECT_EQ(found(db, "prego"), QVariantList({1}));
    db.exec("insert into produtos (codigo, descricao) values (3, 'ARRUELA LISA')");
    EXPECT_EQ(found(db, "arruela"), QVariantList({3}));
}

KV_BOTH_ENGINES(Import);

} // namespace
} // namespace kv::admin
