#include "sim/smtp/mime_reader.h"

#include <algorithm>
#include <cctype>

namespace kv::sim::smtp {
namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string base64_decode(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        const auto at = alphabet.find(c);
        if (at == std::string::npos)
            continue;  // line breaks, padding
        value = (value << 6) | unsigned(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((value >> bits) & 0xff);
        }
    }
    return out;
}

// Quoted-printable (RFC 2045, 6.7); in encoded words "_" is a blank.
std::string quoted_printable_decode(const std::string& text, bool encodedWord)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;  // soft line break
        } else if (c == '=' && i + 1 < text.size() && text[i + 1] == '\n') {
            i += 1;
        } else if (c == '=' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
            out += char(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else if (c == '_' && encodedWord) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string percent_decode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
            out += char(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Part {
    std::map<std::string, std::string> headers;
    std::string body;
};

// Headers up to the first empty line, continuation lines unfolded.
Part split_part(const std::string& text)
{
    Part part;
    std::size_t at = 0;
    std::string name;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        at = end + 1;
        if (line.empty())
            break;
        if ((line[0] == ' ' || line[0] == '\t') && !name.empty()) {
            part.headers[name] += line;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        name = lower(trim(line.substr(0, colon)));
        part.headers[name] = line.substr(colon + 1);
    }
    part.body = at < text.size() ? text.substr(at) : std::string();
    for (auto& [key, value] : part.headers)
        value = trim(value);
    return part;
}

// A parameter of a structured header ("boundary", "filename"), without quotes.
std::string parameter(const std::string& header, const std::string& name)
{
    const std::string lowered = lower(header);
    std::size_t at = 0;
    while ((at = lowered.find(name + "=", at)) != std::string::npos) {
        if (at == 0 || lowered[at - 1] == ';' || lowered[at - 1] == ' ' || lowered[at - 1] == '\t')
            break;
        at += name.size();
    }
    if (at == std::string::npos)
        return {};
    std::size_t start = at + name.size() + 1;
    if (start < header.size() && header[start] == '"') {
        std::string value;
        for (std::size_t i = start + 1; i < header.size() && header[i] != '"'; ++i) {
            if (header[i] == '\\' && i + 1 < header.size())
                ++i;
            value += header[i];
        }
        return value;
    }
    const std::size_t end = header.find(';', start);
    return trim(header.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

std::string file_name(const Part& part)
{
    const std::string disposition = part.headers.count("content-disposition") ? part.headers.at("content-disposition") : "";
    if (const std::string extended = parameter(disposition, "filename*"); !extended.empty()) {
        const auto quote = extended.find("''");
        return percent_decode(quote == std::string::npos ? extended : extended.substr(quote + 2));
    }
    if (const std::string plain = parameter(disposition, "filename"); !plain.empty())
        return decode_encoded_words(plain);
    const std::string type = part.headers.count("content-type") ? part.headers.at("content-type") : "";
    return decode_encoded_words(parameter(type, "name"));
}

std::string decoded_body(const Part& part)
{
    const std::string encoding =
        part.headers.count("content-transfer-encoding") ? lower(part.headers.at("content-transfer-encoding")) : "";
    if (encoding == "base64")
        return base64_decode(part.body);
    if (encoding == "quoted-printable")
        return quoted_printable_decode(part.body, false);
    return part.body;
}

void read_part(const Part& part, MimeView& view)
{
    const std::string type = part.headers.count("content-type") ? part.headers.at("content-type") : "text/plain";
    const std::string mediaType = lower(trim(type.substr(0, type.find(';'))));
    if (mediaType.rfind("multipart/", 0) == 0) {
        const std::string delimiter = "--" + parameter(type, "boundary");
        std::size_t at = part.body.find(delimiter);
        while (at != std::string::npos) {
            at = part.body.find('\n', at);
            if (at == std::string::npos)
                break;
            const std::size_t next = part.body.find("\n" + delimiter, at);
            if (next == std::string::npos)
                break;
            std::string inner = part.body.substr(at + 1, next - at - 1);
            if (!inner.empty() && inner.back() == '\r')
                inner.pop_back();
            read_part(split_part(inner), view);
            at = next + 1;
            if (part.body.compare(at + delimiter.size(), 2, "--") == 0)
                break;
        }
        return;
    }
    const std::string disposition =
        part.headers.count("content-disposition") ? lower(part.headers.at("content-disposition")) : "";
    const std::string name = file_name(part);
    if (disposition.rfind("attachment", 0) == 0 || !name.empty()) {
        view.attachments.push_back({name, mediaType, decoded_body(part)});
        return;
    }
    if (view.text.empty() && mediaType.rfind("text/", 0) == 0)
        view.text = decoded_body(part);
}

} // namespace

std::string MimeView::header(const std::string& lowerName) const
{
    const auto found = headers.find(lowerName);
    return found == headers.end() ? std::string() : found->second;
}

std::string decode_encoded_words(const std::string& value)
{
    std::string out;
    bool lastWasEncoded = false;
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t start = value.find("=?", at);
        std::size_t charsetEnd = std::string::npos, encodingEnd = std::string::npos, end = std::string::npos;
        if (start != std::string::npos) {
            charsetEnd = value.find('?', start + 2);
            if (charsetEnd != std::string::npos)
                encodingEnd = value.find('?', charsetEnd + 1);
            if (encodingEnd != std::string::npos)
                end = value.find("?=", encodingEnd + 1);
        }
        if (end == std::string::npos) {
            out += value.substr(at);
            break;
        }
        const std::string between = value.substr(at, start - at);
        // Blanks between two encoded words are not part of the text (RFC 2047, 6.2).
        if (!(lastWasEncoded && trim(between).empty()))
            out += between;
        const std::string encoding = lower(value.substr(charsetEnd + 1, encodingEnd - charsetEnd - 1));
        const std::string payload = value.substr(encodingEnd + 1, end - encodingEnd - 1);
        out += encoding == "b" ? base64_decode(payload) : quoted_printable_decode(payload, true);
        lastWasEncoded = true;
        at = end + 2;
    }
    return out;
}

MimeView read_mime(const std::string& message)
{
    MimeView view;
    const Part top = split_part(message);
    for (const auto& [name, value] : top.headers)
        view.headers[name] = decode_encoded_words(value);
    read_part(top, view);
    return view;
}

} // namespace kv::sim::smtp
