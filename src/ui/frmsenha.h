#pragma once

#include "data/operators/password_prompt.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kv::app {

// "Segurança": user and password, or an employee badge in the user field,
// authorising one access code. Enter in the user field moves on (or reads the
// badge), Enter in the password field confirms; Up and Down move between the
// fields; Esc or "Cancelar" closes unauthorised.
class Tfrmsenha : public QDialog {
    Q_OBJECT
public:
    Tfrmsenha(data::PasswordCheck& check, int acesso, QWidget* parent = nullptr);

    // `autorizado`, `quem` and `nomequem` once the window has closed.
    const data::Autorizacao& autorizacao() const { return autorizacao_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirmar();

    data::PasswordCheck& check_;
    int acesso_;
    data::Autorizacao autorizacao_;
    QLineEdit* edtuser;
    QLineEdit* edtsenha;
    QPushButton* btok;
    QPushButton* btcancelar;
};

// The password window of the running program, modal over the active window.
class WidgetPasswordPrompt final : public data::PasswordPrompt {
public:
    explicit WidgetPasswordPrompt(data::PasswordCheck& check) : check_(check) {}
    data::Autorizacao pedir(int acesso) override;

private:
    data::PasswordCheck& check_;
};

} // namespace kv::app
