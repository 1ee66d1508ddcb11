#pragma once

#include "platform/data_folder_files.h"

namespace kv::platform {

// The data folder as a folder of this machine.
class LocalDataFolderFiles final : public DataFolderFiles {
public:
    explicit LocalDataFolderFiles(QString folder) : folder_(std::move(folder)) {}

    std::optional<QByteArray> read(const QString& path, qint64 max_size) const override;
    bool write(const QString& path, const QByteArray& contents) override;
    QString location(const QString& path) const override;
    bool alive() const override { return true; }
    bool folder_exists(const QString& folder) const override;
    bool upload(const QString& path, const QString& source) override;
    bool download(const QString& path, const QString& destination) const override;
    bool remove(const QString& path) override;

    // The absolute name of `path` in the folder, or nothing when it would lie
    // outside, by its name or through a link; "" names the folder itself.
    std::optional<QString> inside(const QString& path) const;

private:
    QString folder_;
};

// Replaces `destination` with `contents` at once; false, and `destination`
// as it was, when that fails.
bool replace_file(const QString& destination, const QByteArray& contents);

} // namespace kv::platform
