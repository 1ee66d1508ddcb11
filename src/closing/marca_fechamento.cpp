#include "closing/marca_fechamento.h"

#include "data/script_runner.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kv::closing {

MarcaFechamento::MarcaFechamento(const QString& pastaTemp)
    : arquivo_(QDir(pastaTemp).filePath(QStringLiteral("fechamento_pendente.txt")))
{
}

void MarcaFechamento::grava(qint64 numero)
{
    // QSaveFile syncs before it renames into place: the mark is either whole
    // or absent.
    QSaveFile file(arquivo_);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(numero)) < 0 || !file.commit())
        throw data::ScriptError(QStringLiteral("A marca do fechamento não pôde ser gravada: %1 (%2)")
                                    .arg(arquivo_, file.errorString()));
}

void MarcaFechamento::remove()
{
    QFile::remove(arquivo_);
}

std::optional<qint64> MarcaFechamento::pendente() const
{
    QFile file(arquivo_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 numero = file.readAll().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(numero) : std::nullopt;
}

} // namespace kv::closing
