#pragma once
// The ways a raw job reaches a printer. Each throws PrintError with
// kImpressoraNaoEncontrada when its printer cannot be opened.

#include <QByteArray>
#include <QString>

namespace kv::platform {

// A network receipt printer's raw port: one connection per job.
void send_to_socket(const QString& host, quint16 port, const QByteArray& bytes);

// A printer device (/dev/usb/lp0) or a file the job is appended to.
void write_to_device(const QString& path, const QByteArray& bytes);

// A CUPS queue, as a raw document of a job named `job_name`.
void print_to_cups_queue(const QString& queue, const QString& job_name, const QByteArray& bytes);

} // namespace kv::platform
