#pragma once

#include "fiscal/nfe/nfe_document.h"

namespace kv::fiscal {

// The document's totals from its items, each item value rounded to cents
// (NBR 5891) before it is summed, so that the totals always match the
// figures printed per item. The reform totals (IS, IBS/CBS and vNFTot)
// appear only when some item carries those taxes; the IBS/CBS total is there
// as soon as one item has an IBS/CBS group, with zeros when none has rates.
Total sum_totals(const std::vector<Det>& items);

// An item's vIBS: its state and municipal parts, each in cents, so that the
// item and the document's total never disagree.
double valor_ibs(const GrupoIbsCbs& grupo);

}  // namespace kv::fiscal
