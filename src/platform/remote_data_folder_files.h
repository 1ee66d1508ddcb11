#pragma once

#include "platform/command_server.h"
#include "platform/data_folder_files.h"
#include "platform/file_service_protocol.h"

namespace kv::platform {

// Where a terminal finds the file service and listens for its uploads.
struct FileServiceAddress {
    QString host;                 // resolved on each exchange; this computer when empty
    int port = kFileServicePort;
    int command_port = CommandServer::kDefaultPort; // the terminal's own, while an upload runs
};

// The service on `host`, its port and the terminal's upload port as this
// process is told (KV_PORTA_SERVICO_ARQUIVOS, KV_PORTA_SERVIDOR_COMANDOS),
// the usual ones otherwise.
FileServiceAddress file_service_address(const QString& host);

// The data folder on the machine of the shop's database server, reached
// through its file service. No exchange raises: a failed one reads as the
// "FALHA" answer, so an operation reports false or nothing.
class RemoteDataFolderFiles final : public DataFolderFiles {
public:
    // `server_folder` is the data folder as the server's machine names it.
    RemoteDataFolderFiles(QString server_folder, FileServiceAddress address)
        : folder_(std::move(server_folder)), address_(std::move(address)) {}

    std::optional<QByteArray> read(const QString& path, qint64 max_size) const override;
    bool write(const QString& path, const QByteArray& contents) override;
    QString location(const QString& path) const override;
    bool alive() const override;
    bool folder_exists(const QString& folder) const override;
    bool upload(const QString& path, const QString& source) override;
    bool download(const QString& path, const QString& destination) const override;
    // The file service has no request that deletes: the file stays.
    bool remove(const QString&) override { return false; }

    // The answer to `document`, or kRespostaFalha when the exchange failed
    // or the answer would exceed `max_answer` bytes.
    QByteArray request(const QByteArray& document, qint64 max_answer = kMaxAnswer) const;

    // Answers to requests other than RECTXT and DOWNLOAD are a status line.
    static constexpr qint64 kMaxAnswer = 64 * 1024;

private:
    struct Target {
        QByteArray pasta;
        QByteArray arquivo;
    };
    // The folder and the file name of `path` as the request names them.
    std::optional<Target> target(const QString& path) const;
    QByteArray server_folder(const QString& relative) const;
    QByteArray base_url() const;

    QString folder_;
    FileServiceAddress address_;
};

} // namespace kv::platform
