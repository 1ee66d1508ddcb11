#pragma once
// Employees who operate the terminal (`funcion`) and the access codes granted
// to them (`acessos`). Passwords are kept the way the terminal and the back
// office compare them; they are never printed.

#include "data/connection.h"

#include <QList>
#include <QString>

namespace kv::admin {

struct NewOperator {
    QString nome;
    QString codenome;  // login name
    QString senha;
    QString cracha;    // badge barcode, optional
    QList<int> acessos;
};

struct OperatorSummary {
    int codigo = 0;
    QString nome;
    QString codenome;
    bool temCracha = false;
    QList<int> acessos;  // empty: disabled
};

// The access codes of a list such as "211,238" or of a role ("gerente");
// AdminError naming what is wrong otherwise.
QList<int> parse_access_codes(const QString& list);

// Writes the employee and his codes in one transaction; returns his code.
int add_operator(data::Connection& shop, const NewOperator& op);

QList<OperatorSummary> list_operators(data::Connection& shop);

// The employee with this code or login name; AdminError when there is none.
int find_operator(data::Connection& shop, const QString& codeOrLogin);

void change_password(data::Connection& shop, int codigo, const QString& senha);

// The employee stays (sales name him) but holds no code, no password and no
// badge, so he can no longer log in nor authorise anything.
void disable_operator(data::Connection& shop, int codigo);

// The problem with a password, or an empty text.
QString password_problem(const QString& senha);

} // namespace kv::admin
