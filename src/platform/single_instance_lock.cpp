#include "platform/single_instance_lock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

// The computer name comes from a host name or a setting: only plain
// characters reach the file name, so it can never point elsewhere.
QString safe_file_part(const QString& computer_name)
{
    QString part;
    for (QChar c : computer_name)
        part += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return part.isEmpty() ? QStringLiteral("_") : part;
}

bool private_folder(const QString& folder)
{
    struct stat info {};
    return !folder.isEmpty() && ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Opens the lock file without following links and without taking over a file
// of another user in a shared temporary folder: an existing file is opened as
// it is, a missing one is created.
int open_lock_file(const QByteArray& path)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

QString SingleInstanceLock::default_directory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return private_folder(runtime) ? runtime : QDir::currentPath();
}

SingleInstanceLock::SingleInstanceLock(const QString& computer_name, const QString& directory)
    : path_(QDir(directory).filePath(QStringLiteral("voridu-%1.lock").arg(safe_file_part(computer_name))))
{
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool SingleInstanceLock::acquire()
{
    if (held())
        return true;
    error_.clear();
    const int fd = open_lock_file(QFile::encodeName(path_));
    if (fd < 0) {
        error_ = QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            error_ = QStringLiteral("%1: %2").arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return false;
    }
    descriptor_ = fd;
    return true;
}

} // namespace kv::platform
