#pragma once
// What a window does when the database refuses its work: the engine has
// rolled the operation back, the operator sees its message, the window
// stays as it was.

#include "platform/alerts.h"

#include <QString>

#include <functional>

namespace kv::closing {

// Runs the operation; false, with the engine's message under `titulo`, when
// the database failed it.
bool no_banco(platform::Alerts& alerts, const QString& titulo, const std::function<void()>& operacao);

} // namespace kv::closing
