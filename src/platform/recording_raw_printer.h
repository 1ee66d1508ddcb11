#pragma once

#include "platform/raw_printer.h"

#include <QList>

#include <optional>

namespace kv::platform {

// Keeps every raw job instead of printing it; told to, refuses them as a
// printer that is off would.
class RecordingRawPrinter final : public RawPrinter {
public:
    void print(const RawJob& job) override
    {
        if (falha_)
            throw PrintError(*falha_);
        jobs_.append(job);
    }

    // Every later job fails with `mensagem`; nullopt prints again.
    void falhar(std::optional<QString> mensagem) { falha_ = std::move(mensagem); }

    const QList<RawJob>& jobs() const { return jobs_; }

private:
    QList<RawJob> jobs_;
    std::optional<QString> falha_;
};

} // namespace kv::platform
