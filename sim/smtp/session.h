#pragma once

// One client's conversation with the sink, command by command (RFC 5321,
// section 4), until QUIT, silence, a broken connection or the sink's stop.

#include "sim/smtp/channel.h"
#include "sim/smtp/smtp_sink.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::sim::smtp {

class Session {
public:
    Session(SmtpSink& sink, Channel& channel);
    void run();

private:
    // Each answers one command; false ends the conversation.
    bool ehlo(const std::string& argument, bool extended);
    bool starttls();
    bool auth(const std::string& argument);
    bool mail(const std::string& argument);
    bool rcpt(const std::string& argument);
    bool data();

    bool reply(const std::string& text);
    bool refuse(const std::string& text);
    // Whether a command other than EHLO, STARTTLS, NOOP or QUIT must wait for TLS.
    bool tls_required() const;
    bool check_credentials(const std::string& user, const std::string& password);
    void reset_transaction();

    SmtpSink& sink_;
    Channel& channel_;
    bool greeted_ = false;
    std::string user_;
    std::optional<std::string> mailFrom_;
    std::vector<std::string> recipients_;
};

// The path inside "<...>" after "FROM:" or "TO:", without parameters; nothing
// when the argument has no brackets.
std::optional<std::string> angle_path(const std::string& argument);

} // namespace kv::sim::smtp
