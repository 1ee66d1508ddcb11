#pragma once
// An e-mail as it goes on the wire (RFC 5322 with MIME, RFCs 2045-2047 and
// 2231): text in UTF-8, files in base64, every line ended by CRLF and none
// longer than the standard allows, so any server relays it unchanged.

#include "platform/mail_sender.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kv::platform {

struct MimeAttachment {
    QString fileName;
    QByteArray content;
};

// `unique` (letters and digits) makes the Message-ID and the part boundary.
QByteArray compose_mime_message(const MailMessage& message, const QList<MimeAttachment>& attachments,
                                const QDateTime& date, const QString& unique);

// A header text as RFC 2047 encoded words when it is not plain ASCII;
// line breaks become blanks, so a text can never start a header of its own.
QByteArray encode_header_text(const QString& text);

} // namespace kv::platform
