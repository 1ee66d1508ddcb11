// Two counters of one shop on a PostgreSQL server: the fiscal XML one of them
// stores lands in the data folder the file service serves, and the other
// reads it back through the same service.

#include "tools/kv-fileserver/server/file_server.h"

#include "data/catalogue/catalogue.h"
#include "data/catalogue/ddl.h"
#include "data/data_module.h"
#include "data/script_runner.h"
#include "fiscal/sefaz/pasta_xml_nfce.h"

#include "support/pg_scratch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace kv::fileserver {
namespace {

using data::Connection;
using data::Engine;

const QString kPastaServidor = QStringLiteral("c:\\norvex\\ql77-r\\dados");
const QString kChave = QStringLiteral("43250312345678000195650010000000071000000070");

class CountersShareFilesTest : public ::testing::Test {
protected:
    // A terminal folder in remote mode: the database at the scratch server,
    // the files through the service on this machine.
    QString make_terminal(const QString& name, const kv::test::PgScratch& pg)
    {
        const QString folder = root_.filePath(name);
        QDir().mkpath(folder);
        data::SqliteOptions create;
        create.mustExist = false;
        Connection local = Connection::open_sqlite(folder + "/local.db", create);
        data::run_statements(local, data::create_statements(*data::find_table("path"), Engine::SQLite));
        // The scratch server speaks no TLS: the plain link is chosen explicitly.
        local.exec("insert into path (local,ipserver,hostserver,portabanco,\"user\",pw,banco,dados,KV_conexao_banco) "
                   "values ('FALSE',?,'localhost',?,?,?,?,?,'sslmode=disable')",
                   {pg.host(), QString::number(pg.port()), pg.user(), pg.password(), pg.database(), kPastaServidor});
        return folder;
    }

    QString served() const { return root_.filePath("servidor/dados"); }

    QTemporaryDir root_;
};

TEST_F(CountersShareFilesTest, AnXmlStoredByOneCounterIsReadByTheOther)
{
    KV_REQUIRE_POSTGRES();
    kv::test::PgScratch pg;
    ASSERT_TRUE(QDir().mkpath(served()));
    FileServer server({served(), {kPastaServidor}, {QStringLiteral("127.0.0.1")}, 80}, QStringLiteral("127.0.0.1"), 0);
    ASSERT_TRUE(server.bind());
    std::thread running([&] { server.run(); });
    while (!server.running())
        std::this_thread::yield();
    ::setenv("KV_PORTA_SERVICO_ARQUIVOS", QByteArray::number(server.port()).constData(), 1);

    data::DataModule caixa1(make_terminal("caixa1", pg));
    data::DataModule caixa2(make_terminal("caixa2", pg));
    EXPECT_FALSE(caixa1.local_mode());
    EXPECT_TRUE(caixa2.arquivos_dados().alive());
    EXPECT_TRUE(caixa2.arquivos_dados().folder_exists(QString()));

    const QByteArray xml = "<nfeProc><NFe><infNFe Id=\"NFe" + kChave.toLatin1() + "\"><xNome>Açougue & Cia</xNome>"
                           "</infNFe></NFe></nfeProc>";
    const QString nome = fiscal::PastaXmlNfce(caixa1.arquivos_dados()).gravar_autorizada(kChave, xml);
    EXPECT_EQ(fiscal::PastaXmlNfce(caixa2.arquivos_dados()).ler(nome), xml);
    QFile stored(served() + "/xml/nfce/" + nome);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), xml);

    server.stop();
    running.join();
    EXPECT_FALSE(caixa2.arquivos_dados().alive()) << "the start-up's sign of life is the service answering";
    ::unsetenv("KV_PORTA_SERVICO_ARQUIVOS");
}

} // namespace
} // namespace kv::fileserver
