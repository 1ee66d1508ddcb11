#include "tools/kv-admin/admin/created_paths.h"

#include "tools/kv-admin/admin/admin_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv::admin {

CreatedPaths::~CreatedPaths()
{
    if (kept_)
        return;
    for (const QString& file : files_)
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(file + suffix);
    // A folder made here holds nothing that was there before.
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
        QDir(*it).removeRecursively();
}

void CreatedPaths::make_folder(const QString& path)
{
    // Record every missing level, so that parents made here go too.
    QStringList missing;
    for (QFileInfo level(QDir::cleanPath(QDir(path).absolutePath())); !level.exists(); level = QFileInfo(level.path()))
        missing.prepend(level.absoluteFilePath());
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder))
            throw AdminError(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(folder));
        folders_ << folder;
    }
    if (!QFileInfo(path).isDir())
        throw AdminError(QStringLiteral("\"%1\" existe e não é uma pasta.").arg(path));
}

void CreatedPaths::will_create_file(const QString& path)
{
    files_ << path;
}

} // namespace kv::admin
