/*
 * Opens the folder read-only as a directory and fsyncs it, returning false if either the open or
 * the sync fails.
 */
#include "closing/pasta_sincronizada.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace kv::closing {

bool sincroniza_pasta(const QString& pasta)
{
    const int descritor = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (descritor < 0)
        return false;
    const bool sincronizada = ::fsync(descritor) == 0;
    ::close(descritor);
    return sincronizada;
}

} // namespace kv::closing
