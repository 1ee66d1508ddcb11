#pragma once

// A plain SMTP client for the sink's tests: says one line, reads the whole
// reply (every line of a multi-line one).

#include <string>

namespace kv::sim::smtp::test {

class ConversaSmtp {
public:
    explicit ConversaSmtp(int porta);
    ~ConversaSmtp();
    ConversaSmtp(const ConversaSmtp&) = delete;
    ConversaSmtp& operator=(const ConversaSmtp&) = delete;

    // The reply to the line, its lines joined by "\n"; empty when the
    // connection closed.
    std::string dizer(const std::string& linha);
    std::string resposta();
    // Raw bytes, for a message's data.
    void enviar(const std::string& bytes);

private:
    int socket_ = -1;
    std::string recebido_;
};

} // namespace kv::sim::smtp::test
