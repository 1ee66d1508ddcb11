#pragma once
// Employees (`funcion`) and the access codes granted to them (`acessos`).
// User names, passwords and badges reach the database only as bound values.

#include "data/connection.h"

#include <QList>
#include <QString>

#include <optional>

namespace kv::data {

struct Funcionario {
    int codigo = 0;
    QString nome;
    bool operator==(const Funcionario&) const = default;
};

// 13 characters beginning "56" whose last digit is the EAN-13 check digit.
bool e_cracha(const QString& texto);

class OperatorDirectory {
public:
    explicit OperatorDirectory(Connection& shared) : db_(shared) {}

    // Whether the employee holds the access code.
    bool possui_acesso(int funcionario, int acesso);

    // The employee whose login name and password match and who holds the
    // access code; nothing otherwise. Passwords are compared as stored.
    std::optional<Funcionario> autorizar(const QString& usuario, const QString& senha, int acesso);

    // The employee whose badge (`id`) this is; the password is never read.
    std::optional<Funcionario> por_cracha(const QString& cracha);

    // The employee's name; nothing when there is no such employee or he has
    // no name.
    std::optional<QString> nome(int codigo);

    // Every employee, by name (the salesperson choice lists them so).
    QList<Funcionario> por_nome();

private:
    Connection& db_;
};

} // namespace kv::data
