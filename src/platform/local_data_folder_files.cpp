#include "platform/local_data_folder_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kv::platform {
namespace {

// Nearest part of `file`'s path that exists, with its links resolved.
QString existing_ancestor(const QString& file)
{
    QFileInfo info(file);
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return info.canonicalFilePath();
}

bool within(const QString& candidate, const QString& root)
{
    return candidate == root || candidate.startsWith(root + QLatin1Char('/'));
}

} // namespace

std::optional<QString> LocalDataFolderFiles::inside(const QString& path) const
{
    const QString relative = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (relative.isEmpty() || relative == QLatin1String(".") || QDir::isAbsolutePath(relative)
        || relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")))
        return std::nullopt;
    const QString root = QFileInfo(folder_).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    const QString file = QDir(root).filePath(relative);
    // A link inside the folder must not lead out of it.
    const QString reached = existing_ancestor(file);
    if (reached.isEmpty() || !within(reached, root))
        return std::nullopt;
    return file;
}

std::optional<QByteArray> LocalDataFolderFiles::read(const QString& path, qint64 max_size) const
{
    const std::optional<QString> file = inside(path);
    if (!file)
        return std::nullopt;
    QFile in(*file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > max_size)
        return std::nullopt;
    return in.readAll();
}

bool LocalDataFolderFiles::write(const QString& path, const QByteArray& contents)
{
    const std::optional<QString> file = inside(path);
    if (!file || !QDir().mkpath(QFileInfo(*file).absolutePath()))
        return false;
    QSaveFile out(*file);
    return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size() && out.commit();
}

QString LocalDataFolderFiles::location(const QString& path) const
{
    return QDir(folder_).filePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

} // namespace kv::platform
