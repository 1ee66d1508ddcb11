#pragma once
// The file service of a shop whose data sits on a database server: the
// counters store and read the files beside the data (fiscal XML, receipts,
// pictures, logs) through it. It serves one folder of this machine and
// nothing outside it, and only to the counters it is told of.

#include "platform/local_data_folder_files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::fileserver {

struct FileServiceSettings {
    QString root;               // the data folder on this machine
    QStringList served_names;   // other names the counters give it ("c:\norvex\ql77-r\dados")
    QStringList allowed_clients;// IPv4 addresses of the counters
    int terminal_port = 80;     // where a counter listens while it uploads
};

// An answer to one exchange: its HTTP status and body.
struct Reply {
    int status = 200;
    QByteArray body;
};

class FileService {
public:
    // Fetches a file a counter offers during an UPLOAD: the body of the GET
    // of `url`, or nothing when that failed.
    using Fetch = std::function<std::optional<QByteArray>(const QByteArray& url)>;

    FileService(FileServiceSettings settings, Fetch fetch);

    bool allowed(const QString& client) const;
    // The answer to a request document posted by `client`.
    Reply answer(const QByteArray& document, const QString& client);
    // The answer to a DOWNLOAD asked in a query: the file itself.
    Reply download(const QByteArray& document) const;

    // The file `arquivo` of the folder `pasta` as a path inside the data
    // folder, when `pasta` is the data folder under one of its names or a
    // folder within it and `arquivo` a plain file name; nothing otherwise.
    std::optional<QString> inside(const QString& pasta, const QString& arquivo) const;
    // `pasta` as a folder inside the data folder ("" for the folder itself).
    std::optional<QString> folder_inside(const QString& pasta) const;

private:
    QByteArray upload(const QString& path, const QByteArray& pasta, const QByteArray& origem, const QString& client);

    FileServiceSettings settings_;
    Fetch fetch_;
    platform::LocalDataFolderFiles files_;
};

} // namespace kv::fileserver
