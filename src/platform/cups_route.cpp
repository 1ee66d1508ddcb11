#include "platform/raw_print_routes.h"
#include "platform/raw_printer.h"

#include <cups/cups.h>

#include <memory>

namespace kv::platform {
namespace {

struct DestsDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

QString cups_failure(const QString& queue)
{
    return QStringLiteral("A impressora %1 recusou o documento: %2")
        .arg(queue, QString::fromUtf8(cupsLastErrorString()));
}

} // namespace

void print_to_cups_queue(const QString& queue, const QString& job_name, const QByteArray& bytes)
{
    const QByteArray name = queue.toUtf8();
    const QByteArray title = job_name.toUtf8();
    // A queue the server does not know is a printer not found; the server
    // itself being down is too, as the operator can do the same about both.
    const std::unique_ptr<cups_dest_t, DestsDeleter> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (!dest)
        throw PrintError(kImpressoraNaoEncontrada);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, title.constData(), 0, nullptr);
    if (job == 0)
        throw PrintError(cups_failure(queue));
    bool written = cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, title.constData(), CUPS_FORMAT_RAW, 1) ==
                   HTTP_STATUS_CONTINUE;
    written = written && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), bytes.size()) ==
                             HTTP_STATUS_CONTINUE;
    // The document is finished even after a failed write, so the request is
    // closed before the job is cancelled.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) == IPP_STATUS_OK;
    if (!written || !finished) {
        const QString message = cups_failure(queue);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        throw PrintError(message);
    }
}

} // namespace kv::platform
