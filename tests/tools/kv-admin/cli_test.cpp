#include "data/connection.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

Outcome kv_admin(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KV_BIN_DIR "/kv-admin"), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(KvAdmin, UsageAndWrongArgumentsExitNonZero)
{
    const Outcome bare = kv_admin({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_TRUE(bare.err.contains("init-shop"));
    EXPECT_EQ(kv_admin({"init-shop"}).exitCode, 2);
    EXPECT_EQ(kv_admin({"init-shop", "--dir", "x", "--postgres", "y"}).exitCode, 2);
    EXPECT_EQ(kv_admin({"demo", "--dir", "x", "--products", "muitos"}).exitCode, 2);
    EXPECT_EQ(kv_admin({"apagar-tudo"}).exitCode, 2);
}

TEST(KvAdmin, InitShopThenImportFromTheCommandLine)
{
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("dados");
    const Outcome init = kv_admin({"init-shop", "--dir", data});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    // The shop database keeps passwords and the CSC, whatever umask the shell had.
    EXPECT_EQ(QFileInfo(QDir(data).filePath("dados.db")).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_EQ(kv_admin({"init-shop", "--dir", data}).exitCode, 1);

    const QString csv = QDir(dir.path()).filePath("produtos.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ref;descricao;venda\nP1;PREGO;1,50\nP2;PARAFUSO;x\n");
    file.close();
    const Outcome import = kv_admin({"import-products", "--dir", data, csv});
    EXPECT_EQ(import.exitCode, 0) << import.err.toStdString();
    EXPECT_TRUE(import.out.contains("1 produto(s) importado(s), 1 linha(s) ignorada(s)")) << import.out.toStdString();
    EXPECT_TRUE(import.err.contains("Linha 3:")) << import.err.toStdString();

    const Outcome missing = kv_admin({"import-products", "--dir", QDir(dir.path()).filePath("nada"), csv});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("nada/dados.db")));
}

TEST(KvAdmin, TheServerPasswordNeverTravelsOnTheCommandLine)
{
    QTemporaryDir dir;
    const QString terminal = QDir(dir.path()).filePath("caixa1");
    for (const QStringList& words :
         {QStringList{"init-shop", "--postgres", "host=srv dbname=loja user=caixa password=segredo"},
          QStringList{"init-terminal", "--dir", terminal, "--postgres", "host=srv dbname=loja password='segredo'"},
          QStringList{"import-products", "--postgres", "host=srv password=segredo", "produtos.csv"}}) {
        const Outcome refused = kv_admin(words);
        EXPECT_EQ(refused.exitCode, 2) << words.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains("PGPASSWORD")) << refused.err.toStdString();
        EXPECT_FALSE(refused.err.contains("segredo"));
    }
    EXPECT_FALSE(QFileInfo::exists(terminal));

    // The terminal keeps the password it is given in a file.
    const QString passwordFile = QDir(dir.path()).filePath("senha");
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("s3 cr'e\\t\n");
    file.close();
    const Outcome made = kv_admin({"init-terminal", "--dir", terminal, "--postgres",
                                   "host=192.168.0.10 dbname=loja user=caixa", "--postgres-password-file", passwordFile});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    kv::data::SqliteOptions existing;
    kv::data::Connection local = kv::data::Connection::open_sqlite(QDir(terminal).filePath("local.db"), existing);
    EXPECT_EQ(local.scalar("select pw from path").toString(), "s3 cr'e\\t");
    EXPECT_EQ(local.scalar("select \"user\" from path").toString(), "caixa");
}

} // namespace
