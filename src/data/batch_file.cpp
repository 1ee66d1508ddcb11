/*
 * Builds the batch file of one operation. The constructor makes the folder, moves aside any file
 * already at the path and creates a new one. append writes one terminated line per call, finish
 * flushes, syncs and closes, and run finishes and then hands the path to run_script_file. The
 * finished_ and ran_ flags enforce that order: no append after finish, and no second run after a
 * successful one.
 */
#include "data/batch_file.h"

#include "data/script_runner.h"

#include "core/zero_fill.h"

#include <QDir>

#include <stdexcept>

#include <unistd.h>

namespace kv::data {
namespace {

ScriptError write_error(const QFile& file)
{
    return ScriptError(QStringLiteral("O arquivo de lote não pôde ser gravado: %1 (%2)")
                           .arg(file.fileName(), file.errorString()));
}

} // namespace

QString cupom_batch_name(qint64 numero)
{
    return QStringLiteral("cupom_") + core::zeros(numero) + QStringLiteral(".txt");
}

QString pre_batch_name(qint64 numero)
{
    return QStringLiteral("pre_") + core::zeros(numero) + QStringLiteral(".txt");
}

BatchFile::BatchFile(const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder))
        throw ScriptError(QStringLiteral("A pasta dos arquivos de lote não pôde ser criada: ") + folder);
    const QString path = QDir(folder).filePath(name);
    if (QFile::exists(path)) {
        // Tries name.1, name.2 and so on until a free suffix is found and the rename succeeds. For
        // example, with name.1 already taken, the old file becomes name.2.
        for (int n = 1; setAside_.isEmpty(); ++n) {
            const QString candidate = path + QLatin1Char('.') + QString::number(n);
            if (!QFile::exists(candidate)) {
                if (!QFile::rename(path, candidate))
                    throw ScriptError(QStringLiteral("O arquivo de lote anterior não pôde ser renomeado: ") + path);
                setAside_ = candidate;
            }
        }
    }
    file_.setFileName(path);
    // NewOnly: should anything recreate the name meanwhile, fail rather than
    // write into someone else's file.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw write_error(file_);
}

void BatchFile::append(const QString& statements)
{
    if (finished_)
        throw std::logic_error("batch file appended to after it was finished: " + path().toStdString());
    if (statements.contains(QLatin1Char('\n')) || statements.contains(QLatin1Char('\r')))
        throw std::invalid_argument("a batch line must not break: " + statements.toStdString());
    QString line = statements.trimmed();
    // Example: "delete from t " becomes "delete from t;" followed by a newline. A line already
    // ending in ";" gets no second one.
    if (!line.endsWith(QLatin1Char(';')))
        line += QLatin1Char(';');
    line += QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    if (file_.write(bytes) != bytes.size())
        throw write_error(file_);
}

void BatchFile::finish()
{
    if (finished_)
        return;
    // The && chain stops at the first failing step: an earlier write error, a failed flush of Qt's
    // buffer, or a failed fsync of the descriptor.
    const bool written = file_.error() == QFileDevice::NoError && file_.flush() && ::fsync(file_.handle()) == 0;
    if (!written)
        throw write_error(file_);
    file_.close();
    // close itself may fail to write what remained, so the error is checked again before the file
    // counts as finished.
    if (file_.error() != QFileDevice::NoError)
        throw write_error(file_);
    finished_ = true;
}

int BatchFile::run(Connection& connection)
{
    if (ran_)
        throw std::logic_error("batch file run twice: " + path().toStdString());
    finish();
    // A failed run was rolled back whole and may be tried again.
    const int statements = run_script_file(connection, path());
    // Set only after the script ran. If run_script_file throws, ran_ stays false, and a retry
    // skips finish because it already succeeded.
    ran_ = true;
    return statements;
}

} // namespace kv::data
