#include "closing/journal.h"

#include "closing/pasta_sincronizada.h"
#include "data/db_error.h"
#include "data/script_runner.h"
#include "data/statement_splitter.h"
#include "data/transaction.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace kv::closing {
namespace {

using data::ScriptError;

ScriptError nao_lido(const QString& arquivo, const QString& motivo)
{
    return ScriptError(QStringLiteral("O arquivo de lote não pôde ser lido: %1 (%2)").arg(arquivo, motivo));
}

// The journal's bytes and its name in the folder, synced, so that a crash
// leaves on disk what the shop's data holds. Returns the file as it is on
// disk.
QString le_sincronizado(const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.exists())
        throw ScriptError(QStringLiteral("O arquivo de lote não existe: ") + arquivo);
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        throw nao_lido(arquivo, file.errorString());
    if (!sincroniza_pasta(QFileInfo(arquivo).absolutePath()))
        throw nao_lido(arquivo, QStringLiteral("a pasta não pôde ser sincronizada"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw nao_lido(arquivo, file.errorString());
    return QString::fromUtf8(bytes);
}

ScriptError falha_do_comando(int numero, const QString& comando, const QString& mensagemBanco, bool lockTimeout)
{
    return ScriptError(QStringLiteral("Erro no comando %1 do lote: %2\n%3").arg(numero).arg(mensagemBanco, comando),
                       numero, comando, mensagemBanco, lockTimeout);
}

// The sale is recorded once its commit is on disk, and the working tables are
// emptied right after: a commit lost to a power loss would lose the sale.
// PostgreSQL syncs every commit (synchronous_commit); the shop's SQLite file
// syncs only at checkpoints (synchronous NORMAL), so this commit is made
// FULL. Its sync also carries the numbers taken before it, which went
// unsynced into the same write-ahead log.
class CommitSincronizado {
public:
    explicit CommitSincronizado(data::Connection& shared) : shared_(shared)
    {
        if (shared_.engine() != data::Engine::SQLite)
            return;
        antes_ = shared_.scalar(QStringLiteral("PRAGMA synchronous")).toInt();
        shared_.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    CommitSincronizado(const CommitSincronizado&) = delete;
    CommitSincronizado& operator=(const CommitSincronizado&) = delete;
    ~CommitSincronizado()
    {
        if (antes_ < 0)
            return;
        try {
            shared_.exec(QStringLiteral("PRAGMA synchronous=%1").arg(antes_));
        } catch (const data::DbError& error) {
            qWarning("PRAGMA synchronous not restored: %s", error.what());
        }
    }

private:
    data::Connection& shared_;
    int antes_ = -1;
};

} // namespace

void fecha_journal(data::BatchFile& lote)
{
    lote.append(kFimDoJournal);
    lote.finish();
}

int executa_journal(data::Connection& shared, const Journal& journal, const FiltroComando& filtro)
{
    data::SplitScript script = data::split_statements(le_sincronizado(journal.arquivo));
    if (script.statements.isEmpty() && script.unterminated.isEmpty())
        throw ScriptError(QStringLiteral("O arquivo de lote está vazio: ") + journal.arquivo);
    if (script.openQuote || !script.unterminated.isEmpty() || script.statements.last() != kFimDoJournal)
        throw ScriptError(QStringLiteral("O arquivo de lote está incompleto: ") + journal.arquivo);
    script.statements.removeLast();
    if (script.statements.isEmpty())
        throw ScriptError(QStringLiteral("O arquivo de lote está vazio: ") + journal.arquivo);

    data::require_standard_strings(shared);
    CommitSincronizado sincronizado(shared);
    data::Transaction transaction(shared, data::Transaction::Mode::Immediate);
    for (int i = 0; i < script.statements.size(); ++i) {
        const int numero = i + 1;
        const QString& escrito = script.statements[i];
        const QString comando = filtro ? filtro(numero, escrito) : escrito;
        qint64 alteradas = 0;
        try {
            alteradas = shared.exec(comando);
        } catch (const data::DbError& error) {
            throw falha_do_comando(numero, comando, error.engine_message(),
                                 error.kind() == data::DbError::Kind::LockTimeout);
        }
        if (alteradas == 0 && journal.devemAlterarLinha.contains(escrito))
            throw falha_do_comando(numero, comando, journal.devemAlterarLinha.value(escrito), false);
    }
    transaction.commit();
    return int(script.statements.size());
}

} // namespace kv::closing
