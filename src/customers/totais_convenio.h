#pragma once
// The totals of the agreement account over the rows of a filter.

#include "customers/filtro_convenio.h"
#include "data/connection.h"

namespace kv::customers {

struct TotaisConvenio {
    double compras = 0;            // "Compras (Débitos) R$": sales and rows of no kind
    double cheques_estornos = 0;   // "Cheques devolvidos / Estornos R$"
    double devolucoes = 0;         // "(-)Devoluções R$"
    double pagamentos = 0;         // "Pagamentos R$"
    double ajustes = 0;            // "Ajustes R$": debit minus credit
    double desconto = 0;           // "(-)Desconto R$"
    double liquido = 0;            // "Líquido R$": what the customer owes
};

// A returned cheque or a reversed payment is owed again: it adds to what
// the customer owes, as purchases and debit adjustments do.
TotaisConvenio totais_convenio(data::Connection& shared, const FiltroConvenio& filtro);

} // namespace kv::customers
