#include "platform/launcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace kv::platform {

namespace {

QString read_first_argument(const QString& pidDirectory)
{
    QFile cmdline(pidDirectory + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    const QByteArray contents = cmdline.readAll();
    return QString::fromLocal8Bit(contents.left(contents.indexOf('\0')));
}

QString read_command_name(const QString& pidDirectory)
{
    QFile comm(pidDirectory + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

} // namespace

QString executable_name_from_argv0(const QString& argv0)
{
    const qsizetype slash = std::max(argv0.lastIndexOf(QLatin1Char('/')), argv0.lastIndexOf(QLatin1Char('\\')));
    return argv0.mid(slash + 1);
}

bool ProcessLauncher::open(const LaunchCommand& command)
{
    if (command.program.isEmpty())
        return false;
    return QProcess::startDetached(command.program, command.arguments, command.workingDirectory);
}

bool ProcessLauncher::isRunning(const QString& executableName) const
{
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString pidDirectory = proc.filePath(entry);
        // Kernel threads have no command line; their short name is all there is.
        QString name = executable_name_from_argv0(read_first_argument(pidDirectory));
        if (name.isEmpty())
            name = read_command_name(pidDirectory);
        if (name.compare(executableName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace kv::platform
