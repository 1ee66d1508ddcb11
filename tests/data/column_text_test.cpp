#include "data/column_text.h"

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/script_runner.h"

#include "support/engine_test.h"

namespace {

class ColumnTextTest : public kv::test::EngineTest {};

KV_BOTH_ENGINES(ColumnTextTest);

// cliente.nome holds 40 characters: a longer accented name reaches the table
// cleaned and cut, bound or written into a journal.
TEST_P(ColumnTextTest, LongAccentedTextFitsItsColumnOnBothPaths)
{
    const kv::data::TableDef* cliente = kv::data::find_table("CLIENTE");
    ASSERT_TRUE(cliente);
    kv::data::run_statements(db(), kv::data::create_statements(*cliente, GetParam()));

    const QString name = "José D'Ávila Conceição " + QString(30, 'X');
    const QString expected = ("Jose D Avila Conceicao " + QString(30, 'X')).left(40);
    EXPECT_EQ(kv::data::column_text("cliente", "NOME", name), expected);

    db().exec("insert into cliente (codigo, nome) values (1, ?)", {kv::data::column_text("cliente", "nome", name)});
    db().exec("insert into cliente (codigo, nome) values (2, " + kv::data::column_literal("cliente", "nome", name) + ")");
    for (const auto& row : db().query("select nome from cliente"))
        EXPECT_EQ(row.toString("nome"), expected);

    // Columns without a width keep their length.
    EXPECT_EQ(kv::data::column_text("cliente", "sem_coluna", name).size(), name.size());
}

} // namespace
