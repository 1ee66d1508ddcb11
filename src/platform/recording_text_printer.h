#pragma once

#include "platform/text_printer.h"

#include <QList>

#include <optional>

namespace kv::platform {

// Keeps every job instead of printing it; told to, refuses them as a printer
// that is off would.
class RecordingTextPrinter final : public TextPrinter {
public:
    struct Trabalho {
        QString impressora;
        QStringList linhas;
    };

    void imprimir_linhas(const QString& impressora, const QStringList& linhas) override
    {
        if (falha_)
            throw PrintError(*falha_);
        trabalhos_.append({impressora, linhas});
    }

    // Every later job fails with `mensagem`; nullopt prints again.
    void falhar(std::optional<QString> mensagem) { falha_ = std::move(mensagem); }

    const QList<Trabalho>& trabalhos() const { return trabalhos_; }

private:
    QList<Trabalho> trabalhos_;
    std::optional<QString> falha_;
};

} // namespace kv::platform
