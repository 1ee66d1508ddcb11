#include "sim/smtp/session.h"


#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

namespace kv::sim::smtp {
namespace {

// A command line may be 512 octets (RFC 5321, 4.5.3.1.4); AUTH's answers a
// little more. A text line of a message may be 1000 with its CRLF.
constexpr std::size_t kCommandLimit = 12288;
constexpr std::size_t kTextLineLimit = 998;
constexpr std::size_t kMaxRecipients = 100;

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// Strict base64 as AUTH carries it; nothing when it is not.
std::optional<std::string> base64(const std::string& text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    out.resize(std::size_t(n) - padding);
    return out;
}

} // namespace

std::optional<std::string> angle_path(const std::string& argument)
{
    const auto open = argument.find('<');
    const auto close = argument.find('>', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return std::nullopt;
    return argument.substr(open + 1, close - open - 1);
}

Session::Session(SmtpSink& sink, Channel& channel) : sink_(sink), channel_(channel) {}

bool Session::reply(const std::string& text)
{
    return channel_.write(text + "\r\n");
}

bool Session::refuse(const std::string& text)
{
    sink_.refused(text);
    return reply(text);
}

bool Session::tls_required() const
{
    return sink_.tls_ && !channel_.secure();
}

void Session::reset_transaction()
{
    mailFrom_.reset();
    recipients_.clear();
}

void Session::run()
{
    if (!reply("220 localhost ESMTP kv-smtp-sim ready"))
        return;
    for (;;) {
        const std::optional<std::string> line = channel_.read_line(kCommandLimit);
        if (!line) {
            if (channel_.too_long())
                refuse("500 5.5.2 Line too long");
            return;
        }
        const auto blank = line->find(' ');
        const std::string verb = upper(line->substr(0, blank));
        const std::string argument = blank == std::string::npos ? std::string() : line->substr(blank + 1);
        bool goOn = true;
        if (verb == "EHLO" || verb == "HELO")
            goOn = ehlo(argument, verb == "EHLO");
        else if (verb == "STARTTLS")
            goOn = starttls();
        else if (verb == "NOOP")
            goOn = reply("250 2.0.0 OK");
        else if (verb == "QUIT") {
            reply("221 2.0.0 Bye");
            return;
        } else if (tls_required())
            goOn = refuse("530 5.7.0 Must issue a STARTTLS command first");
        else if (verb == "AUTH")
            goOn = auth(argument);
        else if (verb == "MAIL")
            goOn = mail(argument);
        else if (verb == "RCPT")
            goOn = rcpt(argument);
        else if (verb == "DATA")
            goOn = data();
        else if (verb == "RSET") {
            reset_transaction();
            goOn = reply("250 2.0.0 OK");
        } else if (verb == "VRFY")
            goOn = reply("252 2.5.2 Cannot VRFY user");
        else
            goOn = refuse("500 5.5.2 Command unrecognized");
        if (!goOn)
            return;
    }
}

bool Session::ehlo(const std::string& argument, bool extended)
{
    if (argument.empty())
        return refuse("501 5.5.4 Domain name required");
    greeted_ = true;
    reset_transaction();
    if (!extended)
        return reply("250 localhost");
    std::string lines = "250-localhost greets " + argument + "\r\n250-8BITMIME\r\n250-SIZE " +
                        std::to_string(sink_.config_.maxMessageBytes) + "\r\n";
    if (tls_required())
        lines += "250-STARTTLS\r\n";
    else if (!sink_.config_.user.empty())
        lines += "250-AUTH PLAIN LOGIN\r\n";
    return channel_.write(lines + "250 HELP\r\n");
}

bool Session::starttls()
{
    if (!tls_required())
        return refuse("454 4.7.0 TLS not available");
    if (!reply("220 2.0.0 Ready to start TLS"))
        return false;
    if (!channel_.start_tls(sink_.tls_)) {
        sink_.refused("TLS handshake failed");
        return false;
    }
    // Nothing said before TLS counts after it (RFC 3207, 4.2).
    greeted_ = false;
    user_.clear();
    reset_transaction();
    return true;
}

bool Session::check_credentials(const std::string& user, const std::string& password)
{
    if (user != sink_.config_.user || password != sink_.config_.password)
        return refuse("535 5.7.8 Authentication credentials invalid");
    user_ = user;
    return reply("235 2.7.0 Authentication successful");
}

bool Session::auth(const std::string& argument)
{
    if (sink_.config_.user.empty())
        return refuse("503 5.5.1 AUTH not offered");
    if (!greeted_ || !user_.empty() || mailFrom_)
        return refuse("503 5.5.1 Bad sequence of commands");
    const auto blank = argument.find(' ');
    const std::string mechanism = upper(argument.substr(0, blank));
    std::string initial = blank == std::string::npos ? std::string() : argument.substr(blank + 1);
    // One answer to a challenge; nothing when the client cancelled ("*") or left.
    const auto answer = [this](const std::string& challenge) -> std::optional<std::string> {
        if (!reply("334 " + challenge))
            return std::nullopt;
        std::optional<std::string> line = channel_.read_line(kCommandLimit);
        if (line && *line == "*")
            return std::string("*");
        return line;
    };
    if (mechanism == "PLAIN") {
        if (initial.empty()) {
            const std::optional<std::string> line = answer("");
            if (!line)
                return false;
            initial = *line;
        }
        if (initial == "*")
            return refuse("501 5.0.0 Authentication cancelled");
        const std::optional<std::string> decoded = base64(initial);
        const auto first = decoded ? decoded->find('\0') : std::string::npos;
        const auto second = first == std::string::npos ? std::string::npos : decoded->find('\0', first + 1);
        if (second == std::string::npos)
            return refuse("501 5.5.2 Cannot decode response");
        return check_credentials(decoded->substr(first + 1, second - first - 1), decoded->substr(second + 1));
    }
    if (mechanism == "LOGIN") {
        if (initial.empty()) {
            const std::optional<std::string> line = answer("VXNlcm5hbWU6");  // "Username:"
            if (!line)
                return false;
            initial = *line;
        }
        if (initial == "*")
            return refuse("501 5.0.0 Authentication cancelled");
        const std::optional<std::string> password = answer("UGFzc3dvcmQ6");  // "Password:"
        if (!password)
            return false;
        if (*password == "*")
            return refuse("501 5.0.0 Authentication cancelled");
        const std::optional<std::string> user = base64(initial);
        const std::optional<std::string> secret = base64(*password);
        if (!user || !secret)
            return refuse("501 5.5.2 Cannot decode response");
        return check_credentials(*user, *secret);
    }
    return refuse("504 5.5.4 Unrecognized authentication type");
}

bool Session::mail(const std::string& argument)
{
    if (!greeted_)
        return refuse("503 5.5.1 Send EHLO first");
    if (!sink_.config_.user.empty() && user_.empty())
        return refuse("530 5.7.0 Authentication required");
    if (mailFrom_)
        return refuse("503 5.5.1 Nested MAIL command");
    if (upper(argument).rfind("FROM:", 0) != 0)
        return refuse("501 5.5.4 Syntax: MAIL FROM:<address>");
    const std::optional<std::string> path = angle_path(argument.substr(5));
    if (!path)
        return refuse("501 5.1.7 Bad sender address syntax");
    mailFrom_ = *path;
    return reply("250 2.1.0 OK");
}

bool Session::rcpt(const std::string& argument)
{
    if (!mailFrom_)
        return refuse("503 5.5.1 Need MAIL before RCPT");
    if (upper(argument).rfind("TO:", 0) != 0)
        return refuse("501 5.5.4 Syntax: RCPT TO:<address>");
    const std::optional<std::string> path = angle_path(argument.substr(3));
    if (!path || path->find('@') == std::string::npos)
        return refuse("501 5.1.3 Bad recipient address syntax");
    if (recipients_.size() >= kMaxRecipients)
        return refuse("452 4.5.3 Too many recipients");
    recipients_.push_back(*path);
    return reply("250 2.1.5 OK");
}

bool Session::data()
{
    if (!mailFrom_ || recipients_.empty())
        return refuse("503 5.5.1 Need RCPT before DATA");
    if (!reply("354 End data with <CR><LF>.<CR><LF>"))
        return false;
    std::string message;
    bool tooBig = false;
    for (;;) {
        std::optional<std::string> line = channel_.read_line(kTextLineLimit);
        if (!line) {
            if (channel_.too_long())
                refuse("500 5.5.2 Line too long");
            return false;
        }
        if (*line == ".")
            break;
        if (!line->empty() && line->front() == '.')
            line->erase(0, 1);
        if (message.size() + line->size() + 2 > sink_.config_.maxMessageBytes)
            tooBig = true;
        if (!tooBig)
            message += *line + "\r\n";
    }
    const std::vector<std::string> recipients = recipients_;
    const std::string from = *mailFrom_;
    reset_transaction();
    if (tooBig)
        return refuse("552 5.3.4 Message too big");
    sink_.keep({from, recipients, user_, channel_.secure(), std::move(message), {}});
    return reply("250 2.0.0 OK queued");
}

} // namespace kv::sim::smtp
