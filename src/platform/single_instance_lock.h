#pragma once

#include <QString>

namespace kv::platform {

// One running terminal per computer: an exclusive lock on a file named after
// the computer, held for as long as this object lives (the system drops it
// when the process ends, however it ends). A second holder is refused and
// changes nothing in the file.
class SingleInstanceLock {
public:
    // Where no other user can create or hold the lock: the user's runtime
    // folder when it is private to the user, else the terminal folder (the
    // working directory). A shared temporary folder would let anyone keep
    // the terminal from starting.
    static QString default_directory();

    SingleInstanceLock(const QString& computer_name, const QString& directory = default_directory());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object now holds the lock (or held it already).
    bool acquire();
    bool held() const { return descriptor_ >= 0; }
    const QString& path() const { return path_; }
    // Why the last acquire failed, for the log; empty when another instance holds it.
    const QString& error() const { return error_; }

private:
    QString path_;
    QString error_;
    int descriptor_ = -1;
};

} // namespace kv::platform
