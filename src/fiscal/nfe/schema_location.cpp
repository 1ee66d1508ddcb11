#include "fiscal/nfe/schema_location.h"

#include <QDir>
#include <QFileInfo>

namespace kv::fiscal {

QString installed_schema_dir()
{
    // The running executable, read from the kernel so that it works before
    // (or without) a QCoreApplication and whatever the working folder is.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QDir::cleanPath(QFileInfo(program).absolutePath() + QStringLiteral("/../share/voridu/schemas/nfe"));
}

QString schema_dir(const QString& configured)
{
    if (!configured.trimmed().isEmpty() && QFileInfo(configured).isDir())
        return configured;
    return installed_schema_dir();
}

QString terminal_schema_dir(const QString& terminal_folder)
{
    return schema_dir(terminal_folder.isEmpty() ? QString() : QDir(terminal_folder).filePath(QStringLiteral("Schemas")));
}

} // namespace kv::fiscal
