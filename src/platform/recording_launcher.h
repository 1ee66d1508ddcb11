#pragma once

#include "platform/launcher.h"

#include <QList>
#include <QSet>

namespace kv::platform {

// Launcher for tests: remembers what it was asked to open and pretends the
// processes it is told about are running.
class RecordingLauncher final : public Launcher {
public:
    bool open(const LaunchCommand& command) override
    {
        opened_.append(command);
        return startSucceeds_;
    }
    bool isRunning(const QString& executableName) const override
    {
        return running_.contains(executableName.toLower());
    }

    void set_running(const QString& executableName, bool running)
    {
        if (running)
            running_.insert(executableName.toLower());
        else
            running_.remove(executableName.toLower());
    }
    void set_start_succeeds(bool succeeds) { startSucceeds_ = succeeds; }
    const QList<LaunchCommand>& opened() const { return opened_; }

private:
    QList<LaunchCommand> opened_;
    QSet<QString> running_;
    bool startSucceeds_ = true;
};

} // namespace kv::platform
