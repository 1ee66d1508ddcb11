#pragma once
// The file service on HTTP: POSTed request documents, DOWNLOAD as a GET whose
// query is the document. Each exchange is logged to standard error, without
// the files' contents.

#include "tools/kv-fileserver/server/file_service.h"

#include <memory>

namespace kv::fileserver {

class FileServer {
public:
    FileServer(FileServiceSettings settings, QString listen_address, int port);
    ~FileServer();

    // Takes the port (0: any free one); false when it is taken.
    bool bind();
    int port() const;
    // Serves until stop(); returns at once when not bound.
    void run();
    void stop();
    bool running() const;

private:
    struct Http;
    std::unique_ptr<Http> http_;
    FileService service_;
    QString listenAddress_;
    int port_;
};

} // namespace kv::fileserver
