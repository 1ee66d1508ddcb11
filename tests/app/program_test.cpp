// The terminal program itself, run as the shop runs it, without a screen.

#include "ui/grid_layout_file.h"
#include "cash/turnos.h"
#include "platform/clock.h"
#include "platform/host_identity.h"
#include "platform/single_instance_lock.h"
#include "support/pg_scratch.h"
#include "tests/app/app_fixture.h"

#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

namespace kv::app::test {
namespace {

// Exit code of the runs whose setup is broken (no terminal database, missing data folder, bad
// port, or a server that does not answer), checked by BrokenSetupTest.
constexpr int kSaidaSemDados = 1;
// Exit code of a run refused because another instance already holds this computer's lock.
constexpr int kSaidaJaEmExecucao = 2;
// Exit code of a run that stops after starting: no one opened the shift, or the file service or
// its folder is missing.
constexpr int kSaidaEncerrada = 3;

// Runs in parallel with other cases: each one has a computer of its own, so
// the one-instance lock of one never meets another's.
QString novo_computador()
{
    // Id128 gives 32 hex digits; the first 12, upper-cased, after a "T", make a 13-character name
    // such as "T3F9A0C12B7E4".
    return QStringLiteral("T") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
}

// Opens the shift straight in the shop's database on the system clock, as the given computer, so
// voridu finds it open. A failing ASSERT here returns only from this helper.
void abrir_turno(data::Connection& loja, const QString& computador, int operador)
{
    const platform::SystemClock clock;
    const platform::FixedHostIdentity host(computador);
    ASSERT_TRUE(cash::Turnos(loja, clock, host).abrir_turno(operador));
}

// WriteOnly truncates an existing file, so the content replaces whatever was there.
void gravar(const QString& arquivo, const QByteArray& conteudo)
{
    QFile file(arquivo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(conteudo);
}

// Removes the lock file a run of the program leaves behind for its computer.
class LockFileCleanup {
public:
    // The lock path is worked out at construction, so the computer name must already be set when
    // this object is built.
    explicit LockFileCleanup(const QString& computador) : arquivo_(platform::SingleInstanceLock(computador).path()) {}
    ~LockFileCleanup() { QFile::remove(arquivo_); }

private:
    QString arquivo_;
};

class ProgramTest : public ::testing::Test {
protected:
    // Runs voridu in the terminal folder with this test's computer name. By default the run ends
    // by itself once ready; the second-instance case starts one with false instead and kills it.
    Execucao voridu(bool sairQuandoPronto = true)
    {
        return executar(QStringLiteral("voridu"), {}, shop.terminal(), ambiente_terminal(computador, sairQuandoPronto));
    }
    // Operator 1 opens the shift on this test's computer, the state a run needs to reach the sale
    // screen.
    void abre_turno_do_caixa()
    {
        data::Connection loja = shop.abrir_loja();
        abrir_turno(loja, computador, 1);
    }

    DemoShop shop;
    QString computador = novo_computador();
    // Must stay declared after computador: members are built in declaration order, and the lock
    // path is taken from the name.
    LockFileCleanup limpeza{computador};
};

// A broken colour file and a garbage grid layout are both left in the terminal folder. The run
// must still reach the sale screen, exit 0, and log only its entry and its end.
TEST_F(ProgramTest, ReachesTheReadySaleScreenAndClosesInOrder)
{
    abre_turno_do_caixa();
    // Leftovers a shop may have: neither stops the terminal.
    gravar(QDir(shop.terminal()).filePath(QStringLiteral("cores.xml")), "<cores><cor_titulo_letra>clRed");
    gravar(QDir(shop.terminal()).filePath(QStringLiteral("gridkv.cnf")), "\x01\x02 not a layout {");

    const Execucao execucao = voridu();

    ASSERT_TRUE(execucao.normal);
    EXPECT_EQ(execucao.codigo, 0) << execucao.erro.toStdString();
    const QStringList linhas = linhas_do_log(shop.terminal());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral(":") + computador + QStringLiteral(":ENTRADA NO KV.:1 AUTOMATICO")));
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral(":ENCERRADA A EXECUÇÃO DO MÓDULO:1 AUTOMATICO")));
    // The log names customers and operators: its files are the terminal user's only.
    const QDir log(QDir(shop.terminal()).filePath(QStringLiteral("dez_log")));
    // Each log file must have neither the group nor the other read bit set.
    for (const QFileInfo& arquivo : log.entryInfoList(QDir::Files))
        EXPECT_EQ(arquivo.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions())
            << arquivo.fileName().toStdString();
    // The garbage layout has been replaced by one that reads back, with "item" as its first field.
    const auto layout = ler_layout_grid(QDir(shop.terminal()).filePath(QStringLiteral("gridkv.cnf")));
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->first().campo, QStringLiteral("item"));
}

// No shift is opened before this run.
TEST_F(ProgramTest, WithNoOneToOpenTheShiftItEndsWithoutWritingAShift)
{
    const Execucao execucao = voridu();

    ASSERT_TRUE(execucao.normal);
    EXPECT_EQ(execucao.codigo, kSaidaEncerrada);
    EXPECT_TRUE(execucao.erro.contains(QStringLiteral("Caixa Fechado. Deseja realizar abertura ?!")));
    EXPECT_TRUE(linhas_do_log(shop.terminal()).join(u'\n').contains(
        QStringLiteral(":USUÁRIO NÃO CONFIRMOU ABERTURA DE NOVO TURNO.:")));
    // The pdv table stays empty, so no shift was written.
    EXPECT_EQ(shop.abrir_loja().scalar(QStringLiteral("select count(*) from pdv")).toLongLong(), 0);
}

TEST_F(ProgramTest, ASecondInstanceIsRefusedAndWritesNothing)
{
    abre_turno_do_caixa();
    // The first instance is started by hand, without the exit-when-ready flag, so that it stays
    // running and holds the lock.
    QProcess primeira;
    primeira.setWorkingDirectory(shop.terminal());
    primeira.setProcessEnvironment(ambiente_terminal(computador, false));
    primeira.start(QDir(QStringLiteral(KV_BIN_DIR)).filePath(QStringLiteral("voridu")), {});
    ASSERT_TRUE(primeira.waitForStarted(10000));
    // Polls for up to 300 × 50 ms = 15 s for the first log line, the sign that the first instance
    // is ready.
    for (int espera = 0; espera < 300 && linhas_do_log(shop.terminal()).isEmpty(); ++espera)
        QThread::msleep(50);
    ASSERT_EQ(linhas_do_log(shop.terminal()).size(), 1) << "the first instance never got ready";
    // The folder listing is taken before the second run, so any file it adds, such as a second
    // log, would show up.
    const QStringList antes = QDir(shop.terminal()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Execucao segunda = voridu();

    // Killed only after the second run has returned, so the lock is held for the whole of that
    // run.
    primeira.kill();
    primeira.waitForFinished();
    ASSERT_TRUE(segunda.normal);
    EXPECT_EQ(segunda.codigo, kSaidaJaEmExecucao);
    EXPECT_TRUE(segunda.erro.contains(QStringLiteral("Processo já em execução !")));
    EXPECT_EQ(linhas_do_log(shop.terminal()).size(), 1);
    // The entries are the same as before: the refused run left no file in the terminal folder.
    EXPECT_EQ(QDir(shop.terminal()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
}

struct Defeito {
    const char* nome;
    // Each statement is run on the terminal's local.db before the run.
    const char* ajuste; // statement on the terminal's path row; empty: no local.db at all
    const char* mensagem;
};

class BrokenSetupTest : public ProgramTest, public ::testing::WithParamInterface<Defeito> {};

// The four cases get their test names from nome.
INSTANTIATE_TEST_SUITE_P(
    Dados, BrokenSetupTest,
    ::testing::Values(
        Defeito{"MissingDataFolder", "update path set local=true,dados='/nao/existe/dados'",
                "A pasta de dados não existe no servidor !"},
        Defeito{"PortNotANumber",
                "update path set local=false,ipserver='127.0.0.1',banco='loja',pw='Segredo#42',portabanco='54x'",
                "A porta do servidor de banco de dados é inválida !"},
        Defeito{"ServerNotAnswering",
                "update path set local=false,ipserver='127.0.0.1',banco='loja',pw='Segredo#42',portabanco='1'",
                "Não foi possível conectar ao servidor de banco de dados !"},
        Defeito{"NoTerminalDatabase", "", "O banco de dados do terminal não foi encontrado !"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_P(BrokenSetupTest, EndsWithAClearMessageAndNoOperatorEvent)
{
    // An empty ajuste means local.db is deleted; any other statement is run on the terminal's
    // local database.
    if (QString::fromUtf8(GetParam().ajuste).isEmpty()) {
        ASSERT_TRUE(QFile::remove(QDir(shop.terminal()).filePath(QStringLiteral("local.db"))));
    } else {
        shop.abrir_local().exec(QString::fromUtf8(GetParam().ajuste));
    }

    const Execucao execucao = voridu();

    ASSERT_TRUE(execucao.normal);
    EXPECT_EQ(execucao.codigo, kSaidaSemDados);
    EXPECT_TRUE(execucao.erro.contains(QString::fromUtf8(GetParam().mensagem))) << execucao.erro.toStdString();
    // The password written into the path row must not show up in the error text.
    EXPECT_FALSE(execucao.erro.contains(QStringLiteral("Segredo#42")));
    // An empty log means no operator event was recorded.
    EXPECT_TRUE(linhas_do_log(shop.terminal()).isEmpty());
}

// A shop on the scratch server with one terminal folder in remote mode, its
// shift open; the data folder `dados` is left empty, so the terminal names
// the default one.
class ProgramOnPostgres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The PostgreSQL server is required first; the scratch database is built only after this
        // check, which is why banco_ is an optional.
        KV_REQUIRE_POSTGRES();
        banco_.emplace();
        // The scratch server's password is longer than `path`.`pw` holds:
        // the terminal and kv-admin take it from PGPASSWORD, as a shop may.
        // It speaks no TLS either: the plain link is chosen explicitly.
        const QString conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 sslmode=disable")
                                     .arg(banco_->host())
                                     .arg(banco_->port())
                                     .arg(banco_->user(), banco_->database());
        // init-shop runs before init-terminal, and each must exit 0.
        for (const QStringList& comando :
             {QStringList{QStringLiteral("init-shop"), QStringLiteral("--postgres"), conninfo},
              QStringList{QStringLiteral("init-terminal"), QStringLiteral("--dir"), terminal, QStringLiteral("--postgres"),
                          conninfo}}) {
            const Execucao admin = executar(QStringLiteral("kv-admin"), comando);
            ASSERT_EQ(admin.codigo, 0) << admin.erro.toStdString();
        }
        // The terminal's local.db is changed before any run, after init-terminal has created it.
        data::Connection::open_sqlite(QDir(terminal).filePath(QStringLiteral("local.db")))
            .exec(QStringLiteral("update configs set senha=false where programa='VENDA'"));
        data::Connection loja = data::Connection::open_postgres(conninfo);
        // The shift is opened by operator 1 on this computer, straight in the PostgreSQL shop.
        abrir_turno(loja, computador, 1);
    }

    Execucao voridu(int portaServico)
    {
        QProcessEnvironment ambiente = ambiente_terminal(computador);
        // The port given here is where the terminal reaches the file service.
        ambiente.insert(QStringLiteral("KV_PORTA_SERVICO_ARQUIVOS"), QString::number(portaServico));
        return executar(QStringLiteral("voridu"), {}, terminal, ambiente);
    }

    std::optional<kv::test::PgScratch> banco_;
    QTemporaryDir pasta;
    // terminal and servida are derived from pasta, so pasta must be declared before them.
    const QString terminal = pasta.filePath(QStringLiteral("terminal"));
    const QString servida = pasta.filePath(QStringLiteral("servidor"));
    const QString computador = novo_computador();
    const LockFileCleanup limpeza{computador};
};

TEST_F(ProgramOnPostgres, ReachesTheReadySaleScreenWithItsDataFolderServed)
{
    ASSERT_TRUE(QDir().mkpath(servida));
    // The folder is served under the same name passed when the shop's file service is set up.
    const ServicoDeArquivos servico(servida, QStringLiteral("c:\\norvex\\ql77-r\\dados"));

    const Execucao execucao = voridu(servico.porta());

    ASSERT_TRUE(execucao.normal);
    EXPECT_EQ(execucao.codigo, 0) << execucao.erro.toStdString();
    const QStringList linhas = linhas_do_log(terminal);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral(":") + computador + QStringLiteral(":ENTRADA NO KV.:1 AUTOMATICO")));
}

TEST_F(ProgramOnPostgres, EndsWhenTheFileServiceOrItsFolderIsMissing)
{
    ASSERT_TRUE(QDir().mkpath(servida));
    // A live service that serves only a different folder name, so the data folder is not found.
    const ServicoDeArquivos outraPasta(servida, QStringLiteral("d:\\outra\\loja"));
    // A port nobody listens on: the service is down.
    int livre = 0;
    {
        // The block ends and this service is destroyed, so its port is left free.
        ServicoDeArquivos parado(servida, QStringLiteral("x"));
        livre = parado.porta();
    }
    const struct {
        const char* caso;
        int porta;
        const char* mensagem;
    } casos[] = {
        {"service down", livre, "O servidor de arquivos não está ativo !"},
        {"folder not served", outraPasta.porta(), "A pasta de dados não existe no servidor !"},
    };
    // Each case must exit 3 with its message and leave the log empty.
    for (const auto& caso : casos) {
        const Execucao execucao = voridu(caso.porta);
        ASSERT_TRUE(execucao.normal) << caso.caso;
        EXPECT_EQ(execucao.codigo, kSaidaEncerrada) << caso.caso;
        EXPECT_TRUE(execucao.erro.contains(QString::fromUtf8(caso.mensagem))) << caso.caso << execucao.erro.toStdString();
        EXPECT_TRUE(linhas_do_log(terminal).isEmpty()) << caso.caso;
    }
}

} // namespace
} // namespace kv::app::test
