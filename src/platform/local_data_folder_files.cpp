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

// Files are copied whole through memory; larger ones are refused.
constexpr qint64 kMaxCopy = qint64(1) << 30;

} // namespace

bool replace_file(const QString& destination, const QByteArray& contents)
{
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        return false;
    QSaveFile out(destination);
    return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size() && out.commit();
}

std::optional<QString> LocalDataFolderFiles::inside(const QString& path) const
{
    const std::optional<QString> relative = relative_data_path(path);
    if (!relative)
        return std::nullopt;
    const QString root = QFileInfo(folder_).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    if (relative->isEmpty())
        return root;
    const QString file = QDir(root).filePath(*relative);
    // A link inside the folder must not lead out of it.
    const QString reached = existing_ancestor(file);
    if (reached.isEmpty() || !within(reached, root))
        return std::nullopt;
    return file;
}

std::optional<QByteArray> LocalDataFolderFiles::read(const QString& path, qint64 max_size) const
{
    const std::optional<QString> file = inside(path);
    if (!file || QFileInfo(*file).isDir())
        return std::nullopt;
    QFile in(*file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > max_size)
        return std::nullopt;
    return in.readAll();
}

bool LocalDataFolderFiles::write(const QString& path, const QByteArray& contents)
{
    const std::optional<QString> file = inside(path);
    return file && !QFileInfo(*file).isDir() && replace_file(*file, contents);
}

QString LocalDataFolderFiles::location(const QString& path) const
{
    return QDir(folder_).filePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

bool LocalDataFolderFiles::folder_exists(const QString& folder) const
{
    const std::optional<QString> found = inside(folder);
    return found && QFileInfo(*found).isDir();
}

bool LocalDataFolderFiles::upload(const QString& path, const QString& source)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxCopy)
        return false;
    return write(path, in.readAll());
}

bool LocalDataFolderFiles::download(const QString& path, const QString& destination) const
{
    const std::optional<QByteArray> contents = read(path, kMaxCopy);
    if (!contents || contents->isEmpty()) {
        QFile::remove(destination);
        return false;
    }
    return replace_file(destination, *contents);
}

bool LocalDataFolderFiles::remove(const QString& path)
{
    const std::optional<QString> file = inside(path);
    if (!file || QFileInfo(*file).isDir())
        return false;
    return QFile::remove(*file) || !QFileInfo::exists(*file);
}

} // namespace kv::platform
