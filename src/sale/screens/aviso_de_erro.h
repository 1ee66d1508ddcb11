#pragma once

#include "platform/alerts.h"

#include <functional>

namespace kv::sale {

// Runs a step of a search window that reads or writes the shop's data. An
// engine error (a server gone, a lock held too long) is shown to the
// operator and the window stays as it was; false then.
bool com_aviso_de_erro(platform::Alerts& alerts, const std::function<void()>& passo);

} // namespace kv::sale
