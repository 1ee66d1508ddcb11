#include "data/operators/password_prompt.h"

namespace kv::data {

PasswordCheck::Resultado PasswordCheck::confirmar(int acesso, const QString& usuario, const QString& senha)
{
    std::optional<Funcionario> funcionario;
    if (e_cracha(usuario)) {
        // The badge stands for the employee: his row authorises him, and his
        // password never leaves the database.
        funcionario = directory_.por_cracha(usuario);
        if (!funcionario) {
            alerts_.beep();
            alerts_.message(kUsuarioNaoEncontrado);
            return {Passo::LimparCampos, {}};
        }
        if (!directory_.possui_acesso(funcionario->codigo, acesso))
            funcionario.reset();
    } else if (!usuario.isEmpty() && !senha.isEmpty()) {
        funcionario = directory_.autorizar(usuario, senha, acesso);
    }
    if (!funcionario)
        return {Passo::Fechar, {}};
    return {Passo::Fechar, {true, funcionario->codigo, funcionario->nome}};
}

} // namespace kv::data
