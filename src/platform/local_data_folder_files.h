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

private:
    // The absolute file of `path`, or nothing when it would lie outside the
    // folder, by its name or through a link.
    std::optional<QString> inside(const QString& path) const;

    QString folder_;
};

} // namespace kv::platform
