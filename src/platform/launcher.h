#pragma once

#include <QString>
#include <QStringList>

namespace kv::platform {

// A program the terminal starts beside itself (the card-gateway client, the
// separate NF-e program): a program and its arguments, never a shell line, so
// no setting can smuggle in another command.
struct LaunchCommand {
    QString program;
    QStringList arguments;
    QString workingDirectory; // empty: the terminal's own folder
    bool operator==(const LaunchCommand&) const = default;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the command detached from the terminal; false when it could not start.
    virtual bool open(const LaunchCommand& command) = 0;
    // Whether a process of that executable name runs on this computer, the
    // name compared without regard to case.
    virtual bool isRunning(const QString& executableName) const = 0;
};

class ProcessLauncher final : public Launcher {
public:
    bool open(const LaunchCommand& command) override;
    bool isRunning(const QString& executableName) const override;
};

// The executable name of a process from its command line (argv[0]): the last
// part of the path, either separator accepted (programs run under a Windows
// layer show Windows paths).
QString executable_name_from_argv0(const QString& argv0);

} // namespace kv::platform
