#pragma once

#include <map>
#include <string>

namespace kv::sim {

// What the NFC-e's QR code (version 2) must agree with.
struct QrExpectation {
    std::string chave;
    std::string tp_amb;
    std::string emissionDay;  // two digits, from dhEmi (offline form only)
    std::string vNF;          // as written in the document (offline form only)
    std::string digestValue;  // base64 DigestValue of the signature (offline form only)
    bool offline = false;     // tpEmis 9
};

// 0 when the QR text carries the document's parameters and the hash that the
// CSC of its idCSC gives; otherwise 462 (idCSC unknown) or 464.
//   online:  p=chave|2|tp_amb|idCSC|SHA1(chave|2|tp_amb|idCSC + CSC)
//   offline: p=chave|2|tp_amb|dd|vNF|hex(digVal)|idCSC|SHA1(the seven fields + CSC)
// The digest value enters as the hexadecimal of its base64 text.
int check_qr_code(const std::string& qr_code, const QrExpectation& expected, const std::map<std::string, std::string>& csc);

std::string without_leading_zeros(const std::string& number);

}  // namespace kv::sim
