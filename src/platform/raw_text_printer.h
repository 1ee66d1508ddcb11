#pragma once

#include "platform/raw_printer.h"
#include "platform/text_printer.h"

namespace kv::platform {

inline const QString kSemImpressoraTexto = QStringLiteral("Nenhuma impressora de texto configurada !");

// Text documents as raw jobs named "Kalvora": each line followed by CR LF, in
// code page 1252 with command bytes kept (see core/windows_1252.h).
class RawTextPrinter final : public TextPrinter {
public:
    explicit RawTextPrinter(RawPrinter& raw) : raw_(raw) {}

    // An empty printer name is refused with kSemImpressoraTexto.
    void imprimir_linhas(const QString& impressora, const QStringList& linhas) override;

private:
    RawPrinter& raw_;
};

} // namespace kv::platform
