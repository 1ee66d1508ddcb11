/*
 * Runs import_table on both engines with the product, customer and payment-form rules, checking
 * how CSV rows are read, validated and written. A file is all or nothing: one refused row writes
 * none unless skipBad is set. With skipBad, the good rows are written and every problem is still
 * reported with its line. The file also checks that imported products are found by the product
 * text search, and that a refused import leaves both the table and its search unchanged.
 */
#include "shop_database.h"

#include "data/catalogue/text_search.h"
#include "data/db_error.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/import_rules.h"
#include "tools/kv-admin/admin/table_import.h"

namespace kv::admin {
namespace {

using Import = test::BothEngines;

ImportReport import_products(data::Connection& db, const QByteArray& csv, bool skipBad = false)
{
    // The product rules are fixed, so callers only supply the CSV and skipBad.
    return import_table(db, csv, product_import_rules(), skipBad);
}

TEST_P(Import, GoodRowsAreReadAsSpreadsheetsWriteThem)
{
    shop->init_shop();
    data::Connection db = shop->open();
    // Headers match columns regardless of case. The blank line is skipped and not counted as read,
    // so three rows are read.
    const QByteArray csv =
        "REF;Descricao;venda;qtde;balanca;data_ultima_compra\n"
        "A1;CAFÉ TORRADO 500G;21,90;10;N;01/12/2026\n"
        "A2;\"ARROZ \"\"TIPO 1\"\"; 5KG\";29.90;3;S;\n"
        "\n"
        "A5;" + QByteArray(60, 'X') + ";1.234,50;;sim;2026-11-30\n";
    const ImportReport report = import_products(db, csv);
    EXPECT_EQ(report.read, 3);
    EXPECT_EQ(report.written, 3);
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join('\n').toStdString();

    const data::Rows rows = db.query("select ref, descricao, venda, qtde, balanca, data_ultima_compra "
                                     "from produtos order by ref");
    ASSERT_EQ(rows.size(), 3u);
    // Descriptions lose their accents on import, so CAFÉ is stored as CAFE.
    EXPECT_EQ(rows[0].toString("descricao"), "CAFE TORRADO 500G");
    EXPECT_DOUBLE_EQ(rows[0].toDouble("venda"), 21.9);
    // Both dd/mm/yyyy and ISO dates are accepted, and an empty date becomes null.
    EXPECT_EQ(rows[0].toDate("data_ultima_compra"), QDate(2026, 12, 1));
    EXPECT_EQ(rows[1].toString("descricao"), "ARROZ  TIPO 1 ; 5KG");  // quotes blanked, separator kept
    EXPECT_TRUE(rows[1].toBool("balanca"));
    EXPECT_TRUE(rows[1].isNull("data_ultima_compra"));
    EXPECT_EQ(rows[2].toString("descricao"), QString(60, 'X'));
    // 1.234,50 is read with a dot for grouping and a comma for decimals, giving 1234.5, while
    // 29.90 on the row before is read with a dot decimal.
    EXPECT_DOUBLE_EQ(rows[2].toDouble("venda"), 1234.5);
    // An empty quantity is stored as null, not zero.
    EXPECT_TRUE(rows[2].isNull("qtde"));
}

// Each bad row is refused with its line and reason; with one refused, nothing
// is written unless the bad rows are to be skipped.
TEST_P(Import, BadRowsAreRefusedByLineAndStopTheWholeFile)
{
    shop->init_shop();
    data::Connection db = shop->open();
    db.exec("insert into produtos (codigo, descricao) values (7, 'PREGO')");
    const QByteArray csv = "codigo;ref;descricao;venda;desconto\n"
                           "1;A1;LEITE;4,50;0\n"
                           ";A2;SEM CODIGO;1;0\n"                       // 3: empty key
                           "1;A3;REPETIDO;1;0\n"                        // 4: key twice in the file
                           "7;A4;JA EXISTE;1;0\n"                       // 5: key already in the shop
                           "8;A5;" + QByteArray(300, 'D') + ";1;0\n"    // 6: too long for its column
                           "9;A6;NEGATIVO;-3;0\n"                       // 7: negative price
                           "10;A7;DESCONTO;1;150\n"                     // 8: a percentage beyond 100
                           "11;A8;MAL ESCRITO;1,2,3;0\n"                // 9: malformed number
                           "12;A9;\"COM\tTAB\";1;0\n"                  // 10: control character
                           "13;A10;;1;0\n"                              // 11: no description
                           "14;A11;CURTA;1\n"                           // 12: a field short
                           "15;A12;BOA;2,00;5\n";
    const ImportReport refused = import_products(db, csv);
    EXPECT_EQ(refused.read, 12);
    EXPECT_EQ(refused.written, 0);
    QStringList lines;
    for (const QString& problem : refused.problems)
        lines << problem.section(':', 0, 0);
    EXPECT_EQ(lines, QStringList({"Linha 3", "Linha 4", "Linha 5", "Linha 6", "Linha 7", "Linha 8", "Linha 9",
                                  "Linha 10", "Linha 11", "Linha 12"}));
    EXPECT_TRUE(refused.problems[0].contains("\"codigo\" vazio")) << refused.problems[0].toStdString();
    EXPECT_TRUE(refused.problems[1].contains("repetido (linha 2)")) << refused.problems[1].toStdString();
    EXPECT_TRUE(refused.problems[2].contains("já existe")) << refused.problems[2].toStdString();
    EXPECT_TRUE(refused.problems[3].contains("300 caracteres")) << refused.problems[3].toStdString();
    EXPECT_TRUE(refused.problems[4].contains("negativo")) << refused.problems[4].toStdString();
    EXPECT_TRUE(refused.problems[7].contains("caractere de controle")) << refused.problems[7].toStdString();
    EXPECT_EQ(db.scalar("select count(*) from produtos").toInt(), 1);

    // With skipBad, the two good rows are written and the same ten problems are still reported.
    const ImportReport skipping = import_products(db, csv, true);
    EXPECT_EQ(skipping.written, 2);
    EXPECT_EQ(skipping.problems.size(), 10);
    EXPECT_EQ(db.scalar("select count(*) from produtos").toInt(), 3);
    EXPECT_EQ(db.scalar("select descricao from produtos where codigo=15").toString(), "BOA");
}

TEST_P(Import, AnUnknownColumnImportsNothing)
{
    shop->init_shop();
    data::Connection db = shop->open();
    try {
        import_products(db, "ref;descricao;preco_venda\nA1;CAFE;10\n");
        FAIL() << "unknown column accepted";
    } catch (const AdminError& e) {
        // The error names the unknown column.
        EXPECT_TRUE(e.message().contains("preco_venda")) << e.message().toStdString();
    }
    // A repeated header and an empty file also throw, and none of the three attempts wrote a row.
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
    // A product inserted without codigo after the import gets 501, the next code after the
    // imported 500.
    EXPECT_EQ(db.scalar("select codigo from produtos where descricao='PARAFUSO'").toInt(), 501);
}

// Customers: documents, state registrations and CEPs are checked and stored
// in their usual format; the rows are customers.
TEST_P(Import, CustomersWithTheirDocuments)
{
    shop->init_shop();
    data::Connection db = shop->open();
    const QByteArray csv = "nome;cnpj;uf;ie;cep\n"
                           "ana paula;52998224725;sp;110042490114;01310100\n"
                           "CONSTRUTORA;11222333000181;RS;ISENTO;\n"
                           "ERRADO;52998224726;SP;;\n"
                           "IE ERRADA;;SP;110042490115;\n"
                           "CEP ERRADO;;SP;;0131010\n";
    // skipBad is on, so two of the five rows are written and three problems are listed.
    const ImportReport report = import_table(db, csv, customer_import_rules(), true);
    EXPECT_EQ(report.written, 2);
    ASSERT_EQ(report.problems.size(), 3);
    EXPECT_TRUE(report.problems[0].startsWith("Linha 4: \"cnpj\"")) << report.problems[0].toStdString();
    EXPECT_TRUE(report.problems[1].startsWith("Linha 5: Inscrição")) << report.problems[1].toStdString();
    EXPECT_TRUE(report.problems[2].startsWith("Linha 6: CEP")) << report.problems[2].toStdString();
    const auto ana = db.query_row("select * from cliente where nome='ANA PAULA'");
    ASSERT_TRUE(ana.has_value());
    // An 11-digit document is stored with CPF punctuation, and the CEP gets its hyphen. The name
    // and UF are upper-cased.
    EXPECT_EQ(ana->toString("cnpj"), "529.982.247-25");
    EXPECT_EQ(ana->toString("ie"), "110.042.490.114");
    EXPECT_EQ(ana->toString("cep"), "01310-100");
    EXPECT_EQ(ana->toString("uf"), "SP");
    // The customer rules mark each row as cliente and not as fornecedor.
    EXPECT_TRUE(ana->toBool("cliente"));
    EXPECT_FALSE(ana->toBool("fornecedor"));
}

// Payment forms: an action the payment screen knows and a shortcut no other
// form holds.
TEST_P(Import, PaymentFormsWithTheirShortcuts)
{
    shop->init_shop();
    data::Connection db = shop->open();
    // DINHEIRO already holds shortcut D, so no imported form may take it.
    db.exec("insert into formas (descricao, evento, atalho) values ('DINHEIRO', 0, 'D')");
    const QByteArray csv = "descricao;evento;atalho;taxa_encargo\n"
                           "cartao loja;3;k;2,5\n"
                           "OUTRA;0;D;0\n"
                           "REPETIDA;0;K;0\n"
                           "SEM ACAO;12;Z;0\n"
                           "DUAS LETRAS;0;AB;0\n";
    // The rules are built from db so they know the shortcuts already in use.
    const ImportReport refused = import_table(db, csv, payment_form_import_rules(db), false);
    EXPECT_EQ(refused.written, 0);
    ASSERT_EQ(refused.problems.size(), 4);
    EXPECT_TRUE(refused.problems[0].startsWith("Linha 3:")) << refused.problems[0].toStdString();
    EXPECT_TRUE(refused.problems[1].startsWith("Linha 4:")) << refused.problems[1].toStdString();
    EXPECT_TRUE(refused.problems[2].startsWith("Linha 5:")) << refused.problems[2].toStdString();
    EXPECT_TRUE(refused.problems[3].startsWith("Linha 6:")) << refused.problems[3].toStdString();
    EXPECT_EQ(db.scalar("select count(*) from formas").toInt(), 1);

    const ImportReport good = import_table(db, "descricao;evento;atalho\ncartao loja;3;k\n",
                                           payment_form_import_rules(db), false);
    EXPECT_EQ(good.written, 1);
    // The shortcut k is stored upper-cased, as is the description.
    EXPECT_EQ(db.scalar("select atalho from formas where descricao='CARTAO LOJA'").toString(), "K");
}

QVariantList found(data::Connection& db, const QString& typed)
{
    // Uses the engine's product search clause and bound values and returns the matching codes in
    // ascending order.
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
    // Both the three-row load and the one-row load into a non-empty shop leave their products
    // searchable, by description prefix and by brand.
    EXPECT_EQ(found(db, "caf"), QVariantList({1, 4}));
    EXPECT_EQ(found(db, "pampa"), QVariantList({2, 3}));

    db.exec("update produtos set descricao='ERVA MATE' where codigo=1");
    db.exec("insert into produtos (codigo, descricao) values (5, 'CAFE EM GRAOS')");
    db.exec("delete from produtos where codigo=4");
    // Search reflects each edit: 1 no longer matches caf, 4 is gone and 5 is found.
    EXPECT_EQ(found(db, "caf"), QVariantList({5}));
    EXPECT_EQ(found(db, "erva"), QVariantList({1}));
}

TEST_P(Import, ARefusedImportLeavesTheShopAndItsSearchAsTheyWere)
{
    shop->init_shop();
    data::Connection db = shop->open();
    import_products(db, "codigo;descricao\n1;PREGO\n");
    // The repeated code 2 refuses the whole file, so ARRUELA on the last row is not written
    // either.
    const ImportReport refused = import_products(db, "codigo;descricao\n2;PARAFUSO\n2;PORCA\n3;ARRUELA\n");
    EXPECT_EQ(refused.written, 0);
    EXPECT_EQ(db.scalar("select count(*) from produtos").toInt(), 1);
    EXPECT_EQ(found(db, "prego"), QVariantList({1}));
    // Code 3 is still free, and an insert after the refusal still reaches the search.
    db.exec("insert into produtos (codigo, descricao) values (3, 'ARRUELA LISA')");
    EXPECT_EQ(found(db, "arruela"), QVariantList({3}));
}

// Instantiates every Import TEST_P once per engine.
KV_BOTH_ENGINES(Import);

} // namespace
} // namespace kv::admin
