#include "closing/journal.h"

#include "data/script_runner.h"
#include "support/shop_tables_test.h"

#include <QFile>

using kv::closing::Journal;
using kv::closing::executa_journal;

namespace {

class JournalExecucaoTest : public kv::test::ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        create_shop_tables({"cupom6", "cp"});
    }

    Journal escreve(const QByteArray& texto)
    {
        const QString arquivo = dir().filePath("cupom_000000001.txt");
        QFile file(arquivo);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(texto);
        return {arquivo, {}};
    }

    int linhas() { return db().scalar("select count(*) from cupom6").toInt(); }
};

TEST_P(JournalExecucaoTest, MissingEmptyOrCutShortJournalRunsNothing)
{
    const QByteArray inteiro = "insert into cupom6 (numero,documento,valor) values (1,'A',1.00000);\n";
    const std::vector<std::pair<const char*, QByteArray>> casos{
        {"cut inside a statement", inteiro + "insert into cupom6 (numero,documento,valor) values (1,'B"},
        {"cut before its semicolon", inteiro + "insert into cupom6 (numero,documento,valor) values (1,'B',1)"},
        {"empty", ""},
    };
    for (const auto& [nome, texto] : casos) {
        EXPECT_THROW(executa_journal(db(), escreve(texto)), kv::data::ScriptError) << nome;
        EXPECT_EQ(linhas(), 0) << nome;
    }
    EXPECT_THROW(executa_journal(db(), {dir().filePath("nao_existe.txt"), {}}), kv::data::ScriptError);
    EXPECT_EQ(executa_journal(db(), escreve(inteiro)), 1);
    EXPECT_EQ(linhas(), 1);
}

TEST_P(JournalExecucaoTest, SettlementThatFindsNothingOpenRollsEverythingBack)
{
    db().exec("insert into cp (documento,tipo,baixado) values ('V1',3,true)");
    const QString baixa = "update cp set baixado=true where documento='V1' and tipo=3 and baixado is not true";
    Journal journal = escreve("insert into cupom6 (numero,documento,valor) values (1,'A',1.00000);\n" +
                              baixa.toUtf8() + ";\n");
    journal.devemAlterarLinha.insert(baixa);
    try {
        executa_journal(db(), journal);
        FAIL() << "settled twice";
    } catch (const kv::data::ScriptError& e) {
        EXPECT_EQ(e.statement_number(), 2);
        EXPECT_EQ(e.statement(), baixa);
    }
    EXPECT_EQ(linhas(), 0);
    // The same statement unguarded is an ordinary one.
    journal.devemAlterarLinha.clear();
    EXPECT_EQ(executa_journal(db(), journal), 2);
}

KV_BOTH_ENGINES(JournalExecucaoTest);

} // namespace
