#pragma once

#include "platform/text_printer.h"

#include <QList>

namespace kv::platform {

// Keeps every job instead of printing it.
class RecordingTextPrinter final : public TextPrinter {
public:
    struct Trabalho {
        QString impressora;
        QStringList linhas;
    };

    void imprimir_linhas(const QString& impressora, const QStringList& linhas) override
    {
        trabalhos_.append({impressora, linhas});
    }

    const QList<Trabalho>& trabalhos() const { return trabalhos_; }

private:
    QList<Trabalho> trabalhos_;
};

} // namespace kv::platform
