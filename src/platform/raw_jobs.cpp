#include "platform/raw_jobs.h"

#include "core/windows_1252.h"
#include "platform/raw_text_printer.h"

#include <QFile>

namespace kv::platform {
namespace {

void print_named(RawPrinter& raw, const QString& impressora, const QString& job, const QByteArray& bytes)
{
    if (impressora.trimmed().isEmpty())
        throw PrintError(kSemImpressoraTexto);
    raw.print({impressora, job, bytes});
}

void print_file(RawPrinter& raw, const QString& impressora, const QString& job, const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw PrintError(QStringLiteral("Não foi possível ler o arquivo %1 para impressão: %2")
                             .arg(arquivo, file.errorString()));
    print_named(raw, impressora, job, file.readAll());
}

} // namespace

void imprimir_texto_bruto(RawPrinter& raw, const QString& impressora, const QString& texto)
{
    print_named(raw, impressora, QStringLiteral("NFCe - Comando"), core::to_windows_1252(texto));
}

void imprimir_arquivo_bruto(RawPrinter& raw, const QString& impressora, const QString& arquivo)
{
    print_file(raw, impressora, QStringLiteral("CADASTROS - Documento"), arquivo);
}

void imprimir_arquivo_danfce(RawPrinter& raw, const QString& impressora, const QString& arquivo)
{
    print_file(raw, impressora, QStringLiteral("KV - DANFCE - NFC-e"), arquivo);
}

} // namespace kv::platform
