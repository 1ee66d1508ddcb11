#pragma once
// The shop's operators (`funcion`, `acessos`) behind a password window that
// answers from a script, and sessions on them.

#include "data/connection.h"
#include "data/operators/operator_session.h"
#include "data/operators/scripted_password_prompt.h"
#include "platform/alerts.h"

namespace kv::test {

struct ScriptedOperators {
    ScriptedOperators(data::Connection& shared, platform::Alerts& alerts) : directory(shared), check(directory, alerts) {}

    // `pedirsenha` as the terminal's `configs` row sets it.
    data::OperatorSession session(bool pedirsenha) { return {directory, prompt, pedirsenha}; }

    data::OperatorDirectory directory;
    data::PasswordCheck check;
    data::ScriptedPasswordPrompt prompt{check};
};

} // namespace kv::test
