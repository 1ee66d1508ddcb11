#include "platform/data_folder_files.h"

namespace kv::platform {

QString UnreachableDataFolderFiles::location(const QString& path) const
{
    return folder_ + QLatin1Char('/') + path;
}

} // namespace kv::platform
