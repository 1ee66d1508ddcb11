/*
 * Runs the built kv-admin binary as a child process and checks its exit codes, standard output and
 * standard error: 2 for usage errors, 1 for refused work, 0 otherwise. The cases cover argument
 * checking, shop creation and product import, PostgreSQL passwords kept off the command line,
 * per-command help, and a whole new shop set up through the commands with secrets fed on standard
 * input.
 */
#include "data/connection.h"
#include "fiscal/pki/test_pki.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What one kv-admin run left: its exit code and both output streams decoded as UTF-8.
struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// Starts kv-admin, writes the whole input, then closes standard input so a command that reads a
// secret sees end of input rather than waiting; it waits up to 60 s for the process to end.
Outcome kv_admin(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(KV_BIN_DIR "/kv-admin"), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(KvAdmin, UsageAndWrongArgumentsExitNonZero)
{
    // With no arguments the usage text, which names init-shop, goes to standard error.
    const Outcome bare = kv_admin({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_TRUE(bare.err.contains("init-shop"));
    EXPECT_EQ(kv_admin({"init-shop"}).exitCode, 2);
    // --dir and --postgres together, a non-number for --products and an unknown command are all
    // usage errors.
    EXPECT_EQ(kv_admin({"init-shop", "--dir", "x", "--postgres", "y"}).exitCode, 2);
    EXPECT_EQ(kv_admin({"demo", "--dir", "x", "--products", "muitos"}).exitCode, 2);
    EXPECT_EQ(kv_admin({"apagar-tudo"}).exitCode, 2);
}

TEST(KvAdmin, InitShopThenImportFromTheCommandLine)
{
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("dados");
    const Outcome init = kv_admin({"init-shop", "--dir", data});
    EXPECT_TRUE(init.out.contains("shop-identity")) << init.out.toStdString();
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    // The shop database keeps passwords and the CSC, whatever umask the shell had.
    EXPECT_EQ(QFileInfo(QDir(data).filePath("dados.db")).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    // A second init-shop on the same folder fails with 1, not 2: the arguments are fine but the
    // work is refused.
    EXPECT_EQ(kv_admin({"init-shop", "--dir", data}).exitCode, 1);

    const QString csv = QDir(dir.path()).filePath("produtos.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ref;descricao;venda\nP1;PREGO;1,50\nP2;PARAFUSO;x\n");
    file.close();
    // Without --skip-bad one bad line keeps even the good one from being written.
    const Outcome refused = kv_admin({"import-products", "--dir", data, csv});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.contains("2 linha(s) lida(s), 0 gravada(s), 1 recusada(s)")) << refused.out.toStdString();
    EXPECT_TRUE(refused.err.contains("Linha 3:")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--skip-bad")) << refused.err.toStdString();
    const Outcome import = kv_admin({"import-products", "--dir", data, csv, "--skip-bad"});
    EXPECT_EQ(import.exitCode, 0) << import.err.toStdString();
    EXPECT_TRUE(import.out.contains("2 linha(s) lida(s), 1 gravada(s), 1 recusada(s)")) << import.out.toStdString();

    // Importing into a folder with no shop fails and creates no database there.
    const Outcome missing = kv_admin({"import-products", "--dir", QDir(dir.path()).filePath("nada"), csv});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("nada/dados.db")));
}

TEST(KvAdmin, TheServerPasswordNeverTravelsOnTheCommandLine)
{
    QTemporaryDir dir;
    const QString terminal = QDir(dir.path()).filePath("caixa1");
    // Each command carries a password in its conninfo, plain or quoted, and must be refused before
    // doing anything.
    for (const QStringList& words :
         {QStringList{"init-shop", "--postgres", "host=srv dbname=loja user=caixa password=segredo"},
          QStringList{"init-terminal", "--dir", terminal, "--postgres", "host=srv dbname=loja password='segredo'"},
          QStringList{"import-products", "--postgres", "host=srv password=segredo", "produtos.csv"}}) {
        const Outcome refused = kv_admin(words);
        EXPECT_EQ(refused.exitCode, 2) << words.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains("PGPASSWORD")) << refused.err.toStdString();
        // The message points to PGPASSWORD but never repeats the password itself.
        EXPECT_FALSE(refused.err.contains("segredo"));
    }
    EXPECT_FALSE(QFileInfo::exists(terminal));

    // The terminal keeps the password it is given in a file.
    const QString passwordFile = QDir(dir.path()).filePath("senha");
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A password with a space, a quote and a backslash; the trailing newline is the file's line
    // end and is not stored.
    file.write("s3 cr'e\\t\n");
    file.close();
    const Outcome made = kv_admin({"init-terminal", "--dir", terminal, "--postgres",
                                   "host=192.168.0.10 dbname=loja user=caixa sslmode=require", "--postgres-password-file", passwordFile});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    kv::data::SqliteOptions existing;
    kv::data::Connection local = kv::data::Connection::open_sqlite(QDir(terminal).filePath("local.db"), existing);
    EXPECT_EQ(local.scalar("select pw from path").toString(), "s3 cr'e\\t");
    EXPECT_EQ(local.scalar("select \"user\" from path").toString(), "caixa");
}

TEST(KvAdmin, EveryCommandHasItsHelp)
{
    for (const QStringList& command :
         {QStringList{"init-shop"}, QStringList{"shop-identity"}, QStringList{"operator", "add"},
          QStringList{"operator", "passwd"}, QStringList{"import-customers"}, QStringList{"import-forms"},
          QStringList{"fiscal", "certificate"}, QStringList{"fiscal", "csc"}, QStringList{"check"}}) {
        // Each help exits 0 and its text names the full command, for example kv-admin operator
        // add.
        const Outcome help = kv_admin(command + QStringList{"--help"});
        EXPECT_EQ(help.exitCode, 0) << command.join(' ').toStdString();
        EXPECT_TRUE(help.out.contains("kv-admin " + command.join(' '))) << help.out.toStdString();
    }
}

// A shop from nothing, by the commands a new shop runs; the secrets come in
// on standard input and never come out.
TEST(KvAdmin, ANewShopFromTheCommandsPassesTheCheck)
{
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("dados");
    const QString terminal = QDir(dir.path()).filePath("caixa");
    // A CNPJ with a wrong check digit (the valid one used below ends in 81) is a usage error, and
    // no folder is created.
    const Outcome bad = kv_admin({"init-shop", "--dir", data, "--cnpj", "11222333000180", "--uf", "SP"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("CNPJ inválido")) << bad.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data));

    // A test PKI issues a certificate for the shop's own CNPJ, written as a PFX under the password
    // that the certificate step later reads from input.
    const kv::fiscal::TestPki pki;
    const QString pfx = QDir(dir.path()).filePath("loja.pfx");
    {
        QFile file(pfx);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pki.pfx(pki.issue_shop("FERRAGEM EXEMPLO LTDA", "11222333000181"), "cert-senha"));
    }
    // Steps run in order, each depending on the ones before; those that ask for a secret get it on
    // standard input.
    const struct {
        QStringList words;
        QByteArray input;
    } steps[] = {
        {{"init-shop", "--dir", data, "--cnpj", "11.222.333/0001-81", "--razao", "Ferragem Exemplo Ltda", "--fantasia",
          "Ferragem Exemplo", "--endereco", "Rua das Flores", "--numero", "100", "--bairro", "Centro", "--cidade",
          "Campinas", "--uf", "SP", "--ibge", "3509502", "--cep", "13010-000", "--ie", "110.042.490.114", "--crt", "1"},
         {}},
        {{"init-terminal", "--dir", terminal, "--shop-dir", data}, {}},
        {{"operator", "add", "--dir", data, "--nome", "Gerente", "--usuario", "gerente", "--papel", "gerente"},
         "op-senha\n"},
        {{"fiscal", "csc", "--dir", data, "1"}, "ABCDEF0123456789ABCDEF0123456789\n"},
        {{"fiscal", "certificate", "--dir", terminal, pfx}, "cert-senha\n"},
        {{"fiscal", "technician", "--dir", terminal, "--cnpj", "44555666000181", "--contato", "Suporte", "--email",
          "suporte@exemplo.com", "--fone", "1133334444"},
         {}},
        {{"check", "--dir", terminal}, {}},
    };
    for (const auto& step : steps) {
        const Outcome outcome = kv_admin(step.words, step.input);
        EXPECT_EQ(outcome.exitCode, 0) << step.words.join(' ').toStdString() << "\n"
                                       << outcome.out.toStdString() << outcome.err.toStdString();
        // No step may echo a secret in either stream; the CSC is checked by its first 16
        // characters.
        for (const char* secret : {"op-senha", "cert-senha", "ABCDEF0123456789"})
            EXPECT_FALSE((outcome.out + outcome.err).contains(secret)) << step.words.join(' ').toStdString();
    }
    const Outcome list = kv_admin({"operator", "list", "--dir", data});
    // The operator's name is listed in upper case and the login as typed.
    EXPECT_TRUE(list.out.contains("GERENTE")) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains("gerente")) << list.out.toStdString();

    // With the manager disabled the check names what blocks and fails.
    EXPECT_EQ(kv_admin({"operator", "disable", "--dir", data, "gerente"}).exitCode, 0);
    const Outcome blocked = kv_admin({"check", "--dir", terminal});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.out.contains("FALTA Operador gerente")) << blocked.out.toStdString();
}

} // namespace
