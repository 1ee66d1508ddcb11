/*
 * Runs batches of SQL on a Connection as one unit. run_script_file reads a file, splits it into
 * statements and refuses a file that is incomplete or empty. run_statements then checks
 * PostgreSQL's string setting, opens an immediate transaction, executes each statement in order
 * and commits. Every failure surfaces as ScriptError, carrying the 1-based statement number and
 * the engine's text.
 */
#include "data/script_runner.h"

#include "data/db_error.h"
#include "data/statement_splitter.h"
#include "data/transaction.h"

#include <QFile>
#include <QFileInfo>

namespace kv::data {

ScriptError::ScriptError(QString message, int statement_number, QString statement,
                         QString engine_message, bool lockTimeout)
    : std::runtime_error(message.toStdString()),
      statementNumber_(statement_number),
      statement_(std::move(statement)),
      engineMessage_(std::move(engine_message)),
      lockTimeout_(lockTimeout)
{
}

void require_standard_strings(Connection& connection)
{
    // SQLite has no such setting, so only PostgreSQL is checked.
    if (connection.engine() != Engine::PostgreSQL)
        return;
    if (connection.scalar(QStringLiteral("show standard_conforming_strings")).toString() != u"on")
        throw ScriptError(QStringLiteral("O banco não lê os textos como escritos (standard_conforming_strings "
                                         "desligado): o lote não foi executado."));
}

int run_statements(Connection& connection, const QStringList& statements)
{
    require_standard_strings(connection);
    // If a statement throws, the ScriptError leaves this scope and the Transaction destructor
    // rolls back everything run so far.
    Transaction transaction(connection, Transaction::Mode::Immediate);
    for (int i = 0; i < statements.size(); ++i) {
        try {
            connection.exec(statements[i]);
        } catch (const DbError& error) {
            // Counted from 1 for the message: a failure in the third statement reports 3.
            const int number = i + 1;
            throw ScriptError(QStringLiteral("Erro no comando %1 do lote: %2\n%3")
                                  .arg(number)
                                  .arg(error.engine_message(), statements[i]),
                              number, statements[i], error.engine_message(),
                              error.kind() == DbError::Kind::LockTimeout);
        }
    }
    transaction.commit();
    return int(statements.size());
}

int run_script_file(Connection& connection, const QString& path)
{
    QFile file(path);
    // A missing file and an unreadable one are told apart, so the message names which it was.
    if (!QFileInfo::exists(path))
        throw ScriptError(QStringLiteral("O arquivo de lote não existe: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScriptError(QStringLiteral("O arquivo de lote não pôde ser lido: %1 (%2)").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll does not throw; a read error shows only in file.error().
    if (file.error() != QFileDevice::NoError)
        throw ScriptError(QStringLiteral("O arquivo de lote não pôde ser lido: %1 (%2)").arg(path, file.errorString()));

    const SplitScript script = split_statements(QString::fromUtf8(bytes));
    // An unclosed quote, or text after the last ';', means the file was cut short, and none of it
    // runs.
    if (script.openQuote || !script.unterminated.isEmpty())
        throw ScriptError(QStringLiteral("O arquivo de lote está incompleto: ") + path);
    if (script.statements.isEmpty())
        throw ScriptError(QStringLiteral("O arquivo de lote está vazio: ") + path);
    return run_statements(connection, script.statements);
}

} // namespace kv::data
