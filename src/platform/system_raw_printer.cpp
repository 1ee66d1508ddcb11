#include "platform/system_raw_printer.h"

#include "platform/raw_print_routes.h"

namespace kv::platform {
namespace {

const QString kSocket = QStringLiteral("socket://");

void print_to_socket_url(const QString& address, const QByteArray& bytes)
{
    // "host", "host:port", "[v6]" or "[v6]:port"; a trailing "/" is tolerated.
    QString rest = address;
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    QString host = rest;
    QString port;
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype end = rest.indexOf(QLatin1Char(']'));
        if (end < 0)
            throw PrintError(kImpressoraNaoEncontrada);
        host = rest.mid(1, end - 1);
        if (rest.mid(end + 1).startsWith(QLatin1Char(':')))
            port = rest.mid(end + 2);
    } else if (const qsizetype colon = rest.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        host = rest.left(colon);
        port = rest.mid(colon + 1);
    }
    bool ok = true;
    const uint number = port.isEmpty() ? SystemRawPrinter::kDefaultPort : port.toUInt(&ok);
    if (host.isEmpty() || !ok || number == 0 || number > 65535)
        throw PrintError(kImpressoraNaoEncontrada);
    send_to_socket(host, static_cast<quint16>(number), bytes);
}

} // namespace

void SystemRawPrinter::print(const RawJob& job)
{
    const QString name = job.printer.trimmed();
    if (name.isEmpty())
        throw PrintError(kImpressoraNaoEncontrada);
    if (name.startsWith(kSocket, Qt::CaseInsensitive))
        print_to_socket_url(name.mid(kSocket.size()), job.bytes);
    else if (name.startsWith(QLatin1Char('/')))
        write_to_device(name, job.bytes);
    else
        print_to_cups_queue(name, job.name, job.bytes);
}

} // namespace kv::platform
