#include "sim/sefaz/qrcode_check.h"

#include "sim/sefaz/xml_signature.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kv::sim {

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string hex_of_text(const std::string& text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    }
    return out;
}

}  // namespace

std::string without_leading_zeros(const std::string& number)
{
    const auto first = number.find_first_not_of('0');
    return first == std::string::npos ? "0" : number.substr(first);
}

int check_qr_code(const std::string& qr_code, const QrExpectation& expected, const std::map<std::string, std::string>& csc)
{
    const auto start = qr_code.find("p=");
    if (start == std::string::npos)
        return 464;
    std::string parameters = qr_code.substr(start + 2);
    parameters = parameters.substr(0, parameters.find_first_of("&# \t\r\n"));
    const std::vector<std::string> parts = split(parameters, '|');
    const size_t expectedParts = expected.offline ? 8 : 5;
    if (parts.size() != expectedParts || parts[0] != expected.chave || parts[1] != "2" || parts[2] != expected.tp_amb)
        return 464;
    if (expected.offline
        && (parts[3] != expected.emissionDay || parts[4] != expected.vNF
            || upper(parts[5]) != hex_of_text(expected.digestValue)))
        return 464;

    const std::string& idCsc = parts[expectedParts - 2];
    std::string secret;
    for (const auto& [id, value] : csc)
        if (without_leading_zeros(id) == without_leading_zeros(idCsc))
            secret = value;
    if (secret.empty())
        return 462;

    const std::string hashed = parameters.substr(0, parameters.rfind('|')) + secret;
    return upper(parts.back()) == sha1_hex(hashed) ? 0 : 464;
}

}  // namespace kv::sim
