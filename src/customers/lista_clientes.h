#pragma once
// The customer list of the search window: filters as bound conditions, the
// word-prefix text search, the orderings and the type-ahead on the name.

#include "data/connection.h"
#include "data/dialect.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace kv::customers {

// A condition on `cliente` with '?' placeholders and the values bound to
// them in order. The text is the program's own; whatever the operator typed
// travels only in `valores`. Empty means every row.
struct FiltroClientes {
    QString condicao;
    QVariantList valores;

    bool vazio() const { return condicao.isEmpty(); }
    // Both conditions hold.
    FiltroClientes e(const FiltroClientes& outro) const;
    // Either condition holds; an empty one adds nothing.
    FiltroClientes ou(const FiltroClientes& outro) const;
};

FiltroClientes somente_clientes();
FiltroClientes somente_fornecedores();

// Every word typed (split at blanks; "*" dropped) must begin a word of the
// name, trade name, city, district, contact, address reference, telephone
// or address. Case and accents are ignored; quotes, "%" and "_" stand for
// themselves. Text of digits (with or without the punctuation of a
// document) also finds the customer of that code, card (`id`) or CPF/CNPJ,
// stored with or without punctuation. Blank text gives no condition.
FiltroClientes filtro_texto(const QString& digitado, const data::Dialect& dialect);

// "F7 - Código", "F8 - Nome", "F9 - CPF / CNPJ".
enum class OrdemClientes { Codigo, Nome, Cnpj };

struct ClienteLista {
    int codigo = 0;
    QString nome;
    QString fantasia;
    QString cnpj;
    QString fone;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString contato;
    QString referencia;
    QString pagina;
    bool alerta = false;
};

std::vector<ClienteLista> lista_clientes(data::Connection& shared, const FiltroClientes& filtro,
                                         OrdemClientes ordem);

// Index of the first customer, in list order, whose name begins with
// `prefixo`, letter case aside; -1 when none does.
int primeiro_que_comeca(const std::vector<ClienteLista>& clientes, const QString& prefixo);

// The filter dialog's fields; an empty field sets no condition.
struct CamposFiltro {
    enum class Escolha { Todos, Sim, Nao };

    QString nome;       // begins with
    QString fantasia;   // begins with
    QString contato;    // contains
    QString profissao;  // begins with
    QString bairro;     // begins with
    QString cidade;     // begins with
    QString uf;         // begins with
    QString email;      // contains
    QString fone;       // contains
    QString obs;        // contains
    QString expressao;  // contained in any of the register's text columns
    Escolha cliente = Escolha::Todos;
    Escolha fornecedor = Escolha::Todos;
};

// Customers with a positive code and every filled field's condition.
FiltroClientes filtro_cadastro(const CamposFiltro& campos, const data::Dialect& dialect);

} // namespace kv::customers
