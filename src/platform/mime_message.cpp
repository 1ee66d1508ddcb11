#include "platform/mime_message.h"

#include <QFileInfo>
#include <QLocale>

namespace kv::platform {
namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

QString single_line(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

bool plain_ascii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Base64 cut into lines of 76 characters.
QByteArray base64_lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + kCrlf;
    return lines;
}

QByteArray rfc5322_date(const QDateTime& date)
{
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

QByteArray mailbox(const QString& name, const QString& address)
{
    if (name.trimmed().isEmpty())
        return address.toLatin1();
    QString shown = single_line(name.trimmed());
    QByteArray phrase;
    if (plain_ascii(shown))
        phrase = '"' + shown.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\"")).toLatin1() + '"';
    else
        phrase = encode_header_text(shown);
    return phrase + " <" + address.toLatin1() + '>';
}

// The file name parameter: quoted when plain, RFC 2231 otherwise.
QByteArray file_name_parameter(const QString& name)
{
    const QString clean = single_line(name);
    if (plain_ascii(clean) && !clean.contains(QLatin1Char('"')) && !clean.contains(QLatin1Char('\\')))
        return "filename=\"" + clean.toLatin1() + '"';
    return "filename*=UTF-8''" + clean.toUtf8().toPercentEncoding();
}

QByteArray content_type_of(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xml"))
        return "application/xml";
    if (suffix == QLatin1String("pdf"))
        return "application/pdf";
    if (suffix == QLatin1String("zip"))
        return "application/zip";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=UTF-8";
    return "application/octet-stream";
}

} // namespace

QByteArray encode_header_text(const QString& text)
{
    const QString line = single_line(text);
    if (plain_ascii(line))
        return line.toLatin1();
    // Short words, so that even the first, behind "Subject: ", keeps its line
    // within 76 characters: 39 bytes of UTF-8 make 52 of base64. Cut between
    // characters, never inside one.
    QByteArray words;
    QByteArray chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!words.isEmpty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype length = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray character = line.mid(i, length).toUtf8();
        if (chunk.size() + character.size() > 39)
            flush();
        chunk += character;
        i += length - 1;
    }
    flush();
    return words;
}

QByteArray compose_mime_message(const MailMessage& message, const QList<MimeAttachment>& attachments,
                                const QDateTime& date, const QString& unique)
{
    const QByteArray boundary = "=_kv_" + unique.toLatin1();
    QByteArray recipients = message.recipients.join(QStringLiteral(", ")).toLatin1();
    QByteArray out;
    out += "Date: " + rfc5322_date(date) + kCrlf;
    out += "From: " + mailbox(message.senderName, message.senderAddress) + kCrlf;
    out += "To: " + recipients + kCrlf;
    if (!message.copyRecipient.isEmpty())
        out += "Cc: " + message.copyRecipient.toLatin1() + kCrlf;
    const QString domain = message.senderAddress.section(QLatin1Char('@'), 1);
    out += "Message-ID: <" + unique.toLatin1() + '@' + (domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1()) + '>' + kCrlf;
    out += "Subject: " + encode_header_text(message.subject) + kCrlf;
    out += "MIME-Version: 1.0" + kCrlf;
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + kCrlf;
    out += kCrlf;
    out += "This is a multi-part message in MIME format." + kCrlf;

    out += "--" + boundary + kCrlf;
    out += "Content-Type: text/plain; charset=UTF-8" + kCrlf;
    out += "Content-Transfer-Encoding: base64" + kCrlf + kCrlf;
    out += base64_lines(message.bodyLines.join(QStringLiteral("\r\n")).toUtf8());
    for (const MimeAttachment& attachment : attachments) {
        out += "--" + boundary + kCrlf;
        out += "Content-Type: " + content_type_of(attachment.fileName) + kCrlf;
        out += "Content-Transfer-Encoding: base64" + kCrlf;
        out += "Content-Disposition: attachment; " + file_name_parameter(attachment.fileName) + kCrlf + kCrlf;
        out += base64_lines(attachment.content);
    }
    out += "--" + boundary + "--" + kCrlf;
    return out;
}

} // namespace kv::platform
