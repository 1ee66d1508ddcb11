#pragma once
// The raw jobs besides text documents, under the job names the print queue
// shows for them. Each throws PrintError like RawPrinter::print, and refuses
// an empty printer name with kSemImpressoraTexto.

#include "platform/raw_printer.h"

namespace kv::platform {

// Commands such as the drawer kick, converted like text ("NFCe - Comando").
void imprimir_texto_bruto(RawPrinter& raw, const QString& impressora, const QString& texto);

// A command file composed elsewhere, such as a label ("CADASTROS - Documento").
void imprimir_arquivo_bruto(RawPrinter& raw, const QString& impressora, const QString& arquivo);

// A DANFCE composed for the receipt printer ("KV - DANFCE - NFC-e").
void imprimir_arquivo_danfce(RawPrinter& raw, const QString& impressora, const QString& arquivo);

} // namespace kv::platform
