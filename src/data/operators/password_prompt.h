#pragma once
// The password window "Segurança" as the access checks see it, and the logic
// behind its buttons, kept apart from the widgets so that it runs headless.

#include "data/operators/operator_directory.h"
#include "platform/alerts.h"

#include <QString>

namespace kv::data {

// What the window hands back: `autorizado`, `quem`, `nomequem`.
struct Autorizacao {
    bool autorizado = false;
    int quem = 0;
    QString nomequem;
    bool operator==(const Autorizacao&) const = default;
};

// Asks for a user and password, or a badge, that authorises one access code.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    virtual Autorizacao pedir(int acesso) = 0;
};

inline const QString kUsuarioNaoEncontrado = QStringLiteral("Usuário não encontrado !");

// "ENTER - Ok" of the window, and Enter with a badge in the user field.
class PasswordCheck {
public:
    enum class Passo {
        Fechar,        // the window closes with `autorizacao`
        LimparCampos, // unknown badge: fields cleared, the window stays open
    };
    struct Resultado {
        Passo passo = Passo::Fechar;
        Autorizacao autorizacao;
    };

    PasswordCheck(OperatorDirectory& directory, platform::Alerts& alerts)
        : directory_(directory), alerts_(alerts) {}

    // A badge in the user field is authorised from the employee's own row,
    // whatever the password field holds; an unknown badge beeps and shows
    // "Usuário não encontrado !". Otherwise both fields must be filled and
    // match an employee holding the code.
    Resultado confirmar(int acesso, const QString& usuario, const QString& senha);

private:
    OperatorDirectory& directory_;
    platform::Alerts& alerts_;
};

} // namespace kv::data
