/*
 * Tests that executa_journal runs a journal file's statements on the shop database only when the
 * file is complete, and otherwise throws ScriptError with cupom6 left empty. A complete file ends
 * with the kFimDoJournal statement and has nothing after it. The fixture writes every case to the
 * same journal file in the test folder and counts cupom6 rows after each attempt. A Journal also
 * maps statement texts to messages: such a statement that matches no row fails the whole run,
 * which rolls back the statements before it. On success the call returns how many statements ran
 * before the end marker.
 */
#include "closing/journal.h"

#include "data/script_runner.h"
#include "support/shop_tables_test.h"

#include <QFile>

using kv::closing::Journal;
using kv::closing::executa_journal;
using kv::closing::kFimDoJournal;

namespace {

// Gives each test only the tables its journals touch, cupom6 for the sales written and cp for the
// settlement, plus a file writer and a row count.
class JournalExecucaoTest : public kv::test::ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        create_shop_tables({"cupom6", "cp"});
    }

    // Every call rewrites the same file name, so a case never sees the text of an earlier one. The
    // Journal it returns lists no guarded statements.
    Journal escreve(const QByteArray& texto)
    {
        const QString arquivo = dir().filePath("cupom_000000001.txt");
        QFile file(arquivo);
        // Truncate matters when a shorter case follows a longer one. Without it, the "empty" case
        // would still read the bytes left by the case before it.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(texto);
        return {arquivo, {}};
    }

    int linhas() { return db().scalar("select count(*) from cupom6").toInt(); }
};

TEST_P(JournalExecucaoTest, MissingEmptyOrCutShortJournalRunsNothing)
{
    const QByteArray primeira = "insert into cupom6 (numero,documento,valor) values (1,'A',1.00000);\n";
    // The only accepted shape is one insert followed by the end marker as its own statement; run,
    // it returns 1.
    const QByteArray inteiro = primeira + kFimDoJournal.toUtf8() + ";\n";
    // Each case is the whole journal cut short or with its end misplaced. Even "its end in the
    // middle", which holds a complete journal first, and "nothing but its end", which has no
    // statement before the marker, are refused.
    const std::vector<std::pair<const char*, QByteArray>> casos{
        {"cut inside a statement", primeira + "insert into cupom6 (numero,documento,valor) values (1,'B"},
        {"cut before its semicolon", primeira + "insert into cupom6 (numero,documento,valor) values (1,'B',1)"},
        // A full disk that took the last buffered part: complete statements,
        // but not all of them.
        {"cut between two statements", primeira},
        {"cut inside its end", primeira + "select 'fim"},
        {"its end in the middle", inteiro + primeira},
        {"nothing but its end", kFimDoJournal.toUtf8() + ";\n"},
        {"empty", ""},
    };
    for (const auto& [nome, texto] : casos) {
        EXPECT_THROW(executa_journal(db(), escreve(texto)), kv::data::ScriptError) << nome;
        // The insert in `primeira` is complete in every case yet is not kept, so nothing is
        // applied before the whole file has been judged.
        EXPECT_EQ(linhas(), 0) << nome;
    }
    // A journal file that does not exist fails the same way as a damaged one.
    EXPECT_THROW(executa_journal(db(), {dir().filePath("nao_existe.txt"), {}}), kv::data::ScriptError);
    EXPECT_EQ(executa_journal(db(), escreve(inteiro)), 1);
    EXPECT_EQ(linhas(), 1);
}

TEST_P(JournalExecucaoTest, SettlementThatFindsNothingOpenRollsEverythingBack)
{
    // The cp title is already settled, so the guarded update below matches no row.
    db().exec("insert into cp (documento,tipo,baixado) values ('V1',3,true)");
    const QString baixa = "update cp set baixado=true where documento='V1' and tipo=3 and baixado is not true";
    Journal journal = escreve("insert into cupom6 (numero,documento,valor) values (1,'A',1.00000);\n" +
                              baixa.toUtf8() + ";\n" + kFimDoJournal.toUtf8() + ";\n");
    // Guarding the update makes "no row changed" an error carrying this message.
    journal.devemAlterarLinha.insert(baixa, "ja baixado");
    try {
        executa_journal(db(), journal);
        FAIL() << "settled twice";
    } catch (const kv::data::ScriptError& e) {
        // Statements are numbered from 1 in file order: the insert is 1 and the update is 2.
        EXPECT_EQ(e.statement_number(), 2);
        EXPECT_EQ(e.statement(), baixa);
        EXPECT_EQ(e.engine_message(), "ja baixado");
    }
    // The insert that ran before the failing update was rolled back with it.
    EXPECT_EQ(linhas(), 0);
    // The same statement unguarded is an ordinary one.
    journal.devemAlterarLinha.clear();
    // Unguarded, the update that changes nothing counts as run, so the result is 2: the insert and
    // the update.
    EXPECT_EQ(executa_journal(db(), journal), 2);
}

// A backslash in a text is an ordinary character to the literal writer; a
// PostgreSQL session reading it as an escape would end the text early.
TEST_P(JournalExecucaoTest, RefusedWhereTextsWouldNotBeReadAsWritten)
{
    const Journal journal = escreve("insert into cupom6 (numero,documento,valor) values (1,'C:\\temp\\',1.00000);\n" +
                                    kFimDoJournal.toUtf8() + ";\n");
    // Only PostgreSQL has this session setting. With it off, a backslash inside quotes starts an
    // escape, so the journal is refused before any row is written.
    if (db().engine() == kv::data::Engine::PostgreSQL) {
        db().exec("set standard_conforming_strings = off");
        EXPECT_THROW(executa_journal(db(), journal), kv::data::ScriptError);
        EXPECT_EQ(linhas(), 0);
        // Turned back on so that the run below and later tests read texts as written.
        db().exec("set standard_conforming_strings = on");
    }
    EXPECT_EQ(executa_journal(db(), journal), 1);
    // Read back, the value keeps both backslashes exactly as the journal wrote them.
    EXPECT_EQ(db().scalar("select documento from cupom6").toString(), "C:\\temp\\");
}

KV_BOTH_ENGINES(JournalExecucaoTest);

} // namespace
