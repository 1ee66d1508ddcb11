#include "platform/raw_print_routes.h"
#include "platform/raw_printer.h"

#include <QFile>
#include <QFileInfo>

namespace kv::platform {

void write_to_device(const QString& path, const QByteArray& bytes)
{
    QFile device(path);
    // A device is never created: a misspelt "/dev/usb/lp1" is a printer not
    // found, not a new file in /dev. Any other path is a file the jobs are
    // appended to, in a folder that must exist.
    const bool is_device = path.startsWith(QLatin1String("/dev/"));
    if ((is_device && !device.exists()) || QFileInfo(path).isDir())
        throw PrintError(kImpressoraNaoEncontrada);
    if (!device.open(is_device ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::Append))
        throw PrintError(kImpressoraNaoEncontrada);
    if (device.write(bytes) != bytes.size() || !device.flush())
        throw PrintError(QStringLiteral("A impressora %1 não recebeu o documento inteiro: %2")
                             .arg(path, device.errorString()));
}

} // namespace kv::platform
