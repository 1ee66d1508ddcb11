#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kv::platform {

// A job that did not reach its printer. message() is for the operator.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

// Prints a document made of text lines on a named printer, as one job.
class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Throws PrintError when the job could not be handed to the printer.
    virtual void imprimir_linhas(const QString& impressora, const QStringList& linhas) = 0;
};

} // namespace kv::platform
