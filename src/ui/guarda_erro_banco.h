#pragma once
// The one guard every window runs its steps through. Whatever a service
// raises stops the step, never the terminal: a database refusal (the engine
// has rolled the step back) shows the engine's message, any other error
// shows its own text, and the window stays as it was so that the operator
// may try again.

#include "platform/alerts.h"

#include <QString>

#include <functional>

namespace kv::app {

inline const QString kErroInesperado = QStringLiteral("Erro inesperado na operação !");

// Runs the step; false, after a beep and the error's message, when it
// raised anything. A database message stands alone, or is the detail under
// the title when there is one (titles name what the database refused); any
// other error's text is the detail under kErroInesperado, and an error with
// no text of its own reads kErroInesperado alone.
bool guarda_erro_banco(platform::Alerts& alerts, const std::function<void()>& passo);
bool guarda_erro_banco(platform::Alerts& alerts, const QString& titulo, const std::function<void()>& passo);

} // namespace kv::app
