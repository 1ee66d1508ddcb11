#pragma once

#include "platform/text_printer.h"

namespace kv::platform {

// The terminal's stand-in while no text printer is set up: every job is
// refused with a message saying so, never taken as printed.
class UnconfiguredTextPrinter final : public TextPrinter {
public:
    void imprimir_linhas(const QString& impressora, const QStringList&) override
    {
        throw PrintError(impressora.isEmpty()
                             ? QStringLiteral("Nenhuma impressora de texto configurada !")
                             : QStringLiteral("A impressora \"%1\" não está configurada neste terminal !").arg(impressora));
    }
};

} // namespace kv::platform
