#include "closing/marca_fechamento.h"

#include "closing/pasta_sincronizada.h"

#include "data/script_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kv::closing {

MarcaFechamento::MarcaFechamento(const QString& pastaTemp)
    : arquivo_(QDir(pastaTemp).filePath(QStringLiteral("fechamento_pendente.txt")))
{
}

void MarcaFechamento::aponta(const QString& journal)
{
    // A mark left behind was dealt with before this closing began.
    QFile::remove(arquivo_);
    if (!QFile::link(QFileInfo(journal).fileName(), arquivo_))
        throw data::ScriptError(QStringLiteral("A marca do fechamento não pôde ser gravada: ") + arquivo_);
    sincroniza_pasta();
}

void MarcaFechamento::remove()
{
    if (!QFileInfo(arquivo_).isSymLink() && !QFile::exists(arquivo_))
        return;
    if (!QFile::remove(arquivo_))
        throw data::ScriptError(QStringLiteral("A marca do fechamento não pôde ser removida: ") + arquivo_);
    sincroniza_pasta();
}

void MarcaFechamento::sincroniza_pasta() const
{
    const QString pasta = QFileInfo(arquivo_).absolutePath();
    if (!closing::sincroniza_pasta(pasta))
        throw data::ScriptError(QStringLiteral("A pasta da marca do fechamento não pôde ser sincronizada: ") + pasta);
}

std::optional<qint64> MarcaFechamento::pendente() const
{
    const QFileInfo marca(arquivo_);
    if (!marca.isSymLink()) {
        // A mark written by an earlier version holds the sale's number: a
        // terminal updated after a crash still finishes that closing.
        QFile file(arquivo_);
        bool ok = false;
        const qint64 numero = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong(&ok) : 0;
        return ok ? std::optional<qint64>(numero) : std::nullopt;
    }
    // The link's own text: the journal it names may be gone.
    static const QRegularExpression journal(QStringLiteral("^cupom_(\\d+)\\.txt$"));
    const QRegularExpressionMatch numero = journal.match(QFileInfo(marca.symLinkTarget()).fileName());
    return numero.hasMatch() ? std::optional<qint64>(numero.captured(1).toLongLong()) : std::nullopt;
}

} // namespace kv::closing
