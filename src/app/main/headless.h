#pragma once
// How the terminal speaks when no one can see its windows (the offscreen and
// minimal platforms of scripted runs): alerts go to the error output, and
// questions and passwords, which no one can answer, get "no".

#include "data/operators/password_prompt.h"
#include "platform/alerts.h"

namespace kv::app {

// True when the windows of this run are drawn nowhere a person could see.
bool sem_tela();

class HeadlessAlerts final : public platform::Alerts {
protected:
    void do_beep() override {}
    void showMessage(const QString& text, const QString& line2) override;
    bool ask_question(const QString& text, const QString& line2) override;
    void show_message_detail(const QString& text, const QString& detail) override;
    bool ask_question_detail(const QString& text, const QString& detail) override;
};

class HeadlessPasswordPrompt final : public data::PasswordPrompt {
public:
    data::Autorizacao pedir(int acesso) override;
};

} // namespace kv::app
