#include "closing/journal.h"

#include "data/db_error.h"
#include "data/script_runner.h"
#include "data/statement_splitter.h"
#include "data/transaction.h"

#include <QFile>

#include <unistd.h>

namespace kv::closing {
namespace {

using data::ScriptError;

// The file as it is on disk after a sync: what a crash would leave.
QString leSincronizado(const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.exists())
        throw ScriptError(QStringLiteral("O arquivo de lote não existe: ") + arquivo);
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0)
        throw ScriptError(QStringLiteral("O arquivo de lote não pôde ser lido: %1 (%2)").arg(arquivo, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ScriptError(QStringLiteral("O arquivo de lote não pôde ser lido: %1 (%2)").arg(arquivo, file.errorString()));
    return QString::fromUtf8(bytes);
}

ScriptError falhaDoComando(int numero, const QString& comando, const QString& mensagemBanco, bool lockTimeout)
{
    return ScriptError(QStringLiteral("Erro no comando %1 do lote: %2\n%3").arg(numero).arg(mensagemBanco, comando),
                       numero, comando, mensagemBanco, lockTimeout);
}

} // namespace

int executa_journal(data::Connection& shared, const Journal& journal, const FiltroComando& filtro)
{
    const data::SplitScript script = data::splitStatements(leSincronizado(journal.arquivo));
    if (script.openQuote || !script.unterminated.isEmpty())
        throw ScriptError(QStringLiteral("O arquivo de lote está incompleto: ") + journal.arquivo);
    if (script.statements.isEmpty())
        throw ScriptError(QStringLiteral("O arquivo de lote está vazio: ") + journal.arquivo);

    data::Transaction transaction(shared, data::Transaction::Mode::Immediate);
    for (int i = 0; i < script.statements.size(); ++i) {
        const int numero = i + 1;
        const QString& escrito = script.statements[i];
        const QString comando = filtro ? filtro(numero, escrito) : escrito;
        qint64 alteradas = 0;
        try {
            alteradas = shared.exec(comando);
        } catch (const data::DbError& error) {
            throw falhaDoComando(numero, comando, error.engineMessage(),
                                 error.kind() == data::DbError::Kind::LockTimeout);
        }
        if (alteradas == 0 && journal.devemAlterarLinha.contains(escrito))
            throw falhaDoComando(numero, comando,
                                 QStringLiteral("O título ou vale não está mais em aberto: já foi baixado."), false);
    }
    transaction.commit();
    return int(script.statements.size());
}

} // namespace kv::closing
