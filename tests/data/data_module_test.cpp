/*
 * Checks how DataModule starts from a terminal folder whose local.db path table selects local or
 * remote mode. make_terminal creates the folder and the SQLite file holding the catalogue's path
 * table, plus one row built from a column-to-value map when one is given. make_shop creates the
 * shop data folder with a dados.db. failure() constructs the module and returns the
 * DataModuleError message, or empty text when it opened, so each start-up fault can be compared
 * with its fixed text.
 */
#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/data_module.h"
#include "data/script_runner.h"

#include "support/pg_scratch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

using kv::data::Connection;
using kv::data::DataModule;
using kv::data::DataModuleError;
using kv::data::Engine;

namespace {

// A terminal folder whose local.db holds one `path` row.
class DataModuleTest : public ::testing::Test {
protected:
    QString terminal() const { return root_.filePath("pdv"); }
    QString shop_folder() const { return root_.filePath("loja/dados"); }

    // Column names are double-quoted so each is taken as an identifier. std::map orders the
    // columns, and the values are bound in that same order.
    void make_terminal(const std::map<QString, QVariant>& path)
    {
        QDir().mkpath(terminal());
        kv::data::SqliteOptions create;
        create.mustExist = false;
        Connection local = Connection::open_sqlite(terminal() + "/local.db", create);
        kv::data::run_statements(local, kv::data::create_statements(*kv::data::find_table("path"), Engine::SQLite));
        // An empty map leaves the table with no rows, which the module reports as an empty
        // configuration.
        if (path.empty())
            return;
        QStringList columns, marks;
        QVariantList values;
        for (const auto& [column, value] : path) {
            columns << "\"" + column + "\"";
            marks << "?";
            values << value;
        }
        local.exec("insert into path (" + columns.join(",") + ") values (" + marks.join(",") + ")", values);
    }

    void make_shop()
    {
        QDir().mkpath(shop_folder());
        kv::data::SqliteOptions create;
        create.mustExist = false;
        // The shop database needs only a sistema table, for the insert the local-mode test runs.
        Connection::open_sqlite(shop_folder() + "/dados.db", create).exec("create table sistema (movimento integer)");
    }

    // The fixed message of the failure, or "" when the module opened.
    QString failure()
    {
        try {
            DataModule module(terminal());
            return "";
        } catch (const DataModuleError& error) {
            return error.message();
        }
    }

    QTemporaryDir root_;
};

TEST_F(DataModuleTest, LocalModeOpensTheShopFileAndPreparesTheFolders)
{
    make_shop();
    // Stored the Windows way, with backslashes.
    make_terminal({{"local", "TRUE"}, {"dados", QString(shop_folder()).replace('/', '\\')}});
    // Both databases hold secrets: opened readable by others, they stop being so.
    for (const QString& file : {terminal() + "/local.db", shop_folder() + "/dados.db"})
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadGroup | QFile::ReadOther);

    // Opening the module must strip the group and other read bits from both files, as the 0600
    // checks below require. It must also create the temp, dez_log and comprovantes_tef folders.
    DataModule module(terminal());
    EXPECT_TRUE(module.local_mode());
    EXPECT_EQ(module.shared().engine(), Engine::SQLite);
    EXPECT_EQ(module.shared().scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(module.shared().exec("insert into sistema values (1)"), 1);
    EXPECT_EQ(module.local().scalar("select count(*) from path").toInt(), 1);
    // pasta_dados comes back with forward slashes although the setting held backslashes.
    EXPECT_EQ(module.pasta_dados(), shop_folder());
    // arquivos_dados writes relative to the shop folder, and the documentos subfolder appears with
    // the file.
    EXPECT_TRUE(module.arquivos_dados().write("documentos/obsprod_1.txt", "x"));
    EXPECT_TRUE(QFile::exists(shop_folder() + "/documentos/obsprod_1.txt"));
    // pasta_existe accepts the backslash spelling and is false for a folder never made.
    EXPECT_TRUE(DataModule::pasta_existe(QString(shop_folder()).replace('/', '\\')));
    EXPECT_FALSE(DataModule::pasta_existe(shop_folder() + "/xml"));
    for (const QString& folder : {terminal() + "/temp", terminal() + "/dez_log", shop_folder() + "/comprovantes_tef"})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    // The -wal file exists because the shared connection opened in write-ahead mode and wrote to
    // it. It must be 0600 too.
    for (const QString& file : {terminal() + "/local.db", shop_folder() + "/dados.db", shop_folder() + "/dados.db-wal"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0) << file.toStdString();
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file.toStdString();
    }
}

// Only the text TRUE in any letter case, even with surrounding spaces, or a boolean true selects
// local mode. Empty text, null, FALSE, other words and false all select remote.
TEST_F(DataModuleTest, OnlyTrueReadAsTextSelectsLocalMode)
{
    make_shop();
    const std::pair<QVariant, bool> cases[] = {
        {"TRUE", true}, {" true ", true}, {true, true},     {"True", true},
        {"", false},    {QVariant(), false}, {"FALSE", false}, {"sim", false}, {false, false},
    };
    // Each case rebuilds the terminal so no earlier path row remains. Remote mode then fails at
    // the missing server address, which tells the two modes apart.
    for (const auto& [value, local] : cases) {
        QDir(terminal()).removeRecursively();
        make_terminal({{"local", value}, {"dados", shop_folder()}});
        // Remote mode without a server address stops at that setting.
        EXPECT_EQ(failure(), local ? "" : "O endereço do servidor de banco de dados não está configurado !")
            << value.toString().toStdString();
    }
}

// Faults are checked in the order the module meets them: missing folder, then missing local.db,
// then an empty path table. The failed attempt does not create local.db.
TEST_F(DataModuleTest, EveryStartUpFaultIsAFixedMessage)
{
    EXPECT_EQ(failure(), "A pasta do terminal não existe !");
    QDir().mkpath(terminal());
    EXPECT_EQ(failure(), "O banco de dados do terminal não foi encontrado !");
    EXPECT_FALSE(QFile::exists(terminal() + "/local.db"));
    make_terminal({});
    EXPECT_EQ(failure(), "A configuração do terminal (tabela path) está vazia !");

    struct Case {
        std::map<QString, QVariant> path;
        QString message;
    };
    // Settings for each later fault. The loja folder is created so that its missing dados.db is
    // reported, not the folder.
    const Case cases[] = {
        {{{"local", "TRUE"}, {"dados", ""}}, "A pasta de dados não existe no servidor !"},
        {{{"local", "TRUE"}, {"dados", root_.filePath("loja")}},
         "O banco de dados da loja não foi encontrado na pasta de dados !"},
        {{{"local", "FALSE"}, {"hostserver", "srv"}, {"banco", "loja"}, {"portabanco", "54x2"}},
         "A porta do servidor de banco de dados é inválida !"},
        {{{"local", "FALSE"}, {"ipserver", "srv"}}, "O banco de dados do servidor não está configurado !"},
        {{{"local", "FALSE"}, {"hostserver", "srv"}, {"banco", "loja"}, {"KV_conexao_banco", "sslmode"}},
         "As opções de conexão ao servidor de banco de dados são inválidas !"},
    };
    QDir().mkpath(root_.filePath("loja"));
    for (const Case& c : cases) {
        QDir(terminal()).removeRecursively();
        make_terminal(c.path);
        EXPECT_EQ(failure(), c.message);
    }
    // None of the failed local-mode opens created the shop database.
    EXPECT_FALSE(QFile::exists(root_.filePath("loja/dados.db")));

    // The default folder of an empty setting is named in the detail.
    QDir(terminal()).removeRecursively();
    // With no dados setting, the module falls back to a default folder, which appears at the end
    // of the detail.
    make_terminal({{"local", "TRUE"}});
    try {
        DataModule module(terminal());
        FAIL();
    } catch (const DataModuleError& error) {
        EXPECT_TRUE(error.detail().endsWith("c:/norvex/ql77-r/dados")) << error.what();
    }
}

// Remote mode reads the address from hostserver while ipserver is empty, along with port, user,
// pw, banco and the extra connection options.
TEST_F(DataModuleTest, RemoteModeOpensTheServerAndKeepsThePasswordOut)
{
    KV_REQUIRE_POSTGRES();
    kv::test::PgScratch pg;
    std::map<QString, QVariant> path = {{"local", "FALSE"},       {"ipserver", ""},
                                        {"hostserver", pg.host()}, {"portabanco", QString::number(pg.port())},
                                        {"user", pg.user()},       {"pw", pg.password()},
                                        {"banco", pg.database()},  {"dados", "d:\\loja\\dados"},
                                        // The scratch server speaks no TLS.
                                        {"KV_conexao_banco", "sslmode=disable"}};
    make_terminal(path);
    {
        DataModule module(terminal());
        EXPECT_FALSE(module.local_mode());
        EXPECT_EQ(module.shared().engine(), Engine::PostgreSQL);
        EXPECT_EQ(module.shared().scalar("select current_database()").toString(), pg.database());
        // pasta_dados returns the setting unchanged, and arquivos_dados refuses both write and
        // read in remote mode.
        EXPECT_EQ(module.pasta_dados(), "d:\\loja\\dados");
        // The server's files are not this machine's: nothing lands on its disk.
        EXPECT_FALSE(module.arquivos_dados().write("documentos/obsprod_1.txt", "x"));
        EXPECT_FALSE(module.arquivos_dados().read("documentos/obsprod_1.txt", 100));
    }

    // An unknown user makes the connection fail. The module message is fixed, and what() does not
    // contain the password.
    path["dados"] = "";
    path["user"] = "kv_nao_existe";
    path["pw"] = "segredo-do-caixa";
    QDir(terminal()).removeRecursively();
    make_terminal(path);
    try {
        DataModule module(terminal());
        FAIL() << "connected as an unknown user";
    } catch (const DataModuleError& error) {
        EXPECT_EQ(error.message(), "Não foi possível conectar ao servidor de banco de dados !");
        EXPECT_FALSE(QString(error.what()).contains("segredo-do-caixa"));
    }
}

} // namespace
