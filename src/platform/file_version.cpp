#include "platform/file_version.h"

namespace kv::platform {

QString file_version()
{
    return QString::asprintf("%d.%d.%d.%d", KV_VERSION_MAJOR, KV_VERSION_MINOR, KV_VERSION_RELEASE, KV_VERSION_BUILD);
}

} // namespace kv::platform
