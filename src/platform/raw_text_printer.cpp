#include "platform/raw_text_printer.h"

#include "core/windows_1252.h"

namespace kv::platform {

void RawTextPrinter::imprimir_linhas(const QString& impressora, const QStringList& linhas)
{
    if (impressora.trimmed().isEmpty())
        throw PrintError(kSemImpressoraTexto);
    QByteArray bytes;
    for (const QString& linha : linhas)
        bytes += core::to_windows_1252(linha) + "\r\n";
    raw_.print({impressora, QStringLiteral("Kalvora"), bytes});
}

} // namespace kv::platform
