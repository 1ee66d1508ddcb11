/*
 * Replays queued operator actions through PasswordCheck whenever the window is asked for. Typed
 * credentials, a badge swipe and a cancel each become one queued entry, and pedir consumes entries
 * until the check answers Fechar or an entry cancels.
 */
#include "data/operators/scripted_password_prompt.h"

#include <stdexcept>

namespace kv::data {

void ScriptedPasswordPrompt::digita(const QString& usuario, const QString& senha)
{
    entradas_.enqueue({false, usuario, senha});
}

void ScriptedPasswordPrompt::passa_cracha(const QString& cracha)
{
    // A badge swipe reaches the check as the user field with an empty password.
    entradas_.enqueue({false, cracha, QString()});
}

void ScriptedPasswordPrompt::cancela()
{
    entradas_.enqueue({true, QString(), QString()});
}

Autorizacao ScriptedPasswordPrompt::pedir(int acesso)
{
    // The access code is recorded before any entry is read, so it is kept even when the call then
    // throws.
    pedidos_.append(acesso);
    // Entries keep being consumed while the check answers anything but Fechar, as a real window
    // stays open after a wrong password.
    for (;;) {
        if (entradas_.isEmpty())
            throw std::logic_error("The password window was shown with nothing scripted for it.");
        const Entrada entrada = entradas_.dequeue();
        if (entrada.cancelar)
            return {};
        const PasswordCheck::Resultado resultado = check_.confirmar(acesso, entrada.usuario, entrada.senha);
        if (resultado.passo == PasswordCheck::Passo::Fechar)
            return resultado.autorizacao;
    }
}

} // namespace kv::data
