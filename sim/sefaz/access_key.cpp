#include "sim/sefaz/access_key.h"

#include <cctype>

namespace kv::sim {

std::string AccessKey::text() const
{
    return cUF + yearMonth + cnpj + model + serie + nNF + tpEmis + cNF + std::to_string(check_digit);
}

int access_key_check_digit(const std::string& first43)
{
    int sum = 0;
    int weight = 2;
    for (auto it = first43.rbegin(); it != first43.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

std::optional<AccessKey> parse_access_key(const std::string& key)
{
    if (key.size() != 44)
        return std::nullopt;
    for (size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        const bool cnpjPart = i >= 6 && i < 18;
        if (!(std::isdigit(c) || (cnpjPart && std::isupper(c))))
            return std::nullopt;
    }
    AccessKey parsed;
    parsed.cUF = key.substr(0, 2);
    parsed.yearMonth = key.substr(2, 4);
    parsed.cnpj = key.substr(6, 14);
    parsed.model = key.substr(20, 2);
    parsed.serie = key.substr(22, 3);
    parsed.nNF = key.substr(25, 9);
    parsed.tpEmis = key.substr(34, 1);
    parsed.cNF = key.substr(35, 8);
    parsed.check_digit = key[43] - '0';
    return parsed;
}

bool access_key_digit_valid(const std::string& key)
{
    return parse_access_key(key) && access_key_check_digit(key.substr(0, 43)) == key[43] - '0';
}

}  // namespace kv::sim
