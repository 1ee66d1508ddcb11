#pragma once
// The file service on loopback for the client's tests: the real server on a
// data folder of its own, and a scripted one that records what it is sent
// and answers as told.

#include "tools/kv-fileserver/server/file_server.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace kv::platform {

// A TCP port nothing listens on at the moment of the call.
int free_port();

class RunningFileServer {
public:
    // Serves `root`, known to the counters also as `served_name`, to 127.0.0.1.
    RunningFileServer(const QString& root, const QString& served_name, int terminal_port);
    ~RunningFileServer();

    int port() const { return server_.port(); }

private:
    fileserver::FileServer server_;
    std::thread thread_;
};

struct ScriptedAnswer {
    int status = 200;
    QByteArray body;
    std::chrono::milliseconds delay{0};
};

// Records each request (the body form-decoded; a GET's query) and gives the
// scripted answer to all.
class ScriptedFileService {
public:
    explicit ScriptedFileService(ScriptedAnswer answer);
    ~ScriptedFileService();

    int port() const { return port_; }
    QList<QByteArray> requests() const;

private:
    struct Http;
    std::unique_ptr<Http> http_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace kv::platform
