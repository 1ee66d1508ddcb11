/*
 * Exercises init_terminal, which builds a counter's terminal folder pointing either at a local
 * shop data folder or at a remote server described by a conninfo string. Each test works in a
 * fresh temporary directory. Where a local shop is needed, it first creates one with
 * init_shop_dir. It then initialises a terminal and reopens it through DataModule or
 * open_terminal_dir to check the path table's row. The tests cover folder layout and file
 * permissions, how conninfo fields and options are stored, unverified links needing an explicit
 * choice, the change form taken from the shop, and the refusals that leave no folder behind.
 */
#include "shop_database.h"

#include "data/data_module.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "tools/kv-admin/admin/terminal_init.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::admin {
namespace {

// Gives each test its own QTemporaryDir, removed with the fixture, so the shop and terminal
// folders of one test never meet another's.
class TerminalInit : public ::testing::Test {
protected:
    // Only resolves a name inside the temporary directory; init_shop_dir and init_terminal create
    // the folders themselves.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

TEST_F(TerminalInit, PointsAtAShopFolderThatTheDataModuleOpens)
{
    // The shop folder must exist before a terminal points at it; RefusesWhatWouldNotWork shows
    // that a missing one is refused.
    init_shop_dir(path("dados"), false);
    ShopLocation shop;
    shop.data_dir = path("dados");
    init_terminal(path("caixa1"), shop, false);

    for (const char* folder : {"temp", "dez_log", "documentos"})
        EXPECT_TRUE(QFileInfo(QDir(path("caixa1")).filePath(folder)).isDir()) << folder;
    // It holds the server password: nobody but its owner reads it.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // terminal_database_file names the terminal's local database; its permission bits must include
    // owner read and none of the group or other bits.
    const QFileDevice::Permissions permissions = QFileInfo(terminal_database_file(path("caixa1"))).permissions();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & others);

    // Opening the folder through DataModule proves the terminal works end to end: it is in local
    // mode, the shop's sistema table is empty, and a VENDA configs row exists whose senha reads as
    // true.
    data::DataModule module(path("caixa1"));
    EXPECT_TRUE(module.local_mode());
    EXPECT_EQ(module.shared().scalar("select count(*) from sistema").toInt(), 0);
    const auto configs = module.local().query_row("select senha from configs where programa='VENDA'");
    ASSERT_TRUE(configs);
    EXPECT_TRUE(configs->toBool("senha"));
}

TEST_F(TerminalInit, RemoteShopIsWrittenFromTheWholeConninfo)
{
    QFile authority(path("ca.crt"));
    ASSERT_TRUE(authority.open(QIODevice::WriteOnly));
    authority.close();
    ShopLocation shop;
    // The single quotes keep the space and semicolon inside the password value, which must come
    // back unquoted in pw.
    shop.conninfo = "host=192.168.0.10 port=5433 user=caixa password='s3 cr;et' dbname=loja "
                    "application_name=caixa2 sslrootcert=" + path("ca.crt") + " keepalives_idle=30";
    init_terminal(path("caixa2"), shop, false);
    data::Connection local = open_terminal_dir(path("caixa2"));
    const auto row = local.query_row("select * from path");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->toBool("local"));
    EXPECT_EQ(row->toString("ipserver"), "192.168.0.10");
    EXPECT_EQ(row->toString("portabanco"), "5433");
    EXPECT_EQ(row->toString("user"), "caixa");
    EXPECT_EQ(row->toString("pw"), "s3 cr;et");
    EXPECT_EQ(row->toString("banco"), "loja");
    // Nothing of the conninfo is lost, and without a choice of its own the
    // shop gets a server verified against its authority.
    const auto options = data::parse_conninfo(row->toString("KV_conexao_banco")).options;
    const QList<QPair<QString, QString>> expected = {
        {"application_name", "caixa2"}, {"keepalives_idle", "30"}, {"sslmode", "verify-full"}};
    EXPECT_EQ(options, expected);
    EXPECT_EQ(row->toString("KV_ArquivoCA_banco"), path("ca.crt"));
    // A terminal holds exactly one path row.
    EXPECT_EQ(local.scalar("select count(*) from path").toInt(), 1);
}

TEST_F(TerminalInit, AnUnverifiedLinkIsTheShopsExplicitChoice)
{
    ShopLocation unverified;
    unverified.conninfo = "host=srv dbname=loja";
    // A conninfo with neither sslrootcert nor sslmode is refused, and so is one whose certificate
    // file does not exist.
    EXPECT_THROW(init_terminal(path("caixa1"), unverified, false), AdminError);
    unverified.conninfo = "host=srv dbname=loja sslrootcert=" + path("nada.crt");
    EXPECT_THROW(init_terminal(path("caixa1"), unverified, false), AdminError);
    // Both refusals come before anything is written, so the terminal folder is never created.
    EXPECT_FALSE(QFileInfo::exists(path("caixa1")));

    ShopLocation chosen;
    chosen.conninfo = "host=srv dbname=loja sslmode=require";
    init_terminal(path("caixa1"), chosen, false);
    const auto row = open_terminal_dir(path("caixa1")).query_row("select * from path");
    ASSERT_TRUE(row);
    // With sslmode given explicitly, no verify-full is added and no authority file is recorded;
    // the stored option comes back with its value quoted.
    EXPECT_EQ(row->toString("KV_conexao_banco"), "sslmode='require'");
    EXPECT_EQ(row->toString("KV_ArquivoCA_banco"), "");
}

TEST_F(TerminalInit, TheDataModuleReachesAPostgresShopThroughIt)
{
    // Skips the test unless a PostgreSQL server is available.
    KV_REQUIRE_POSTGRES();
    test::ShopDatabase server(data::Engine::PostgreSQL);
    server.init_shop();
    ShopLocation shop;
    // Without the password, which the test server makes longer than `pw`
    // holds: the server then takes it from the environment.
    const QString withoutPassword = server.conninfo().remove(QRegularExpression(" password=\\S*"));
    // The test server speaks no TLS: the plain link is chosen explicitly.
    shop.conninfo = withoutPassword + " sslmode=disable";
    init_terminal(path("caixa5"), shop, false);
    data::DataModule module(path("caixa5"));
    EXPECT_FALSE(module.local_mode());
    // Reading the formas table shows that the connection reached the shop server rather than a
    // local file.
    EXPECT_EQ(module.shared().scalar("select count(*) from formas").toInt(), 0);

    // By default the terminal will not fall back to plain text.
    QFile authority(path("ca.crt"));
    ASSERT_TRUE(authority.open(QIODevice::WriteOnly));
    authority.close();
    shop.conninfo = withoutPassword + " sslrootcert=" + path("ca.crt");
    // The empty file acts as authority: with sslrootcert and no sslmode the terminal gets
    // verify-full, which the test server, with no TLS, cannot meet.
    init_terminal(path("caixa6"), shop, false);
    try {
        data::DataModule refused(path("caixa6"));
        ADD_FAILURE() << "connected without TLS";
    } catch (const data::DataModuleError& error) {
        // The failure surfaces as a DataModuleError carrying the generic connection message.
        EXPECT_EQ(error.message(), "Não foi possível conectar ao servidor de banco de dados !");
    }
}

TEST_F(TerminalInit, ChangeFormIsTheShopsCashForm)
{
    // Without a change form every supply would be recorded under no form.
    const auto forma_troco = [&](const QString& terminal) {
        return open_terminal_dir(path(terminal)).scalar("select KV_formatroco from path").toString();
    };
    init_shop_dir(path("dados"), false);
    ShopLocation shop;
    shop.data_dir = path("dados");
    init_terminal(path("caixa1"), shop, false);
    EXPECT_EQ(forma_troco("caixa1"), "DINHEIRO");

    // Of these forms, CARTAO has evento 2 and is passed over. ESPECIE, the first with evento 0,
    // becomes the change form. With no forms at all, the default DINHEIRO stood.
    open_shop_dir(path("dados")).exec(
        "insert into formas (codigo,descricao,evento) values (1,'CARTAO',2),(2,'ESPECIE',0),(3,'MOEDAS',0)");
    init_terminal(path("caixa2"), shop, false);
    EXPECT_EQ(forma_troco("caixa2"), "ESPECIE");

    ShopLocation remote;
    remote.conninfo = "host=x dbname=y sslmode=disable";
    // For a remote shop, with no server at host x, the test expects the default form.
    init_terminal(path("caixa3"), remote, false);
    EXPECT_EQ(forma_troco("caixa3"), "DINHEIRO");
}

TEST_F(TerminalInit, RefusesWhatWouldNotWork)
{
    ShopLocation noShop;
    noShop.data_dir = path("vazia");
    // A data folder that is not an initialised shop is refused, and no terminal folder is left
    // behind.
    EXPECT_THROW(init_terminal(path("caixa3"), noShop, false), AdminError);
    EXPECT_FALSE(QFileInfo::exists(path("caixa3")));

    ShopLocation both;
    both.data_dir = path("dados");
    both.conninfo = "host=x dbname=y sslmode=disable";
    // A shop given both a data folder and a conninfo is refused.
    EXPECT_THROW(init_terminal(path("caixa3"), both, false), AdminError);

    ShopLocation remote;
    remote.conninfo = "host=x dbname=y sslmode=disable";
    init_terminal(path("caixa4"), remote, false);
    // Initialising an existing terminal again is refused unless the last argument is true. With
    // it, the path table still ends with one row, not two.
    EXPECT_THROW(init_terminal(path("caixa4"), remote, false), AdminError);
    init_terminal(path("caixa4"), remote, true);
    EXPECT_EQ(open_terminal_dir(path("caixa4")).scalar("select count(*) from path").toInt(), 1);
}

} // namespace
} // namespace kv::admin
