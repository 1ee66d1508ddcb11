#pragma once

#include "platform/mail_sender.h"

#include <QFile>
#include <QList>

namespace kv::platform {

// Mail sender for tests: keeps each message with the server it was meant
// for, and the attachments' contents as they were when it was handed over
// (callers delete their temporary files afterwards). Fails with a set error
// when told to.
class RecordingMailSender final : public MailSender {
public:
    struct Sent {
        MailServer server;
        MailMessage message;
        QList<QByteArray> attachmentContents; // empty for a file that could not be read
    };

    MailResult send(const MailServer& server, const MailMessage& message) override
    {
        Sent sent{server, message, {}};
        for (const QString& path : message.attachments) {
            QFile file(path);
            sent.attachmentContents.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        sent_.append(sent);
        if (!failure_.isEmpty())
            return {false, failure_};
        return {true, {}};
    }

    void fail_with(const QString& error) { failure_ = error; }
    const QList<Sent>& sent() const { return sent_; }

private:
    QList<Sent> sent_;
    QString failure_;
};

} // namespace kv::platform
