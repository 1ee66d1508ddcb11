/*
 * Runs closings in a separate process that a test can kill midway. inicia_filho starts this same
 * test binary again and packs the task into KV_FECHAMENTO_FILHO as fields joined by the 0x1f
 * separator. In the child, a global gtest environment reads that variable, opens the database and
 * rings up and closes the sales. Hooks raise SIGKILL at the chosen statement or after the commit,
 * and the child ends with _exit before any case runs. espera_filho collects the child's status,
 * and disco_cheio lets the parent make writes to an open file fail.
 */
#include "tests/closing/processo_filho.h"

#include "tests/closing/vendas_de_teste.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kv::test {
namespace {

const char* const kTarefa = "KV_FECHAMENTO_FILHO";

// Returns field i in the order inicia_filho joins them: 0 database, 1 folder, 2 sale kind, 3 sale
// count, 4 stop point.
QString campo(const QByteArray& tarefa, int i)
{
    return QString::fromUtf8(tarefa).section(QChar(u'\x1f'), i, i);
}

data::Connection abre(const QString& banco)
{
    // A "pg:" prefix passes the rest on as the connection string; otherwise mid(7) drops the 7
    // characters of "sqlite:".
    if (banco.startsWith("pg:"))
        return data::Connection::open_postgres(banco.mid(3));
    data::SqliteOptions options;
    options.writeAheadLog = true;
    return data::Connection::open_sqlite(banco.mid(7), options);
}

[[noreturn]] void morre()
{
    // SIGKILL cannot be caught, so no destructor, rollback or flush runs, just as in a real crash;
    // _exit is reached only if raise returns.
    std::raise(SIGKILL);
    _exit(99);
}

// Returns 0 when every closing succeeds, or 1 at the first failed one after printing its message.
int executa(const QByteArray& tarefa)
{
    const QString parada = campo(tarefa, 4);
    data::Connection shared = abre(campo(tarefa, 0));
    Loja loja(shared, campo(tarefa, 1), false, false);
    closing::PontosDeTeste pontos;
    if (parada.startsWith("comando:")) {
        const int alvo = parada.mid(8).toInt();
        // Called with each statement's number and text. Returning the text unchanged lets the
        // statement run; the process dies instead when the number matches the target taken after
        // "comando:".
        pontos.filtroComando = [alvo](int numero, const QString& comando) {
            if (numero == alvo)
                morre();
            return comando;
        };
    } else if (parada == "commit") {
        pontos.depoisDoCommit = [] { morre(); };
    }
    loja.fechamento().set_pontos_de_teste(pontos);
    const bool completa = campo(tarefa, 2) == "completa";
    const int vendas = campo(tarefa, 3).toInt();
    for (int i = 0; i < vendas; ++i) {
        // The terminal rang up venda_completa before it died; venda_simples is
        // rung up here, one sale after the other.
        completa ? valores_da_venda_completa(loja) : venda_simples(loja);
        const closing::ResultadoFechamento r = loja.fecha();
        if (!r.ok) {
            std::fprintf(stderr, "venda %d: %s\n", i, qPrintable(r.mensagem));
            return 1;
        }
    }
    return 0;
}

// Runs the task, if this process was started for one, once every static
// object of the program is made and before any case runs.
class AmbienteFilho : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray tarefa = qgetenv(kTarefa);
        if (tarefa.isEmpty())
            return;
        // 2 stays the exit code when the task throws.
        int codigo = 2;
        try {
            codigo = executa(tarefa);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        std::fflush(stderr);
        // _exit skips the rest of the test run and all static destructors, so the filtered case
        // never actually runs in the child.
        _exit(codigo);
    }
};

// Registered during static initialisation; gtest takes ownership of the environment object.
[[maybe_unused]] ::testing::Environment* const kAmbiente = ::testing::AddGlobalTestEnvironment(new AmbienteFilho);

} // namespace

void disco_cheio(const QString& arquivo)
{
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir descritores(QStringLiteral("/proc/self/fd"));
    // Finds the descriptor of this process that links to the file. dup2 then makes that same
    // descriptor number point at /dev/full, so code still holding it writes into a full disk.
    for (const QFileInfo& fd : descritores.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() != alvo)
            continue;
        const int cheio = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(cheio, 0);
        ASSERT_GE(::dup2(cheio, fd.fileName().toInt()), 0);
        ::close(cheio);
        return;
    }
    // Reached only when no open descriptor links to the file.
    FAIL() << "not open in this process: " << arquivo.toStdString();
}

pid_t inicia_filho(const TarefaFilho& tarefa)
{
    const QStringList campos{tarefa.banco, tarefa.pasta, tarefa.venda, QString::number(tarefa.vendas), tarefa.parada};
    std::vector<std::string> ambiente;
    // Copies the environment but drops any inherited task variable, so the child sees only the one
    // added below.
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith(QByteArray(kTarefa) + '='))
            ambiente.emplace_back(*e);
    ambiente.push_back(std::string(kTarefa) + '=' + campos.join(QChar(u'\x1f')).toStdString());
    std::vector<char*> envp;
    // envp points into the strings of ambiente, which must stay alive until posix_spawn returns.
    for (std::string& e : ambiente)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // Any one cheap case makes the program set up its environment.
    std::string programa = "/proc/self/exe";
    std::string filtro = "--gtest_filter=CodigosDocumento.ItemKeys";
    char* argv[] = {programa.data(), filtro.data(), nullptr};
    pid_t pid = 0;
    // Returns -1 when the spawn fails.
    if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return pid;
}

int espera_filho(pid_t pid)
{
    int status = 0;
    // Retries while a signal interrupts the wait. The raw status is returned for WIFSIGNALED or
    // WEXITSTATUS checks.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace kv::test
