#pragma once

#include <QString>
#include <QStringList>

namespace kv::admin {

// Folders and files a command creates, removed again (newest first) unless
// the command reached its end, so a failure leaves nothing half-made. A
// folder it made goes with its contents; folders that existed before are
// never touched.
class CreatedPaths {
public:
    CreatedPaths() = default;
    CreatedPaths(const CreatedPaths&) = delete;
    CreatedPaths& operator=(const CreatedPaths&) = delete;
    ~CreatedPaths();

    // Creates the folder and any missing parent; throws AdminError on failure.
    void make_folder(const QString& path);
    // Records a file about to be created (with its SQLite companions).
    void will_create_file(const QString& path);
    void keep() { kept_ = true; }

private:
    QStringList folders_;
    QStringList files_;
    bool kept_ = false;
};

} // namespace kv::admin
