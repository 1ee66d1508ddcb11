#include "platform/data_folder_files.h"

#include <QDir>

namespace kv::platform {

std::optional<QString> relative_data_path(const QString& path)
{
    const QString relative = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (relative.isEmpty() || relative == QLatin1String("."))
        return QString();
    // "c:/x" is absolute for a Windows-style name even on this system.
    if (QDir::isAbsolutePath(relative) || (relative.size() > 1 && relative.at(1) == QLatin1Char(':'))
        || relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")))
        return std::nullopt;
    return relative;
}

QString UnreachableDataFolderFiles::location(const QString& path) const
{
    return folder_ + QLatin1Char('/') + path;
}

} // namespace kv::platform
