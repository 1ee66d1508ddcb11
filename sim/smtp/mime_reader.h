#pragma once

// Reads a received message (RFC 5322 with MIME, RFCs 2045-2047 and 2231) so
// that tests and the demo can tell what arrived: the decoded headers, the
// text and every attached file with its bytes.

#include <map>
#include <string>
#include <vector>

namespace kv::sim::smtp {

struct AttachedFile {
    std::string fileName;
    std::string contentType;
    std::string content;
};

struct MimeView {
    // Lower-case names; values unfolded, encoded words decoded to UTF-8.
    std::map<std::string, std::string> headers;
    std::string text;  // the first text part that is not an attachment
    std::vector<AttachedFile> attachments;

    std::string header(const std::string& lowerName) const;
};

MimeView read_mime(const std::string& message);

// A header value with its RFC 2047 encoded words (B and Q) decoded.
std::string decode_encoded_words(const std::string& value);

} // namespace kv::sim::smtp
