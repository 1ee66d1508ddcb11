#pragma once
// A password window for headless runs: each time it is shown it plays the
// next scripted entries through the window's own logic.

#include "data/operators/password_prompt.h"

#include <QList>
#include <QQueue>

namespace kv::data {

class ScriptedPasswordPrompt final : public PasswordPrompt {
public:
    explicit ScriptedPasswordPrompt(PasswordCheck& check) : check_(check) {}

    // What the operator does in the window, in order.
    void digita(const QString& usuario, const QString& senha);
    void passa_cracha(const QString& cracha);
    void cancela();

    Autorizacao pedir(int acesso) override;

    // The access codes the window was shown for.
    const QList<int>& pedidos() const { return pedidos_; }
    int pendentes() const { return int(entradas_.size()); }

private:
    struct Entrada {
        bool cancelar = false;
        QString usuario;
        QString senha;
    };

    PasswordCheck& check_;
    QQueue<Entrada> entradas_;
    QList<int> pedidos_;
};

} // namespace kv::data
