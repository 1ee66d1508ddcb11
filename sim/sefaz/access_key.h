#pragma once

#include <optional>
#include <string>

namespace kv::sim {

// The 44-character access key of an NF-e/NFC-e: cUF, AAMM, CNPJ (digits or the
// alphanumeric form), model, series, number, emission type, cNF and the check digit.
struct AccessKey {
    std::string cUF, yearMonth, cnpj, model, serie, nNF, tpEmis, cNF;
    int check_digit = 0;

    std::string text() const;  // all 44 characters
};

// Modulo-11 check digit over the first 43 characters (weights 2 to 9 from the
// right; a character counts as its code minus '0', so letters of an
// alphanumeric CNPJ take part as the layout defines).
int access_key_check_digit(const std::string& first43);

std::optional<AccessKey> parse_access_key(const std::string& key);  // shape only, not the digit
bool access_key_digit_valid(const std::string& key);

}  // namespace kv::sim
