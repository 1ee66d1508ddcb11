#pragma once
// What a window does when the database refuses a step of its work: the
// engine has rolled the step back, the operator reads the engine's message,
// and the window stays as it was so that he may try again.

#include "platform/alerts.h"

#include <QString>

#include <functional>

namespace kv::app {

// Runs the step; false, after a beep and the engine's message, when the
// database failed it. Without a title the message stands alone; with one it
// is the detail under the title.
bool guarda_erro_banco(platform::Alerts& alerts, const std::function<void()>& passo);
bool guarda_erro_banco(platform::Alerts& alerts, const QString& titulo, const std::function<void()>& passo);

} // namespace kv::app
