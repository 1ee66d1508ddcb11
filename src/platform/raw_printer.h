#pragma once
// Raw jobs: bytes handed to a printer as they are, under a job name the
// print queue shows.

#include "platform/text_printer.h"

#include <QByteArray>
#include <QString>

namespace kv::platform {

inline const QString kImpressoraNaoEncontrada = QStringLiteral("Impressora não encontrada");

struct RawJob {
    QString printer;
    QString name;
    QByteArray bytes;
};

class RawPrinter {
public:
    virtual ~RawPrinter() = default;
    // Throws PrintError: kImpressoraNaoEncontrada when the printer cannot be
    // reached, another message when it took part of the job and failed.
    virtual void print(const RawJob& job) = 0;
};

} // namespace kv::platform
