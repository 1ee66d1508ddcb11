/*
 * Checks the SQL script layer: split_statements, which cuts a script into statements,
 * run_script_file, which runs a journal file in one transaction, and BatchFile, which builds such
 * a journal. The splitter cases cover quotes, dollar quoting and trigger bodies, and anything left
 * after the last semicolon is reported as unterminated. The runner tests check the count of
 * statements run, that everything rolls back on any error, and the ScriptError details for
 * failing, missing, empty and cut-short files. The BatchFile test follows a journal's whole life:
 * a stale file is set aside under a numbered suffix, lines are appended, the file runs once, and
 * it stays on disk afterwards.
 */
#include "data/batch_file.h"
#include "data/script_runner.h"
#include "data/statement_splitter.h"

#include "support/engine_test.h"

#include <QDir>
#include <QFile>

using kv::data::BatchFile;
using kv::data::ScriptError;
using kv::data::split_statements;

namespace {

// ASSERT_TRUE in a void helper only returns from the helper, so a file that cannot be opened is
// reported and the test carries on.
void write_file(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads back as an empty array, which tests can compare against.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StatementSplitter, CutsOnlyAtSemicolonsOutsideQuotes)
{
    struct Case {
        QString script;
        QStringList statements;
        QString unterminated;
        bool openQuote;
    };
    // Empty statements are dropped, doubled quotes stay inside a text, and double quotes also
    // protect a semicolon. Dollar quotes close only on the same tag, and a$b does not start one. A
    // trigger body runs to its end, while a plain "begin;" is a statement of its own. An open
    // quote or dollar tag sets openQuote; an unfinished trigger stays unterminated with openQuote
    // false.
    const Case cases[] = {
        {"a; b;", {"a", "b"}, "", false},
        {" ;; a ;\n\n; ", {"a"}, "", false},
        {"insert into t values ('x;y');", {"insert into t values ('x;y')"}, "", false},
        {"select 'it''s; ok'; b", {"select 'it''s; ok'"}, "b", false},
        {"select \"a;b\" from t;", {"select \"a;b\" from t"}, "", false},
        {"insert into t values ('cut sho", {}, "insert into t values ('cut sho", true},
        {"create function f() returns int as $$ begin; return 1; end $$ language plpgsql; b;",
         {"create function f() returns int as $$ begin; return 1; end $$ language plpgsql", "b"}, "", false},
        {"do $x$ a; $$ b; $x$; select a$b; c", {"do $x$ a; $$ b; $x$", "select a$b"}, "c", false},
        {"do $body$ a;", {}, "do $body$ a;", true},
        {"create trigger t after insert on p begin insert into f values (case when 1 then 'a' end); "
         "delete from g; end; begin; x",
         {"create trigger t after insert on p begin insert into f values (case when 1 then 'a' end); "
          "delete from g; end",
          "begin"},
         "x", false},
        {"CREATE TEMP TRIGGER t AFTER DELETE ON p BEGIN delete from f; END", {},
         "CREATE TEMP TRIGGER t AFTER DELETE ON p BEGIN delete from f; END", false},
    };
    for (const Case& c : cases) {
        const auto split = split_statements(c.script);
        EXPECT_EQ(split.statements, c.statements) << c.script.toStdString();
        EXPECT_EQ(split.unterminated, c.unterminated) << c.script.toStdString();
        EXPECT_EQ(split.openQuote, c.openQuote) << c.script.toStdString();
    }
}

class ScriptRunnerTest : public kv::test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Row 1 exists before every test, so rows() can show whether a script changed or kept it.
        db().exec("create table cupom (numero integer, obs varchar(60))");
        db().exec("insert into cupom values (1, 'antes')");
    }

    QString file(const QString& name) const { return dir().filePath(name); }

    // Each row reads as "numero:obs", so an empty obs reads as "3:".
    QStringList rows()
    {
        QStringList out;
        for (const auto& row : db().query("select numero, obs from cupom order by numero"))
            out << row.toString("numero") + ":" + row.toString("obs");
        return out;
    }
};

KV_BOTH_ENGINES(ScriptRunnerTest);

TEST_P(ScriptRunnerTest, RunsEveryStatementWithSemicolonsInsideTexts)
{
    write_file(file("cupom_000000002.txt"),
              "insert into cupom values (2, 'a;b');\n"
              "update cupom set obs='it''s; ok' where numero=1; insert into cupom values (3, '');\n");
    // Three statements, two of them on one line; the returned count is the number of statements
    // run, not lines.
    EXPECT_EQ(kv::data::run_script_file(db(), file("cupom_000000002.txt")), 3);
    EXPECT_EQ(rows(), QStringList({"1:it's; ok", "2:a;b", "3:"}));
}

TEST_P(ScriptRunnerTest, FailureAtTheLastStatementKeepsNothing)
{
    write_file(file("lote.txt"),
              "insert into cupom values (2, 'x');\n"
              "update cupom set obs='depois';\n"
              "insert into cupom (sem_coluna) values (9);\n");
    // The third statement names a column that does not exist, so it fails after the first two have
    // already run.
    try {
        kv::data::run_script_file(db(), file("lote.txt"));
        FAIL() << "the script ran";
    } catch (const ScriptError& error) {
        // Statements are counted from 1, and the statement text comes back without its semicolon.
        EXPECT_EQ(error.statement_number(), 3);
        EXPECT_EQ(error.statement(), "insert into cupom (sem_coluna) values (9)");
        EXPECT_TRUE(error.engine_message().contains("sem_coluna")) << error.what();
        EXPECT_TRUE(error.message().startsWith("Erro no comando 3 do lote: ")) << error.what();
        EXPECT_FALSE(error.lockTimeout());
    }
    // Both earlier statements were rolled back along with the failing one.
    EXPECT_EQ(rows(), QStringList({"1:antes"}));
    // The connection is usable again, outside any transaction.
    EXPECT_EQ(db().exec("insert into cupom values (5, 'x')"), 1);
}

TEST_P(ScriptRunnerTest, MissingEmptyOrCutShortFilesRunNothing)
{
    // Whitespace and a lone semicolon count as empty. An open quote, or a last statement with no
    // semicolon, counts as incomplete, and in both cases nothing runs.
    write_file(file("vazio.txt"), " \n;\n");
    write_file(file("cortado.txt"), "update cupom set obs='x';\ninsert into cupom values (2, 'me");
    write_file(file("sem_fim.txt"), "update cupom set obs='x';\ninsert into cupom values (2, 'y')");
    const std::pair<QString, QString> cases[] = {
        {"nao_existe.txt", "O arquivo de lote não existe: "},
        {"vazio.txt", "O arquivo de lote está vazio: "},
        {"cortado.txt", "O arquivo de lote está incompleto: "},
        {"sem_fim.txt", "O arquivo de lote está incompleto: "},
    };
    for (const auto& [name, message] : cases) {
        try {
            kv::data::run_script_file(db(), file(name));
            ADD_FAILURE() << name.toStdString() << " ran";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.message(), message + file(name));
            // These are file errors, not statement errors, so the statement number is 0 and the
            // message ends with the file's path.
            EXPECT_EQ(error.statement_number(), 0);
        }
    }
    EXPECT_EQ(rows(), QStringList({"1:antes"}));
}

TEST_P(ScriptRunnerTest, BatchFileStartsFreshAndStaysAsTheJournal)
{
    const QString temp = file("temp");
    const QString name = kv::data::cupom_batch_name(42);
    // Names are zero-padded to nine digits.
    EXPECT_EQ(name, "cupom_000000042.txt");
    EXPECT_EQ(kv::data::pre_batch_name(7), "pre_000000007.txt");

    QDir().mkpath(temp);
    const QByteArray leftover = "insert into cupom values (99, 'velho');\ninsert into cupom values (98, 'cor";
    write_file(temp + "/" + name, leftover);

    BatchFile batch(temp, name);
    // The stale file, including its cut-short last line, is moved to the first free numbered
    // suffix with its content intact.
    EXPECT_EQ(batch.set_aside(), temp + "/" + name + ".1");
    EXPECT_EQ(read_file(batch.set_aside()), leftover);
    // A statement with no semicolon gets one, and every append ends in ";\n".
    batch.append("insert into cupom values (2, 'x')");
    batch.append("update cupom set obs='y;z' where numero=2; update cupom set obs='w' where numero=1;");
    // Text that spans more than one line is refused, though several statements on one line are
    // accepted.
    EXPECT_THROW(batch.append("select 1;\nselect 2;"), std::invalid_argument);
    EXPECT_EQ(batch.run(db()), 3);
    // A journal runs once; after that, both running it again and appending to it are logic errors.
    EXPECT_THROW(batch.run(db()), std::logic_error);
    EXPECT_THROW(batch.append("delete from cupom"), std::logic_error);
    EXPECT_EQ(rows(), QStringList({"1:w", "2:y;z"}));
    // The file stays on disk after running, with the exact text that was appended.
    EXPECT_EQ(read_file(batch.path()),
              "insert into cupom values (2, 'x');\n"
              "update cupom set obs='y;z' where numero=2; update cupom set obs='w' where numero=1;\n");

    // The next operation under the same name neither replays nor extends it.
    BatchFile next(temp, name);
    // .1 is taken, so the file that just ran moves to .2.
    EXPECT_EQ(next.set_aside(), temp + "/" + name + ".2");
    // The fresh file has nothing appended, so running it fails as an empty journal and changes
    // nothing.
    EXPECT_THROW(next.run(db()), ScriptError);  // nothing appended: empty
    EXPECT_EQ(rows(), QStringList({"1:w", "2:y;z"}));
}

} // namespace
