#pragma once

#include <string>

namespace kv::sim {

// The reason text (xMotivo) the national manual gives for a status code
// (cStat); a generic text for codes the simulator does not know.
std::string motivo(int cStat);

}  // namespace kv::sim
