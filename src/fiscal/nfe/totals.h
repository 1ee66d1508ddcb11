#pragma once

#include "fiscal/nfe/nfe_document.h"

namespace kv::fiscal {

// The document's totals from its items, each item value rounded to cents
// (NBR 5891) before it is summed, so that the totals always match the
// figures printed per item. The reform totals (IS, IBS/CBS and vNFTot)
// appear only when some item carries those taxes.
Total sum_totals(const std::vector<Det>& items);

}  // namespace kv::fiscal
