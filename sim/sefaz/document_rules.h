#pragma once

#include <libxml/tree.h>

#include <string>

namespace kv::sim {

// The manual's rules on what an NF-e/NFC-e says, beyond its schema, key and
// signature: ICMS codes against the issuer's regime (590, 591), municipality
// codes against the state (271, 273), the totals against the items (564, 610),
// the payments and the change against the total (865, 866, 869), the
// responsible technician (972) and, for an NFC-e, the state's consultation
// addresses (395, 878). 0 when the document keeps them all.
int content_rejection(const xmlNode* nfe, const std::string& tp_amb);

}  // namespace kv::sim
