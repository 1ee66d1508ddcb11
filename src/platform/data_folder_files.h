#pragma once
// The files kept beside the shop's data (fiscal XML, card receipts, pictures,
// observation texts, logs). With the data in a local folder they are plain
// files there; with the data on a server they live on the server's disk and
// only its file service reaches them, never this machine's file system.

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv::platform {

class DataFolderFiles {
public:
    virtual ~DataFolderFiles() = default;

    // Paths are relative to the data folder ("documentos/obsprod_7.txt", with
    // either separator); one that would leave the folder is refused.

    // The whole file; nothing when it is missing, unreadable, larger than
    // `max_size` bytes or outside the folder.
    virtual std::optional<QByteArray> read(const QString& path, qint64 max_size) const = 0;
    // Replaces the file at once, creating its folder: a reader sees the old
    // text or the new, never part of it. False when nothing was stored.
    virtual bool write(const QString& path, const QByteArray& contents) = 0;
    // Where the file is, for the operator's messages.
    virtual QString location(const QString& path) const = 0;

    // Whether the files can be reached at all: always for a local folder, the
    // file service answering for a server's.
    virtual bool alive() const = 0;
    // Whether a folder of the data exists; "" is the data folder itself.
    virtual bool folder_exists(const QString& folder) const = 0;
    // Copies `source`, a file of this machine, into the data folder as `path`.
    virtual bool upload(const QString& path, const QString& source) = 0;
    // Copies the file at `path` to `destination` on this machine, replacing
    // it. True only when the copy holds at least one byte; otherwise nothing
    // is left at `destination`.
    virtual bool download(const QString& path, const QString& destination) const = 0;
    // Deletes the file; false when it is still there (or cannot be told).
    virtual bool remove(const QString& path) = 0;
};

// `path` cleaned, with "/" between its parts, when it stays inside the data
// folder by its name ("" for the folder itself); nothing when it is absolute
// or climbs out with "..". Links are for the side that holds the files.
std::optional<QString> relative_data_path(const QString& path);

// A server's data folder while this terminal has no client of its file
// service: nothing is read and nothing is stored, rather than written to a
// folder of the same name on this machine.
class UnreachableDataFolderFiles final : public DataFolderFiles {
public:
    explicit UnreachableDataFolderFiles(QString server_folder) : folder_(std::move(server_folder)) {}

    std::optional<QByteArray> read(const QString&, qint64) const override { return std::nullopt; }
    bool write(const QString&, const QByteArray&) override { return false; }
    QString location(const QString& path) const override;
    bool alive() const override { return false; }
    bool folder_exists(const QString&) const override { return false; }
    bool upload(const QString&, const QString&) override { return false; }
    bool download(const QString&, const QString&) const override { return false; }
    bool remove(const QString&) override { return false; }

private:
    QString folder_;
};

} // namespace kv::platform
