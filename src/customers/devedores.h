#pragma once
// "Listagem de clientes devedores": what each customer still owes on the
// agreement account, against the credit limit of the register.

#include "data/connection.h"

#include <QString>

#include <vector>

namespace kv::customers {

struct Devedor {
    int codigo = 0;
    QString nome;
    QString telefone;
    double debito = 0;
    double credito = 0;
    double desconto = 0;
    double limite = 0;

    double total() const { return debito - credito; }
    double liquido() const { return debito - desconto - credito; }
    double saldo_limite() const { return limite - liquido(); }
    // Written in red: nothing is left of the limit.
    bool estourado() const { return !(saldo_limite() > 0.005); }
};

struct ListagemDevedores {
    std::vector<Devedor> devedores; // by customer code
    double total = 0;               // "Total R$": the net values added up
    double limite = 0;              // "Limite para venda a prazo R$": the limits of customers held to theirs
    double saldo() const { return limite - total; } // "Saldo para vender a prazo R$"
};

// Over the open rows of every account.
ListagemDevedores listagem_devedores(data::Connection& shared);

} // namespace kv::customers
