#pragma once
// The mail sender over libcurl's SMTP. The server is always verified
// (certificate chain and host name) whenever TLS is used; every exchange has
// a connect and a total time limit, so a dead server never holds the counter.

#include "platform/clock.h"
#include "platform/mail_sender.h"

namespace kv::platform {

struct CurlMailOptions {
    QString caFile;  // empty: the system's trust store
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 60000;
};

class CurlMailSender final : public MailSender {
public:
    // The clock dates the messages.
    explicit CurlMailSender(const Clock& clock, CurlMailOptions options = {});

    MailResult send(const MailServer& server, const MailMessage& message) override;

private:
    const Clock& clock_;
    CurlMailOptions options_;
};

} // namespace kv::platform
