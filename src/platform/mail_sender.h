#pragma once
// Outgoing e-mail: the fiscal documents and the accountant's package leave
// the shop this way. Callers fill a message and the server it goes through;
// the real sender speaks SMTP, the recording one keeps what it was given.

#include <QString>
#include <QStringList>

namespace kv::platform {

// How the connection to the mail server is protected.
enum class MailSecurity {
    None,        // plain SMTP: only when the shop's settings ask for neither form of TLS
    StartTls,    // plain connection upgraded by STARTTLS before anything else is said
    ImplicitTls, // TLS from the first byte (smtps)
};

struct MailServer {
    QString host;
    int port = 25;
    MailSecurity security = MailSecurity::None;
    QString user;      // empty: no authentication
    QString password;  // never logged nor put into an error text
};

struct MailMessage {
    QString senderName;
    QString senderAddress;
    QStringList recipients;
    QString copyRecipient; // empty: none
    QString subject;
    QStringList bodyLines;
    QStringList attachments; // paths of files, attached under their own names
};

// When sent is false nothing left and error says why, in words for the operator.
struct MailResult {
    bool sent = false;
    QString error;
};

class MailSender {
public:
    virtual ~MailSender() = default;
    virtual MailResult send(const MailServer& server, const MailMessage& message) = 0;
};

// A single address as SMTP carries it ("name@domain"): no blanks, controls,
// angle brackets or separators, which could change the commands sent.
bool is_mail_address(const QString& address);

// The addresses of a field that may hold several, separated by ";" or ",".
QStringList split_mail_addresses(const QString& field);

} // namespace kv::platform
