#pragma once

#include <QString>
#include <QStringList>

namespace kv::platform {

// Prints a document made of text lines on a named printer, as one job.
class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    virtual void imprimir_linhas(const QString& impressora, const QStringList& linhas) = 0;
};

} // namespace kv::platform
