#pragma once
// The terminal's side of an upload to the file service: the service fetches
// the file from the terminal. While an upload is under way the terminal
// listens for that one fetch; nothing else is ever served.

#include <QString>

#include <memory>

namespace kv::platform {

class CommandServer {
public:
    // Listens on every local address on `port` and hands `file` (an absolute
    // path) to `peer_address` alone, once: a GET whose query is the request
    // "<dez><req><tpreq>DOWNLOAD</tpreq>…<arquivo>" + file + "</arquivo></req></dez>"
    // ("/" or "\" as separators). The first request from that peer, served or
    // not, is the last: the server stops after it. Requests from other
    // addresses are refused and change nothing.
    CommandServer(QString file, QString peer_address, int port);
    // Stops listening, also when no request came; waits for a request being
    // answered.
    ~CommandServer();

    CommandServer(const CommandServer&) = delete;
    CommandServer& operator=(const CommandServer&) = delete;

    // False when the port could not be taken.
    bool listening() const;

    // The port the terminal listens on for uploads unless set otherwise.
    static constexpr int kDefaultPort = 80;

private:
    struct Running;
    std::unique_ptr<Running> running_;
};

} // namespace kv::platform
