#pragma once

#include <optional>
#include <string>

namespace kv::sim {

// The addresses a state publishes for consumers to check an NFC-e: the page
// the QR code opens and the address printed beside the access key.
struct ConsultationAddresses {
    std::string qrCode;
    std::string urlChave;
};

// Nothing for a state whose addresses the simulator does not know; those are
// not checked.
std::optional<ConsultationAddresses> consultation_addresses(const std::string& cUF, const std::string& tp_amb);

// The form in which addresses are compared: lower case, without the scheme
// and without a trailing "/" or "?".
std::string comparable_address(std::string address);

}  // namespace kv::sim
